#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The step a wheel move asks for: +1 up, -1 down, 0 for a move across.
inline int wheelStep(const juce::MouseWheelDetails& wheel) noexcept
{
    if (wheel.deltaY > 0) return 1;
    if (wheel.deltaY < 0) return -1;
    return 0;
}
