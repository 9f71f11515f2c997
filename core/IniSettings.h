#pragma once
#include <juce_core/juce_core.h>

#include "core/SettingsPositions.h"

// The user settings: positional text values (SettingsAt names the positions), kept in the
// settings file as one "^|value|^" token a position.
//
// Threads: start-up, the set-up panel, the editor's size and shutdown use them, each on the
// message thread or on a host's thread that holds the message manager's lock (a Linux VST3
// host constructs and destroys the plug-in so), so the list has no lock of its own (see the
// lock table in ARCHITECTURE.md).
class IniSettings
{
public:
    // The largest valid settings file; a larger one is not read.
    static constexpr juce::int64 kMaxFileBytes = 64 * 1024;
    // Entries "0" appended after each load, written back and never read.
    static constexpr int kExtraEntries = 32;

    // A value read as a decimal integer the way atoi reads it (0 when it is not a number).
    static int asInt(const juce::String& value);
    // The tokens of a list in the file's format; an empty list gives an empty text.
    static juce::String toText(const juce::StringArray& values);
    // The values between "^|" and "|^", in order.
    static juce::StringArray tokens(const juce::String& text);

    // The defaults of every position, nothing beyond.
    void setDefaults();
    // Takes the values of a file's text when it holds three tokens or more (at most
    // SettingsAt::kCount of them); false, and the list unchanged, otherwise.
    bool takeText(const juce::String& text);
    // Fills the list with "0" up to SettingsAt::kCount positions.
    void fillPositions();
    void appendExtraEntries();
    // The list in the file's format.
    juce::String text() const;

    int getInt(int position) const;
    // True when the value reads as 1.
    bool isOn(int position) const { return getInt(position) == 1; }
    // A short list is filled with "0" up to the position first.
    void set(SettingsPosition position, const juce::String& value);
    void setInt(SettingsPosition position, int value) { set(position, juce::String(value)); }
    juce::StringArray values() const;

private:
    juce::StringArray list;
};
