/*
 * Shows the engine's latest file report as one line of text, with the key player beside it. It
 * reads the last report at construction and listens to the report broadcaster until destruction,
 * so each new report repaints the line.
 */
#include "editor/AppFoot.h"
#include "core/MidiCntrState.h"
#include "core/FileReport.h"
#include "panels/KeyPlayClass.h"

AppFoot::AppFoot(MidiCntrState& e) : engine(e)
{
    keyPlayer = std::make_unique<KeyPlayClass>(engine);
    keyPlayer->backgroundColour = juce::Colour(0x000A0A0A);
    keyPlayer->textColour = juce::Colour(0xFFFFFFFF);
    keyPlayer->setBounds(400, 0, 200, 20);
    keyPlayer->setWantsKeyboardFocus(true);
    addAndMakeVisible(*keyPlayer);

    statusText = engine.fileReport().last();
    engine.fileReport().addChangeListener(this);
}

AppFoot::~AppFoot()
{
    engine.fileReport().removeChangeListener(this);
}

void AppFoot::changeListenerCallback(juce::ChangeBroadcaster*)
{
    setStatus(engine.fileReport().last());
}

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
    // With the defaults the text is drawn in an 11-point font in a box at 10, 3, 500 by 14; longer
    // text is cut with no ellipsis.
    g.drawText(statusText, textX, textY - 2, 500, textHeight + 4, juce::Justification::topLeft, false);
}
