#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The latency strip: 0-1000 ms over 164 pixels, with repeating arrows at both ends.
class RateSlider : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    RateSlider();

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent&) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;

    bool leftHeld = false, rightHeld = false, dragging = false;
    float value = 0.0f;
    float maximum = 1000.0f;
    float pixelsPerUnit = 164.0f / 1000.0f;
    int repeatStep = 1;
    int pressX = 0;
    juce::Image arrowsImage, stripImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RateSlider)
};
