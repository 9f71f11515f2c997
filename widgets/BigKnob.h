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

    int direction = 1;
    int homeX = 0, homeY = 0, homeWidth = 0, homeHeight = 0;
    juce::Image background;
    int maximum = 35;
    int value = 0;
    float stepsPerTurn = 35.0f;
    int lastAngle = 0;
    juce::Image strips[4];

private:
    void stepTo(int newValue, int newDirection);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BigKnob)
};
