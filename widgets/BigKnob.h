#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The large stepping knob of the object selectors; owners read the direction of the last step.
class BigKnob : public juce::Component, public juce::ChangeBroadcaster
{
public:
    BigKnob();

    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;

    // The knob angle for a point of the drawn knob, clockwise from straight down, 0-360.
    static int angleFor(int x, int y);

    int direction() const noexcept { return direction_; }
    // Where its owner places it, before the owner's own offset.
    juce::Rectangle<int> home() const noexcept { return home_; }
    void setHome(juce::Rectangle<int> home) noexcept { home_ = home; }
    int value() const noexcept { return value_; }
    void setValue(int newValue) noexcept { value_ = newValue; }

private:
    int direction_ = 1;
    juce::Rectangle<int> home_;
    juce::Image background_;
    int maximum_ = 35;
    int value_ = 0;
    float stepsPerTurn_ = 35.0f;
    int lastAngle_ = 0;
    juce::Image strips_[4];

    void stepTo(int newValue, int newDirection);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BigKnob)
};
