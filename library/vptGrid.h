#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/ScrollGrid.h"

class MidiCntrState;

// The scrolling table of the virtual parameter window: one row for each entry of the
// channel's program's virtual-parameter section. A press on an entry's controller or value
// cell queues kEditCell for the window.
class vptGrid : public ScrollGrid, public juce::ChangeListener
{
public:
    static constexpr int kRows = 39, kRowHeight = 36, kColumns = 7;
    static constexpr int kTableWidth = 775; // the columns' widths plus 10
    static constexpr int kLinesEnd = 765;   // where the last column's line stands
    static constexpr int kStripWidth = 36, kThumbHeight = 43;
    // The one code the grid queues: edit the selected cell.
    static constexpr int kEditCell = 6;
    // The cells a press may edit.
    static constexpr int kControllerColumn = 4, kValueColumn = 5;

    struct Column
    {
        int x, width;
        bool centred;
    };
    static const Column columns[kColumns];

    explicit vptGrid(MidiCntrState& engine);
    ~vptGrid() override = default;

    // A row's text in a column (0 to 5); empty past the program's entries.
    static juce::String getCaption(MidiCntrState& engine, int channel, int row, int column);
    // The name of a controller number: "NONE" below 0, a front-panel name, else "CONTROLLER #n".
    static juce::String controllerName(int controller);
    static juce::String subSystemName(int subSystem);
    // The entries that carry text for the channel.
    static int entryCount(MidiCntrState& engine, int channel);

    int visibleRows() const noexcept { return juce::jmin(getHeight() / kRowHeight, kRows); }
    int maxFirstRow() const noexcept { return kRows - visibleRows(); }
    // One step of the scroll position: +1 down, -1 up.
    void scrollStep(int direction);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

    int channel() const noexcept { return channel_; }
    void setChannel(int c) noexcept { channel_ = c; }
    int selectedRow() const noexcept { return selectedRow_; }
    int selectedColumn() const noexcept { return selectedColumn_; }
    int firstVisibleRow() const noexcept { return firstVisibleRow_; }
    int scrollPosition() const noexcept { return scrollPosition_; }
    // The codes waiting for the window, which empties the list once it has taken them.
    const juce::Array<int>& codes() const noexcept { return codes_; }
    void clearCodes() noexcept { codes_.clearQuick(); }

private:
    void stripStep(int step) override { scrollStep(step); }
    void applyScroll();
    int thumbY() const;

    MidiCntrState& engine;
    int channel_ = 0;
    juce::Image background, thumb;
    int selectedRow_ = -1, selectedColumn_ = 0;
    int firstVisibleRow_ = 0, scrollPosition_ = 0, lastScrollPosition = 0;
    bool tablePress = false, thumbGrabbed = false;
    juce::Array<int> codes_;
    int gridWidth = 0, gridHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(vptGrid)
};
