#include "editor/AppFoot.h"
#include "panels/KeyPlayClass.h"

AppFoot::AppFoot(MidiCntrState& engine)
{
    keyPlayer = std::make_unique<KeyPlayClass>(engine);
    keyPlayer->backgroundColour = juce::Colour(0x000A0A0A);
    keyPlayer->textColour = juce::Colour(0xFFFFFFFF);
    keyPlayer->setBounds(400, 0, 200, 20);
    keyPlayer->setWantsKeyboardFocus(true);
    addAndMakeVisible(*keyPlayer);
}

AppFoot::~AppFoot() = default;

void AppFoot::setStatus(const juce::String& text)
{
    statusText = text;
    repaint();
}

void AppFoot::paint(juce::Graphics& g)
{
    if (statusText.isEmpty()) return;
    g.setColour(juce::Colour(0xFFFFFFFF));
    g.setFont(juce::Font("Arial", (float)(textHeight + 1), juce::Font::plain));
    g.drawText(statusText, textX, textY - 2, 500, textHeight + 4, juce::Justification::topLeft, false);
}
