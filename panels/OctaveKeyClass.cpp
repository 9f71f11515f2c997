/*
 * Draws the strip picture scaled, darkens the notes outside the 61-note window, and turns a mouse
 * x into the window's start; pickAt rounds that start down to a C, caps it at kHighestStart, then
 * repaints and broadcasts a change.
 */
#include "panels/OctaveKeyClass.h"
#include "widgets/VelmRes.h"

namespace
{
// Semitone of each of the seven white keys, so a white-key count maps to a note.
constexpr int kWhiteSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
// A note's left edge within its 25-pixel octave on the strip picture.
constexpr int kNoteOffsets[12] = {0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26};
constexpr float kOctaveWidth = 25.0f;
constexpr float kWhiteKeyWidth = 3.573f;
} // namespace

OctaveKeyClass::OctaveKeyClass(int startNote_, float scale_)
    : scale(scale_), octave(startNote_ / 12), startNote(startNote_),
      strip(loadArtwork("OctaveKeyClass_uOct127"))
{
    setOpaque(true);
    setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    setSize((int)(kImageWidth * scale), (int)(16 * scale));
}

int OctaveKeyClass::noteX(int note)
{
    return 25 * (note / 12) + kNoteOffsets[note % 12];
}

void OctaveKeyClass::pickAt(float x)
{
    if (x < 0 || x > (float)getWidth()) return;
    // The picture's left margin is taken off after undoing the scale.
    const float t = (x / scale - kOctaveWidth * scale) / kWhiteKeyWidth;
    // Example at scale 1, x = 100: t = 75 / 3.573 ≈ 20.99, giving octave 2 and white key 6, so
    // note 35 and a window starting at 24.
    int note = 0;
    if (t >= 0)
    {
        const int o = (int)(t / 7);
        const int w = juce::jlimit(0, 6, (int)(t - 7.0f * (float)o));
        note = 12 * o + kWhiteSemitones[w];
    }
    startNote = juce::jmin(kHighestStart, 12 * (note / 12));
    octave = startNote / 12;
    repaint();
    sendChangeMessage();
}

void OctaveKeyClass::paint(juce::Graphics& g)
{
    drawArtwork(g, strip, 0, 0, (int)(kImageWidth * scale), (int)(kImageHeight * scale), 0, 0,
                strip.getWidth(), strip.getHeight());
    g.setColour(juce::Colour(0x66000000));
    const float h = kImageHeight * scale;
    // The shade starts at the window's end; with startNote 24 that is note 85, at 25 * 7 + 4 =
    // 179.
    g.fillRect(juce::jmax((float)noteX(startNote + kWindowNotes) * scale, 0.0f), 0.0f,
               (float)juce::roundToInt(270.0f * scale), h);
    g.fillRect(0.0f, 0.0f, (float)noteX(startNote) * scale, h);
}
