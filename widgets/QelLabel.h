#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// A caption label; a click inside it sends a change message.
class QelLabel : public juce::Component, public juce::ChangeBroadcaster
{
public:
    QelLabel() = default;

    void Caption(juce::String text);
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    int backgroundMode = 0; // 0 none, -1 image, 1 fill, 2 or more fill and outline
    juce::Image backgroundImage;
    float fontSize = 12.0f;
    juce::Colour textColour{0xFFFFFFFF};
    juce::String fontName;
    juce::String caption;
    juce::Justification justification{juce::Justification::centredLeft};
    int fontStyle = juce::Font::plain;
    juce::Colour fillColour, outlineColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelLabel)
};
