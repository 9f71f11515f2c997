#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The computer-keyboard note player (here only what its hosts set up: colours, place, focus).
class KeyPlayClass : public juce::Component, private juce::Timer
{
public:
    explicit KeyPlayClass(MidiCntrState& engine);
    ~KeyPlayClass() override;

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override {}

    MidiCntrState& engine;
    juce::Colour backgroundColour, textColour;
    int velocity = 100;
    int baseNote = 36;
    juce::String statusText;
    juce::MemoryBlock noteFlags{128, true};

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyPlayClass)
};
