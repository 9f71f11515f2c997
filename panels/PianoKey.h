#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/SharedArtwork.h"

class MidiCntrState;

// One key of the on-screen keyboard: plays its note on the instrument while it is down
// and draws its up or down picture a moment after it changes.
class PianoKey : public juce::Component, public juce::ChangeBroadcaster, private juce::Timer
{
public:
    enum Type
    {
        white = 0,
        black = 1
    };
    // Size of a key's picture at scale 1.
    static constexpr int kWhiteWidth = 25, kWhiteHeight = 152, kBlackWidth = 16, kBlackHeight = 100;
    // Below this fixed velocity the press height sets each note's velocity.
    static constexpr int kPressHeightBelow = 6;
    static constexpr int kRepaintAfterPressMs = 20, kRepaintAfterReleaseMs = 30;

    // octave and fixedVelocity are the editor's choices, read at every press.
    PianoKey(MidiCntrState& engine, const int& octave, const int& fixedVelocity, float scale, int type,
             int index);
    // A key still down when it goes sends its note-off.
    ~PianoKey() override;

    // Presses the key; y is the press height in overlay pixels.
    void NoteON(int y);
    // Releases the key: the note-off goes to the note and channel its note-on went to.
    void NoteOFF();

    // The velocity a press at height y plays with while the press height decides;
    // -1 for a press below the key.
    static int velocityForHeight(int type, int y);

    void paint(juce::Graphics& g) override;

    MidiCntrState& engine;
    const int& octave;
    const int& fixedVelocity;
    float rectX = 0, rectY = 0, rectW = 0, rectH = 0;
    float hitLeft = 0;
    bool drawn = false, pressed = false;
    float scale = 1.0f;
    int type = white;
    int index = 0;
    int velocity = 0;
    // The four key pictures, shared by every key.
    Artwork artwork;
    // Where the sounding note went; -1 while the key is up.
    int soundingNote = -1, soundingChannel = 0;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PianoKey)
};
