/*
 * Builds the keyboard panel's children (velocity strip, key pad, octave strip and two wheels),
 * which share the editor's octave and fixed velocity by reference, then sizes them with
 * placeSides. The header band works as a drag handle. mouseMove shows a resize cursor there except
 * over the grip square, mouseDown records the press, and mouseDrag moves the panel up or down
 * within limits. Held keys are released when the panel is destroyed or hidden.
 */
#include "panels/KeyBrd.h"
#include "panels/PianoPad.h"
#include "panels/VelIndClass.h"
#include "widgets/VelmRes.h"
#include "widgets/WheelCnt.h"

KeyBrd::KeyBrd(MidiCntrState& engine_, int& octave, int& fixedVelocity)
    : engine(engine_), header(loadArtwork("KeyBrd_pianoFrame")),
      wheelShadow(loadArtwork("KeyBrd_wheelShadow_bevel"))
{
    setOpaque(true);

    velocityStrip = std::make_unique<VelIndClass>(fixedVelocity, scale);
    // The value is limited after the strip is created and then pushed into it, so a stored 140 is
    // shown as the highest value.
    fixedVelocity = juce::jlimit(0, VelIndClass::kHighest, fixedVelocity);
    velocityStrip->setValue(fixedVelocity);
    addAndMakeVisible(*velocityStrip);

    keyPad = std::make_unique<PianoPad>(engine, octave, fixedVelocity, scale);
    addAndMakeVisible(*keyPad);

    // The strip opens on the octave the keys play, so what it shows is what sounds.
    octaveStrip = std::make_unique<OctaveKeyClass>(
        juce::jlimit(0, OctaveKeyClass::kHighestStart, octave * 12), kOctaveStripScale * scale);
    addAndMakeVisible(*octaveStrip);

    // The pitch wheel starts at its centre and the modulation wheel at zero.
    pitchWheel = std::make_unique<WheelCnt>(WheelCnt::kCentre, 1);
    addAndMakeVisible(*pitchWheel);
    modWheel = std::make_unique<WheelCnt>(0, 0);
    addAndMakeVisible(*modWheel);
    // placeSides dereferences every child, so it must run after all of them exist.
    placeSides();
}

KeyBrd::~KeyBrd()
{
    releaseKeys();
}

void KeyBrd::releaseKeys()
{
    if (keyPad != nullptr) keyPad->releaseAll();
}

void KeyBrd::visibilityChanged()
{
    // A hidden keyboard gets no mouse release: its keys let go now.
    if (!isVisible()) releaseKeys();
}

void KeyBrd::mouseMove(const juce::MouseEvent& e)
{
    const float s = scale;
    // The header band is tested in unscaled pixels, y up to 19, while the grip square scales with
    // s.
    const bool inHeader = e.y <= 19;
    const bool inGrip = e.x > 10 * s && e.x < 19 * s && e.y > 7 * s && e.y < 16 * s;
    setMouseCursor(inHeader && !inGrip ? juce::MouseCursor::UpDownResizeCursor
                                       : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown(const juce::MouseEvent& e)
{
    toFront(false);
    dragging = e.y <= 19;
    if (dragging)
    {
        pressY = e.y;
        // The x at the press is kept so that a drag moves the panel only vertically.
        pressPanelX = getX();
    }
}

void KeyBrd::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    int y = e.y - pressY + getY();
    // At s = 1, a drag to y 700 lands at 730, and a drag to y 40 lands at 64.
    if ((float)y > 680 * scale) y = (int)(730 * scale);
    if (y < 65) y = 64;
    setBounds(pressPanelX, y, getWidth(), getHeight());
    // Storing the new top lets rescaleToOne put the panel back where it was dragged.
    areaY = (float)y;
}

void KeyBrd::paint(juce::Graphics& g)
{
    const float s = scale;
    g.fillAll(juce::Colour(0xFF111111));
    // The 1024 by 24 header source is stretched across the whole panel width.
    drawArtwork(g, header, 0, 0, (int)((float)getWidth() * s), (int)(kHeaderHeight * s), 0, 0, 1024, 24);
    for (int x : {85, 135})
        drawArtwork(g, wheelShadow, (int)(x * s), (int)(43 * s), (int)(43 * s), (int)(116 * s), 0, 0,
                    wheelShadow.getWidth(), wheelShadow.getHeight());
}
