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

    bool checked = false;
    juce::Colour textColour{0xFF000000};
    float fontSize = 14.0f;
    bool captionInside = false;
    juce::String caption;
    bool pressed = false;
    juce::Image imageOn, imageOff, imagePressed;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Check_But)
};
