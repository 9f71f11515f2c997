/*
 * Declares the latency strip's state: the held arrows, the drag flag, the value and its pixel
 * scale, all shared by the mouse handlers, the timer and paint.
 */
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

    bool rightHeld() const noexcept { return rightHeld_; }
    void setRightHeld(bool newValue) noexcept { rightHeld_ = newValue; }
    float value() const noexcept { return value_; }
    // Stores the value unclamped and does not repaint.
    void setValue(float newValue) noexcept { value_ = newValue; }
    float maximum() const noexcept { return maximum_; }

private:
    bool leftHeld_ = false, rightHeld_ = false, dragging_ = false;
    float value_ = 0.0f;
    float maximum_ = 1000.0f;
    // 164 pixels for 1000 units, 0.164 per ms; mouseDrag divides by it and paint multiplies by it.
    float pixelsPerUnit_ = 164.0f / 1000.0f;
    // Set by each arrow press: -1 for the left arrow, +1 for the right.
    int repeatStep_ = 1;
    int pressX_ = 0;
    juce::Image arrowsImage_, stripImage_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RateSlider)
};
