#include "panels/KeyPlayClass.h"

KeyPlayClass::KeyPlayClass(MidiCntrState& engine_) : engine(engine_)
{
    setWantsKeyboardFocus(true);
    setSize(10, 10);
}

KeyPlayClass::~KeyPlayClass()
{
    stopTimer();
}

void KeyPlayClass::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
    g.setColour(textColour);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    g.drawText(statusText, 0, 0, 400, 20, juce::Justification::centredLeft, true);
}

void KeyPlayClass::timerCallback()
{
    stopTimer();
    statusText.clear();
    repaint();
}
