#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

// A small text slot of the mixer: the program slot of the header (number and two name
// lines) or the category slot at the foot of a strip. A click asks for the channel's
// program panel.
class NameSlot : public juce::Component, public juce::ChangeBroadcaster
{
public:
    enum Kind
    {
        programKind = 0,
        categoryKind = 1
    };
    static constexpr int kProgramW = 58, kProgramH = 44, kCategoryW = 58, kCategoryH = 18;

    NameSlot(int kind, int channel);
    ~NameSlot() override = default;

    // Splits a program name into the two lines the program slot draws.
    void FilterText(const juce::String& name);

    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    int channel;
    juce::String categoryText{"Piano"};
    juce::String numberText{"BS1:0001"};
    EventQueue requests; // emptied by the listener
    int kind;
    bool pressed = false;
    juce::Colour numberColour{0xFFFFFFFF};
    juce::Colour nameColour{0xFFD3ECF0};
    juce::Colour categoryColour{0xFFD3ECF0};
    juce::String line1, line2;
    juce::Image categoryImage, programImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NameSlot)
};
