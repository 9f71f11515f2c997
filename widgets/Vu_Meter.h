#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// A channel level meter; its owner sets the level and starts the decay timer.
class Vu_Meter : public juce::Component, public juce::Timer
{
public:
    Vu_Meter();

    void timerCallback() override;
    void paint(juce::Graphics& g) override;

    int level = 0;
    float scale = 1.0f;
    juce::Image meterImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Vu_Meter)
};
