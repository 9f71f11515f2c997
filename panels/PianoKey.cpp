/*
 * Plays one key's note on the engine. NoteON works out the velocity, records the note and channel,
 * and sends the note-on. NoteOFF sends the note-off to that same pair. Both start a short timer
 * whose callback repaints only when the drawn picture no longer matches the pressed state.
 */
#include "panels/PianoKey.h"
#include "core/MidiCntrState.h"
#include "widgets/VelmRes.h"

PianoKey::PianoKey(MidiCntrState& engine_, const int& octave_, const int& fixedVelocity_, float scale_,
                   int type_, int index_)
    : engine(engine_), octave(octave_), fixedVelocity(fixedVelocity_), scale(scale_), type(type_),
      index(index_)
{
    setOpaque(true);
}

PianoKey::~PianoKey()
{
    stopTimer();
    NoteOFF();
}

int PianoKey::velocityForHeight(int keyType, int y)
{
    if (y > kWhiteHeight) return -1;
    // White keys start to count below the black keys' reach; black keys count from the top.
    const int depth = keyType == black ? (y <= kBlackHeight ? y : 127) : juce::jmax(y, 52) - 52;
    // Worked values: a white key pressed at y 152 gets depth 100 and velocity 127, and at y 52 or
    // above it gets depth 0, clamped to 5; a black key hit below its picture gets depth 127.
    return juce::jlimit(5, 127, (int)(depth * 1.27));
}

void PianoKey::NoteON(int y)
{
    // A second press while the key is down is ignored, so note-ons do not stack.
    if (pressed) return;
    int v = fixedVelocity;
    if (v < kPressHeightBelow)
    {
        v = velocityForHeight(type, y);
        if (v < 0) return;
    }
    velocity = v;
    const int note = octave * 12 + index;
    if (note < 0 || note > 127) return;
    soundingNote = note;
    // Kept so the note-off reaches this channel even if the keyboard channel changes meanwhile.
    soundingChannel = engine.keyboardChannel();
    engine.Send_NoteOn_Message(soundingChannel, note, v);
    pressed = true;
    startTimer(kRepaintAfterPressMs);
}

void PianoKey::NoteOFF()
{
    if (!pressed) return;
    velocity = 0;
    engine.Send_NoteOff_Message(soundingChannel, soundingNote);
    soundingNote = -1;
    pressed = false;
    startTimer(kRepaintAfterReleaseMs);
}

void PianoKey::timerCallback()
{
    stopTimer();
    if (pressed != drawn) repaint();
}

void PianoKey::paint(juce::Graphics& g)
{
    const bool isWhite = type == white;
    const auto& image =
        artwork->resor.image(isWhite ? (pressed ? QelResor::keyWhiteDn : QelResor::keyWhiteUp)
                                     : (pressed ? QelResor::keyBlackDn : QelResor::keyBlackUp));
    const int w = isWhite ? kWhiteWidth : kBlackWidth, h = isWhite ? kWhiteHeight : kBlackHeight;
    drawArtwork(g, image, 0, 0, (int)((float)w * scale), (int)((float)h * scale), 0, 0, image.getWidth(),
                image.getHeight());
    drawn = pressed;
}
