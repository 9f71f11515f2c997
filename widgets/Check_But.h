#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// An image check box; every press toggles it and sends a change message.
class Check_But : public juce::Component, public juce::ChangeBroadcaster
{
public:
    Check_But();

    // Draws the caption beside the box into the owner's graphics (when not drawn inside).
    void PrintOver(juce::Graphics& g);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;

    bool checked() const noexcept { return checked_; }
    void setChecked(bool newValue) noexcept { checked_ = newValue; }
    void setTextColour(juce::Colour newValue) noexcept { textColour_ = newValue; }
    void setFontSize(float newValue) noexcept { fontSize_ = newValue; }
    bool captionInside() const noexcept { return captionInside_; }
    void setCaptionInside(bool newValue) noexcept { captionInside_ = newValue; }
    void setCaption(const juce::String& newValue) { caption_ = newValue; }
    bool pressed() const noexcept { return pressed_; }

private:
    bool checked_ = false;
    juce::Colour textColour_{0xFF000000};
    float fontSize_ = 14.0f;
    bool captionInside_ = false;
    juce::String caption_;
    bool pressed_ = false;
    juce::Image imageOn_, imageOff_, imagePressed_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Check_But)
};
