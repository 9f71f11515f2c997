/*
 * Maps computer-key presses to notes on the engine's keyboard channel. keyPressed folds letters to
 * capitals and adds 32, and PlayNoteON matches that code. A note letter goes to Set_Note_On, which
 * records the note and its channel in heldNote and heldChannel and sets its byte in noteFlags.
 * keyStateChanged polls isKeyDown and lets go of one released letter per call. focusLost and the
 * destructor release everything. showStatus text is cleared by the timer after kStatusMs.
 */
#include "panels/KeyPlayClass.h"
#include "core/MidiCntrState.h"

namespace
{
constexpr int kNoteCount = 128;
// The accepted codes run from the space bar (32 + 32) to Z (90 + 32).
constexpr int kLowestCode = 64, kHighestCode = 122;
// From 36 the base steps 48, 60 and so on up to 108, then once more to 120, where it stops. Going
// down it stops at 0.
constexpr int kHighestBaseBeforeStep = 115; // P moves the base up only below this
// From 100, steps of 5 stop at 125 going up and at 0 going down.
constexpr int kHighestVelocityBeforeStep = 122;
// Looked-up codes (key code + 32) of the keys that are not note keys.
constexpr int kOctaveDownCode = 'o', kOctaveUpCode = 'p', kVelocityDownCode = 'u', kVelocityUpCode = 'i';
} // namespace

KeyPlayClass::KeyPlayClass(MidiCntrState& engine_) : engine(engine_)
{
    // -1 marks a letter that holds no note.
    heldNote.fill(-1);
    // The key test is a replaceable function so that code other than the system's key state can
    // decide what counts as held.
    isKeyDown = [](int code) { return juce::KeyPress::isKeyCurrentlyDown(code); };
    setWantsKeyboardFocus(true);
    setSize(10, 10);
}

KeyPlayClass::~KeyPlayClass()
{
    stopTimer();
    releaseHeldNotes();
}

bool KeyPlayClass::noteFlag(int note) const
{
    return juce::isPositiveAndBelow(note, kNoteCount) &&
           static_cast<const char*>(noteFlags.getData())[note] != 0;
}

void KeyPlayClass::setNoteFlag(int note, bool on)
{
    if (juce::isPositiveAndBelow(note, kNoteCount))
        static_cast<char*>(noteFlags.getData())[note] = on ? 1 : 0;
}

juce::String KeyPlayClass::noteName(int note)
{
    static const char* const names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return juce::String(names[note % 12]) + juce::String(note / 12);
}

bool KeyPlayClass::keyPressed(const juce::KeyPress& key)
{
    int code = key.getKeyCode();
    // Some systems report a letter by the character typed: a letter counts as its capital.
    if (code >= 'a' && code <= 'z') code += 'A' - 'a';
    // Arrow keys, F5 and F6 are swallowed here without any action.
    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey ||
        code == juce::KeyPress::upKey || code == juce::KeyPress::downKey || code == juce::KeyPress::F5Key ||
        code == juce::KeyPress::F6Key)
        return true;
    // The host's and the editor's shortcuts pass through.
    if (key.getModifiers().isCommandDown() || key.getModifiers().isAltDown()) return false;
    // Z (90) becomes 122 and the space bar (32) becomes 64.
    if (code >= 0 && code <= 255) return PlayNoteON(code + 32);
    return false;
}

bool KeyPlayClass::PlayNoteON(int code)
{
    if (code < kLowestCode || code > kHighestCode) return false;
    for (int k = 0; k < kNoteKeys; ++k)
        if (code == kNoteLetters[k] + 32)
        {
            Set_Note_On(k);
            return true;
        }
    switch (code)
    {
    case kOctaveDownCode:
        if (baseNote > 0) baseNote -= kOctaveStep;
        // The octave shown is base / 12 - 2: base 36 shows "Octave 1".
        showStatus("Octave " + juce::String(baseNote / 12 - 2));
        return true;
    case kOctaveUpCode:
        if (baseNote < kHighestBaseBeforeStep) baseNote += kOctaveStep;
        showStatus("Octave " + juce::String(baseNote / 12 - 2));
        return true;
    case kVelocityDownCode:
        if (velocity >= kVelocityStep) velocity -= kVelocityStep;
        showStatus("Note Velocity: " + juce::String(velocity));
        return true;
    case kVelocityUpCode:
        if (velocity < kHighestVelocityBeforeStep) velocity += kVelocityStep;
        showStatus("Note Velocity: " + juce::String(velocity));
        return true;
    case kAllNotesOffCode:
    {
        // A note-off goes out for all 128 notes on the current channel, whether held or not.
        const int channel = engine.keyboardChannel();
        // Notes held since the channel changed go off where they sound.
        for (int k = 0; k < kNoteKeys; ++k)
            if (heldNote[(size_t)k] >= 0 && heldChannel[(size_t)k] != channel)
                engine.Send_NoteOff_Message(heldChannel[(size_t)k], heldNote[(size_t)k]);
        // Clearing the held notes first means a later key-up finds nothing to release and sends no
        // second note-off.
        heldNote.fill(-1);
        for (int note = 0; note < kNoteCount; ++note)
        {
            setNoteFlag(note, false);
            engine.Send_NoteOff_Message(channel, note);
        }
        showStatus("All Notes OFF");
        return true;
    }
    default:
        return false;
    }
}

void KeyPlayClass::Set_Note_On(int semitone)
{
    if (!juce::isPositiveAndBelow(semitone, kNoteKeys)) return;
    // A key that already sounds is being repeated by the system: nothing more.
    if (heldNote[(size_t)semitone] >= 0) return;
    const int note = baseNote + semitone;
    // A note past 127, such as base 120 plus semitone 8, is dropped, and so is a note already
    // flagged as held.
    if (!juce::isPositiveAndBelow(note, kNoteCount) || noteFlag(note)) return;
    const int channel = engine.keyboardChannel();
    setNoteFlag(note, true);
    heldNote[(size_t)semitone] = note;
    heldChannel[(size_t)semitone] = channel;
    engine.Send_NoteOn_Message(channel, note, velocity);
    showStatus("Play Chn: " + juce::String(channel) + " Key: " + noteName(note) +
               " Vel: " + juce::String(velocity));
}

bool KeyPlayClass::CheckKeyState(int key) const
{
    const int upper = juce::CharacterFunctions::toUpperCase((juce::juce_wchar)key);
    const int lower = juce::CharacterFunctions::toLowerCase((juce::juce_wchar)key);
    // Both cases are checked because the system may report the letter under either code.
    return !isKeyDown(upper) && !isKeyDown(lower);
}

bool KeyPlayClass::keyStateChanged(bool)
{
    for (int k = 0; k < kNoteKeys; ++k)
    {
        const int note = heldNote[(size_t)k];
        // Letters that hold no note, or whose key is still down, are skipped.
        if (note < 0 || !CheckKeyState(kNoteLetters[k])) continue;
        setNoteFlag(note, false);
        heldNote[(size_t)k] = -1;
        engine.Send_NoteOff_Message(heldChannel[(size_t)k], note);
        // Only one note is released per call; further state changes release the rest.
        return true;
    }
    return false;
}

void KeyPlayClass::releaseHeldNotes()
{
    for (int k = 0; k < kNoteKeys; ++k)
    {
        const int note = heldNote[(size_t)k];
        if (note < 0) continue;
        setNoteFlag(note, false);
        heldNote[(size_t)k] = -1;
        engine.Send_NoteOff_Message(heldChannel[(size_t)k], note);
    }
}

void KeyPlayClass::focusLost(FocusChangeType)
{
    releaseHeldNotes();
}

void KeyPlayClass::showStatus(const juce::String& text)
{
    statusText = text;
    repaint();
    // Each new message restarts the timer, so it stays up for the full 750 ms.
    startTimer(kStatusMs);
}

void KeyPlayClass::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
    g.setColour(textColour);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    // Text longer than the 400 by 20 box is cut off rather than wrapped.
    g.drawText(statusText, 0, 0, 400, 20, juce::Justification::centredLeft, true);
}

void KeyPlayClass::timerCallback()
{
    stopTimer();
    statusText.clear();
    repaint();
}
