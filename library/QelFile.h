#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>
#include "library/LibObj.h"
#include "core/FileMan.h"
#include "widgets/ScrollGrid.h"

class DataFiles;

// The library page's list: holds the library items, shows one row each, lets the user
// pick one, and reads and writes library files. Its scroll strip is the bank grids' (press
// and repeat, the dragged thumb, the track); its rows, its scroll steps and its wider thumb
// are its own.
class QelFile : public ScrollGrid, public juce::ChangeListener
{
public:
    static constexpr int kRowHeight = 34;
    static constexpr int kThumbWidth = 36, kThumbHeight = 43;
    // Dialog types of the library's open and save dialogs.
    static constexpr int kOpenType = 9, kSaveType = 109;

    // libraryFile: the default library, written back by the page.
    explicit QelFile(juce::File libraryFile);
    ~QelFile() override;

    // Reads a library file; false (and nothing changes) when there is no such file or a
    // folder stands there. A damaged file shows the items that could be read, is reported
    // and is kept: the first write in its place moves it aside (the engine's rule for every
    // data file). One with no item to read leaves the list as it was and is reported and kept
    // so too, unless it is the whole empty library. One too large to read, or unreadable,
    // shows nothing and is kept so too.
    bool Load_Lib_File(const juce::File& file);
    // The open and save dialogs. Each returns while its dialog shows; `then` runs once it has
    // closed and its file was read or written (or it was cancelled), and never when the list
    // is gone first. Nothing runs while another of the list's dialogs is open.
    void Load_LibFile_As(std::function<void()> then = {});
    void SaveFileAs(std::function<void()> then = {});
    // Writes the list as a library file (an empty list as an empty library), replacing the
    // file in one step; false when it could not be written, and the old file then stays.
    bool Save_sFile(const juce::File& file);
    // Replaces the items by the whole ones of a library image; false when the image is no
    // whole library (what could be read is taken all the same). An image with no item
    // changes nothing.
    bool DistributeData(const juce::MemoryBlock& image);
    void addItem(const juce::String& name, const juce::MemoryBlock& chunk);
    void removeItem();
    // Deletes every item and marks the list modified.
    void clearAll();
    void Populate();
    juce::Image ROW_box(int row, bool highlighted) const;
    // The name a row shows: its item's.
    virtual juce::String rowName(int row) const;

    // The item at the selected item index, or none.
    LibObj* selectedItem() noexcept;
    bool hasSelection() const noexcept { return rowCount_ > 0 && selectedIndex_ >= 0; }
    int numItems() const noexcept { return items_.size(); }
    LibObj* item(int index) noexcept { return items_[index]; }
    std::vector<juce::MemoryBlock> itemImages() const;

    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // One step of the scroll position: +1 down, -1 up.
    void scrollStep(int direction);
    bool scrollable() const noexcept { return rowCount_ > getHeight() / kRowHeight; }
    int visibleRows() const noexcept { return listHeight_ / kRowHeight; }

    const juce::OwnedArray<LibObj>& items() const noexcept { return items_; }
    // For each row the index of its item.
    const juce::Array<int>& rowIds() const noexcept { return rowIds_; }
    int rowCount() const noexcept { return rowCount_; }
    int highlightedRow() const noexcept { return highlightedRow_; }
    // The item index of the row last clicked; -1 until a click and after a refill.
    int selectedIndex() const noexcept { return selectedIndex_; }
    int firstVisibleRow() const noexcept { return firstVisibleRow_; }
    bool thumbDrag() const noexcept { return thumbDrag_; }
    // The list differs from what was last read or written.
    bool modified() const noexcept { return modified_; }
    const juce::File& libraryPath() const noexcept { return libraryPath_; }
    // The thumb's top, as last painted.
    int thumbY() const noexcept { return thumbY_; }

    void setModified(bool v) noexcept { modified_ = v; }
    // Set by the page when it lays the list out.
    void setScrollStripX(int x) noexcept { scrollStripX_ = x; }
    // The engine's data-file rules, given by the page: its writer (a failure reported, an
    // unusable file moved aside first) and its reports of files that could not be read whole.
    // None: plain writes, and nothing reported.
    void setFiles(DataFiles* f) noexcept { files_ = f; }

protected:
    // Shows the list's file dialog; once it has closed, `use` gets the picked file and says
    // whether it could use it, and `then` (when given) hears whether a file was picked and used.
    void withChosenFile(int mode, int type, const juce::String& startName,
                        std::function<bool(const juce::File&)> use, std::function<void(bool)> then);
    // `then` for a caller that goes on whatever the dialog gave.
    static std::function<void(bool)> whateverCame(std::function<void()> then);
    // Rows 0 to count - 1, each showing the item (or slot) of its own number.
    void fillRows(int count);

private:
    // The list's file dialog: it closes with the list.
    FileMan fileDialog;

    // The items become these, marked modified, and the rows are refilled.
    void take(std::vector<juce::MemoryBlock>&& images);
    void stripStep(int step) override { scrollStep(step); }
    // Scroll ratio and thumb place for the current rows and scroll position.
    void placeThumb();
    void setFirstVisibleFromPosition();

    juce::OwnedArray<LibObj> items_;
    juce::Array<int> rowIds_;
    int rowCount_ = 0;
    int highlightedRow_ = -1;
    int selectedIndex_ = -1;
    int firstVisibleRow_ = 0, scrollPosition_ = 0, lastScrollPosition_ = 0;
    bool rowDrag_ = false, thumbDrag_ = false;
    bool modified_ = false;
    juce::File libraryPath_;
    int listHeight_ = 0;
    int scrollStripX_ = 242;
    float scrollRatio_ = 0.0f;
    int thumbY_ = 0;
    juce::Image thumb_;
    DataFiles* files_ = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelFile)
};
