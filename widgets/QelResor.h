#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The widget images shared by every control.
class QelResor : public juce::Component
{
public:
    QelResor() = default;
};
