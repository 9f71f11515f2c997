#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

class MidiCntrState;

// The computer-keyboard note player: while it has the keyboard focus, twelve letter keys
// play one octave on the instrument, O and P move the octave, U and I the velocity, and
// the space bar silences every note. Each action shows a status line for a moment.
class KeyPlayClass : public juce::Component, private juce::Timer
{
public:
    static constexpr int kNoteKeys = 12;
    static constexpr int kStatusMs = 750;
    static constexpr int kVelocityStep = 5, kOctaveStep = 12;
    // The looked-up code of the space bar (its key code plus 32).
    static constexpr int kAllNotesOffCode = 64;
    // The letters that play semitones 0 to 11 of the base octave.
    static constexpr char kNoteLetters[kNoteKeys + 1] = "ZSXDCVGBHNJM";

    explicit KeyPlayClass(MidiCntrState& engine);
    // Notes still held when the player goes are let go.
    ~KeyPlayClass() override;

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    bool keyPressed(const juce::KeyPress& key) override;
    // Lets go of the first held note whose key is up; true when it did.
    bool keyStateChanged(bool isKeyDown) override;
    void modifierKeysChanged(const juce::ModifierKeys&) override {}
    // A key that goes up while another component has the focus is never seen: held notes
    // are let go when the focus leaves.
    void focusLost(FocusChangeType) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Acts on a looked-up code (key code + 32); false for a code the player does not use.
    bool PlayNoteON(int code);
    // Plays semitone 0 to 11 of the base octave.
    void Set_Note_On(int semitone);
    // True when a letter key is up: neither its upper- nor its lower-case code is held.
    bool CheckKeyState(int key) const;
    // Sends the note-off of every note this player holds.
    void releaseHeldNotes();

    // The note name with its octave: 36 is "C3", 61 "C#5".
    static juce::String noteName(int note);

    MidiCntrState& engine;
    juce::Colour backgroundColour, textColour;
    int velocity = 100;
    int baseNote = 36;
    juce::String statusText;
    // One byte per note number 0 to 127: 1 while this player holds the note on the instrument.
    juce::MemoryBlock noteFlags{128, true};
    // What each note key plays while it is down: the note (-1 for none) and its channel,
    // so that its note-off goes where its note-on went.
    std::array<int, kNoteKeys> heldNote{}, heldChannel{};
    // Tells whether a key code is held down now; the system's key state unless replaced.
    std::function<bool(int keyCode)> isKeyDown;

private:
    void timerCallback() override;
    void showStatus(const juce::String& text);
    bool noteFlag(int note) const;
    void setNoteFlag(int note, bool on);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyPlayClass)
};
