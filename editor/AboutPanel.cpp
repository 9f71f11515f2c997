/*
 * An overlay that dims everything under it with a translucent black fill, centres the artwork with
 * three text lines below it, and shows the version in a label. A mouse press or the one-shot timer
 * each send a change message. The owner that hears it closes the panel and may call stopCloseTimer
 * first, so the timer cannot fire afterwards.
 */
#include "editor/AboutPanel.h"
#include "widgets/VelmRes.h"

AboutPanel::AboutPanel(MidiCntrState& engine_, int timeMs) : engine(engine_)
{
    image = loadArtwork("AboutPanel_r57_1024x768");
    // Not opaque: the fill is translucent, so the editor must be painted beneath it.
    setOpaque(false);

    versionLabel = new juce::Label({}, versionText);
    versionLabel->setVisible(true);
    addChildComponent(versionLabel);
    versionLabel->setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    versionLabel->setJustificationType(juce::Justification::centredLeft);
    versionLabel->setEditable(false, false, false);
    versionLabel->setColour(juce::Label::textColourId, juce::Colour(0xFFFFFBFB));
    versionLabel->setColour(juce::TextEditor::textColourId, juce::Colour(0xFF000000));
    versionLabel->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
    versionLabel->setBounds(50, 32, 150, 24);

    if (timeMs > 0)
    {
        timerRunning = true;
        startTimer(timeMs);
    }
}

AboutPanel::~AboutPanel()
{
    stopTimer();
    // The version label was added as a raw child and nothing else owns it, so deleteAllChildren is
    // what frees it.
    deleteAllChildren();
    versionLabel = nullptr;
}

void AboutPanel::stopCloseTimer()
{
    timerRunning = false;
    stopTimer();
}

void AboutPanel::mouseDown(const juce::MouseEvent&)
{
    sendChangeMessage();
}

void AboutPanel::timerCallback()
{
    // The timer stops itself, so a panel left open asks to close only once.
    timerRunning = false;
    stopTimer();
    sendChangeMessage();
}

void AboutPanel::paint(juce::Graphics& g)
{
    // Centres the 512-wide art: in a 1028-wide panel x0 = (1028 - 512) / 2 = 258. The text starts
    // at 596, under the art's bottom at 200 + 384 = 584.
    const int x0 = (getWidth() - 512) / 2;
    g.fillAll(juce::Colour(0xDD000000));
    drawArtwork(g, image, x0, 200, 512, 384, 0, 0, image.getWidth(), image.getHeight());
    g.setColour(juce::Colour(0xFFDDDDDD));
    g.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
    g.drawSingleLineText("R5730-61 Trelon: the software companion of the Velmarck R5730", x0 + 10, 596);
    g.drawSingleLineText("Programs, setups, FX chains and the 16-channel arrangement over MIDI", x0 + 10,
                         612);
    g.drawSingleLineText("Click anywhere to close", x0 + 10, 628);
}
