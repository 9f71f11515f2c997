#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// A channel level meter; its owner sets the level and starts the decay timer.
class Vu_Meter : public juce::Component, public juce::Timer
{
public:
    Vu_Meter();

    void timerCallback() override;
    void paint(juce::Graphics& g) override;

    // The level shown, 0 to 127; the owner repaints and starts the decay.
    int level() const noexcept { return level_; }
    void setLevel(int level) noexcept { level_ = level; }

private:
    int level_ = 0;
    float scale_ = 1.0f;
    juce::Image meterImage_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Vu_Meter)
};
