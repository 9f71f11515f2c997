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

    // How the label is drawn: set before it is shown, repainted by its owner.
    void setBackgroundMode(int backgroundMode) { backgroundMode_ = backgroundMode; }
    void setFontSize(float fontSize) { fontSize_ = fontSize; }
    void setTextColour(juce::Colour textColour) { textColour_ = textColour; }
    void setFontName(const juce::String& fontName) { fontName_ = fontName; }
    const juce::String& caption() const noexcept { return caption_; }
    void setJustification(juce::Justification justification) { justification_ = justification; }
    void setFillColour(juce::Colour fillColour) { fillColour_ = fillColour; }
    void setOutlineColour(juce::Colour outlineColour) { outlineColour_ = outlineColour; }

private:
    int backgroundMode_ = 0; // 0 none, -1 image, 1 fill, 2 or more fill and outline
    juce::Image backgroundImage_;
    float fontSize_ = 12.0f;
    juce::Colour textColour_{0xFFFFFFFF};
    juce::String fontName_;
    juce::String caption_;
    juce::Justification justification_{juce::Justification::centredLeft};
    int fontStyle_ = juce::Font::plain;
    juce::Colour fillColour_, outlineColour_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QelLabel)
};
