#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The side decoration of the editor frame; both sides paint alike.
class WoodSide : public juce::Component
{
public:
    explicit WoodSide(bool rightSide = false);
    void paint(juce::Graphics& g) override;

private:
    juce::Image edge_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WoodSide)
};
