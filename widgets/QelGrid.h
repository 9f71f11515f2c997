#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "widgets/GridStore.h"

// The scrolling list of one object bank; selections go out as words in its queue.
class QelGrid : public juce::Component, public juce::Timer, public juce::ChangeBroadcaster
{
public:
    // Lists any bank store; the grid keeps the store for its whole life.
    template <typename Store, std::enable_if_t<!std::is_base_of_v<GridStore, Store>, int> = 0>
    explicit QelGrid(Store& bank) : QelGrid(makeGridStore(bank), true)
    {
    }
    explicit QelGrid(GridStore& bank) : QelGrid(bank, true) {}
    ~QelGrid() override;

    void Initialize(const juce::Array<int>& widths);
    // The look every browser gives its grid: two columns of 50 and 180 pixels, rows of 34,
    // 128 rows until the first fill, 274 pixels wide and `gridHeight` high (also kept as
    // homeBounds), words carrying `midiChannel` and `selectorKind`; made visible.
    void applyStandardLook(int gridHeight, int midiChannel, int selectorKind);
    void Populate(int mode, int param);
    void SetIndex(int index, bool flag);
    void Increment(int step);
    void SelectItem(int value, bool notify);
    void SetToNone();
    juce::String FormatBANK(int row) const;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }
    void resized() override;
    void timerCallback() override;

    // Rows that fit; none before a row height is set.
    int visibleRows() const noexcept { return rowHeight > 0 ? height / rowHeight : 0; }
    int maxTop() const noexcept { return rowCount - visibleRows(); }
    // Asks for a scroll position, as the strip, the thumb and the wheel do.
    void requestScroll(int position);
    // The word this grid queues for a command and a record id.
    EventWord wordFor(int command, int value) const;

protected:
    QelGrid(std::unique_ptr<GridStore> owned, bool loadImages);
    QelGrid(GridStore& bank, bool loadImages);
    void queue(int command, int value);
    int itemAt(int row) const
    {
        return juce::isPositiveAndBelow(row, items.size()) ? items.getUnchecked(row) : 0;
    }
    void paintStrip(juce::Graphics& g);

private:
    std::unique_ptr<GridStore> ownedStore;

public:
    GridStore& store;
    EventQueue events;
    int populateMode = 0, populateParam = 0;
    int channel = 0;
    int stripX = 242;
    int selectedIndex = -1;
    int rowCount = 0;
    int columnCount = 0;
    juce::Array<int> items;
    int selectedValue = 1;
    int topRow = 0;
    int scrollPos = 0;
    int scrollDir = 0;
    int pressY = 0, pressX = 0;
    int thumbHeight = 43, thumbWidth = 36;
    juce::Rectangle<int> homeBounds;
    int width = 0, height = 0;
    juce::Colour rowFill{0u}, selectedRowFill{0u};
    juce::Colour numberColour{0u}, nameColour{0u}, categoryColour{0u};
    juce::Colour selectedNumberColour{0u}, selectedNameColour{0u}, selectedCategoryColour{0u};
    int rowHeight = 0;
    float scrollRatio = 0.0f;
    int lastScrollPos = 0;
    int thumbY = 0;
    int numberFontSize = 0, nameFontSize = 0, categoryFontSize = 0;
    juce::Array<int> columnWidths;
    bool rowDrag = false, thumbDrag = false;
    juce::Image background, thumb, buffer;
    int kind = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelGrid)
};
