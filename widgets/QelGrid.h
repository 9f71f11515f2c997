#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "widgets/GridStore.h"
#include "widgets/ScrollGrid.h"

// The scrolling list of one object bank; selections go out as words in its queue.
class QelGrid : public ScrollGrid
{
public:
    // Lists any bank store; the grid keeps the store for its whole life.
    template <typename Store, std::enable_if_t<!std::is_base_of_v<GridStore, Store>, int> = 0>
    explicit QelGrid(Store& bank) : QelGrid(makeGridStore(bank), true)
    {
    }
    explicit QelGrid(GridStore& bank) : QelGrid(bank, true) {}
    ~QelGrid() override = default;

    void Initialize(const juce::Array<int>& widths);
    // The look every browser gives its grid: two columns of 50 and 180 pixels, rows of 34,
    // 128 rows until the first fill, 274 pixels wide and `gridHeight` high (also kept as
    // homeBounds), words carrying `midiChannel` and `selectorKind`; made visible.
    void applyStandardLook(int gridHeight, int midiChannel, int selectorKind);
    // The rows of that look without its place: columns of `widths` (two in use), 128 rows
    // until the first fill, rows `rowHeight` high, the bank grids' fonts and colours.
    void applyRowLook(const juce::Array<int>& widths, int rowHeight);
    // Lists ids the owner chose, from the top, with nothing selected.
    void showItems(const juce::Array<int>& ids);
    void Populate(int mode, int param);
    void SetIndex(int index, bool flag);
    void Increment(int step);
    void SelectItem(int value, bool notify);
    void SetToNone();
    juce::String FormatBANK(int row) const;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Rows that fit; none before a row height is set.
    int visibleRows() const noexcept { return rowHeight_ > 0 ? height_ / rowHeight_ : 0; }
    int maxTop() const noexcept { return rowCount_ - visibleRows(); }
    // Asks for a scroll position, as the strip, the thumb and the wheel do.
    void requestScroll(int position);
    // The word this grid queues for a command and a record id.
    EventWord wordFor(int command, int value) const;

    GridStore& store() const noexcept { return store_; }
    // The words waiting for the owner, which empties the queue once it has taken them.
    const EventQueue& events() const noexcept { return events_; }
    void clearEvents() noexcept { events_.clearQuick(); }
    int populateMode() const noexcept { return populateMode_; }
    int populateParam() const noexcept { return populateParam_; }
    int channel() const noexcept { return channel_; }
    int stripX() const noexcept { return stripX_; }
    int selectedIndex() const noexcept { return selectedIndex_; }
    int rowCount() const noexcept { return rowCount_; }
    const juce::Array<int>& items() const noexcept { return items_; }
    int selectedValue() const noexcept { return selectedValue_; }
    int topRow() const noexcept { return topRow_; }
    int scrollPos() const noexcept { return scrollPos_; }
    juce::Rectangle<int> homeBounds() const noexcept { return homeBounds_; }
    juce::Colour nameColour() const noexcept { return nameColour_; }
    juce::Colour categoryColour() const noexcept { return categoryColour_; }
    juce::Colour selectedNumberColour() const noexcept { return selectedNumberColour_; }
    juce::Colour selectedNameColour() const noexcept { return selectedNameColour_; }
    juce::Colour selectedCategoryColour() const noexcept { return selectedCategoryColour_; }
    int rowHeight() const noexcept { return rowHeight_; }
    float scrollRatio() const noexcept { return scrollRatio_; }
    int thumbY() const noexcept { return thumbY_; }
    int numberFontSize() const noexcept { return numberFontSize_; }
    int nameFontSize() const noexcept { return nameFontSize_; }
    int categoryFontSize() const noexcept { return categoryFontSize_; }
    bool thumbDrag() const noexcept { return thumbDrag_; }
    int kind() const noexcept { return kind_; }

    // What owners set after the standard look.
    void setChannel(int v) noexcept { channel_ = v; }
    void setKind(int v) noexcept { kind_ = v; }
    void setStripX(int v) noexcept { stripX_ = v; }
    void setHomeBounds(juce::Rectangle<int> r) noexcept { homeBounds_ = r; }
    // The look, for an owner that does not take the standard one.
    void setColumnCount(int v) noexcept { columnCount_ = v; }
    void setRowCount(int v) noexcept { rowCount_ = v; }
    void setRowHeight(int v) noexcept { rowHeight_ = v; }
    void setNumberFontSize(int v) noexcept { numberFontSize_ = v; }
    void setNameFontSize(int v) noexcept { nameFontSize_ = v; }
    void setCategoryFontSize(int v) noexcept { categoryFontSize_ = v; }
    void setSelectedRowFill(juce::Colour c) noexcept { selectedRowFill_ = c; }
    void setNumberColour(juce::Colour c) noexcept { numberColour_ = c; }
    void setNameColour(juce::Colour c) noexcept { nameColour_ = c; }
    void setCategoryColour(juce::Colour c) noexcept { categoryColour_ = c; }
    void setSelectedNumberColour(juce::Colour c) noexcept { selectedNumberColour_ = c; }
    void setSelectedNameColour(juce::Colour c) noexcept { selectedNameColour_ = c; }
    void setSelectedCategoryColour(juce::Colour c) noexcept { selectedCategoryColour_ = c; }
    void setSelectedIndex(int v) noexcept { selectedIndex_ = v; }
    void setSelectedValue(int v) noexcept { selectedValue_ = v; }

protected:
    QelGrid(std::unique_ptr<GridStore> owned, bool loadImages);
    QelGrid(GridStore& bank, bool loadImages);
    void stripStep(int step) override { requestScroll(scrollPos_ + step); }
    void queue(int command, int value);
    int itemAt(int row) const
    {
        return juce::isPositiveAndBelow(row, items_.size()) ? items_.getUnchecked(row) : 0;
    }
    // Width of column k, 0 where there is none; the rows end 4 pixels past the third column.
    int columnWidth(int k) const { return k < columnWidths_.size() ? columnWidths_[k] : 0; }
    int rowsRightEdge() const { return columnWidth(0) + columnWidth(1) + columnWidth(2) + 4; }
    void storeSize() noexcept;
    void setThumbImage(const juce::Image& image) { thumb_ = image; }
    void paintStrip(juce::Graphics& g);

private:
    std::unique_ptr<GridStore> ownedStore;
    GridStore& store_;
    EventQueue events_;
    int populateMode_ = 0, populateParam_ = 0;
    int channel_ = 0;
    int stripX_ = 242;
    int selectedIndex_ = -1;
    int rowCount_ = 0;
    int columnCount_ = 0;
    juce::Array<int> items_;
    int selectedValue_ = 1;
    int topRow_ = 0;
    int scrollPos_ = 0;
    int pressY_ = 0, pressX_ = 0;
    int thumbHeight_ = 43, thumbWidth_ = 36;
    juce::Rectangle<int> homeBounds_;
    int width_ = 0, height_ = 0;
    juce::Colour rowFill_{0u}, selectedRowFill_{0u};
    juce::Colour numberColour_{0u}, nameColour_{0u}, categoryColour_{0u};
    juce::Colour selectedNumberColour_{0u}, selectedNameColour_{0u}, selectedCategoryColour_{0u};
    int rowHeight_ = 0;
    float scrollRatio_ = 0.0f;
    int lastScrollPos_ = 0;
    int thumbY_ = 0;
    int numberFontSize_ = 0, nameFontSize_ = 0, categoryFontSize_ = 0;
    juce::Array<int> columnWidths_;
    bool rowDrag_ = false, thumbDrag_ = false;
    juce::Image background_, thumb_, buffer_;
    int kind_ = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelGrid)
};
