/*
 * Runs the strip's press-and-repeat timer and maps a thumb drag to a scroll position.
 */
#include "widgets/ScrollGrid.h"

ScrollGrid::~ScrollGrid()
{
    // Stops a pending repeat, so no further step is made during destruction.
    stopTimer();
}

void ScrollGrid::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
}

void ScrollGrid::timerCallback()
{
    stripStep(scrollDir_ == 0 ? 1 : -1);
}

bool ScrollGrid::pressStripOutsideThumb(int y, int thumbTop, int thumbHeight)
{
    // The thumb's edges count as on it: with top 100 and height 43, y from 100 to 143 returns
    // false.
    if (y >= thumbTop && y <= thumbTop + thumbHeight) return false;
    scrollDir_ = y < thumbTop ? 1 : 0;
    stripStep(scrollDir_ == 0 ? 1 : -1);
    startTimer(kRepeatMs);
    return true;
}

int ScrollGrid::draggedThumbTop(int y, int thumbHeight, int travel) noexcept
{
    // The thumb is held 20 pixels above its lower edge.
    const int top = juce::jmax(0, y - thumbHeight + 20);
    return top > travel ? travel + 1 : top;
}

int ScrollGrid::draggedPosition(int y, int thumbHeight, int travel, int most) noexcept
{
    // The 64-bit product keeps top times most from overflowing; top 27, most 100 and travel 270
    // give 10.
    return (int)((juce::int64)draggedThumbTop(y, thumbHeight, travel) * most / travel);
}

void ScrollGrid::paintStripTrack(juce::Graphics& g, juce::Rectangle<float> track)
{
    g.setColour(juce::Colour(0x50323030));
    g.fillRoundedRectangle(track, 3.0f);
    g.setColour(juce::Colour(0x5A4B4F57));
    g.drawRoundedRectangle(track, 3.0f, 2.1f);
}
