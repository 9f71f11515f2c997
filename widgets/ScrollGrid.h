#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/Gesture.h"

// What the bank grids, the virtual-parameter table and the library lists share: the scroll
// strip at the right edge, whose press above or below the thumb steps once and then every
// 200 ms until the release, the thumb's travel under a drag, the strip's track, and keys left
// to the parent.
class ScrollGrid : public juce::Component, public juce::Timer, public juce::ChangeBroadcaster
{
public:
    static constexpr int kRepeatMs = 200;

    ~ScrollGrid() override;

    bool keyPressed(const juce::KeyPress&) override { return false; }
    void mouseUp(const juce::MouseEvent&) override;
    void timerCallback() override;

protected:
    ScrollGrid() = default;

    // One step of the strip: +1 down, -1 up.
    virtual void stripStep(int step) = 0;
    // A press above or below the thumb steps and starts the repeat; false for a press on the
    // thumb or its edges.
    bool pressStripOutsideThumb(int y, int thumbTop, int thumbHeight);
    // The top of a dragged thumb for the pointer's y: from 0 to one past the travel.
    static int draggedThumbTop(int y, int thumbHeight, int travel) noexcept;
    // The scroll position, 0 to `most` (one more at the end of the travel), that a thumb
    // dragged to the pointer's y stands for; the travel must be above 0.
    static int draggedPosition(int y, int thumbHeight, int travel, int most) noexcept;
    static void paintStripTrack(juce::Graphics& g, juce::Rectangle<float> track);

private:
    // The strip's repeat direction: 0 down, 1 up.
    int scrollDir_ = 0;

    JUCE_DECLARE_NON_COPYABLE(ScrollGrid)
};
