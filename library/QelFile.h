#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>
#include "library/LibObj.h"
#include "core/FileMan.h"

class DataFiles;

// The library page's list: holds the library items, shows one row each, lets the user
// pick one, and reads and writes library files.
class QelFile : public juce::Component,
                private juce::Timer,
                public juce::ChangeListener,
                public juce::ChangeBroadcaster
{
public:
    static constexpr int kRowHeight = 34;
    static constexpr int kThumbWidth = 36, kThumbHeight = 43;
    static constexpr int kRepeatMs = 200;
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
    bool hasSelection() const noexcept { return rowCount > 0 && selectedIndex >= 0; }
    int numItems() const noexcept { return items.size(); }
    LibObj* item(int index) noexcept { return items[index]; }
    std::vector<juce::MemoryBlock> itemImages() const;

    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }
    void resized() override;

    // One step of the scroll position: +1 down, -1 up.
    void scrollStep(int direction);
    bool scrollable() const noexcept { return rowCount > getHeight() / kRowHeight; }
    int visibleRows() const noexcept { return listHeight / kRowHeight; }

    juce::OwnedArray<LibObj> items;
    juce::Array<int> rowIds;
    int rowCount = 0;
    int highlightedRow = -1;
    int selectedIndex = -1;
    int firstVisibleRow = 0, scrollPosition = 0, lastScrollPosition = 0;
    int scrollDirection = 1;
    bool rowDrag = false, thumbDrag = false;
    bool modified = false;
    juce::File libraryPath;
    int listHeight = 0;
    int scrollStripX = 242;
    float scrollRatio = 0.0f;
    int thumbY = 0;
    juce::Image thumb;
    // The engine's data-file rules, given by the page: its writer (a failure reported, an
    // unusable file moved aside first) and its reports of files that could not be read whole.
    // None: plain writes, and nothing reported.
    DataFiles* files = nullptr;

protected:
    // Shows the list's file dialog; once it has closed, `use` gets the picked file and says
    // whether it could use it, and `then` (when given) hears whether a file was picked and used.
    void withChosenFile(int mode, int type, const juce::String& startName,
                        std::function<bool(const juce::File&)> use, std::function<void(bool)> then);
    // `then` for a caller that goes on whatever the dialog gave.
    static std::function<void(bool)> whateverCame(std::function<void()> then);

    // The list's file dialog: it closes with the list.
    FileMan fileDialog;

private:
    // The items become these, marked modified, and the rows are refilled.
    void take(std::vector<juce::MemoryBlock>&& images);
    void timerCallback() override;
    // Scroll ratio and thumb place for the current rows and scroll position.
    void placeThumb();
    void setFirstVisibleFromPosition();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelFile)
};
