#pragma once
#include <juce_core/juce_core.h>

class AutoParamTable;

// The text of a mixer row's caption code; codes without a text read as
// "Index " and the code.
juce::String autoParamMixerCaption(int code);

// The name of a global row's caption code (400 to 410); any other code gives
// the empty text.
juce::String autoParamGlobalName(int code);

// The name of a row: with the channel for the host ("Pan Ch.1", "MIDI 7 Ch.1",
// "Playing Mode"), without it for the panels ("Pan", "MIDI 7"). A row of no
// known family reads "N -00".
juce::String autoParamRowName(const AutoParamTable& table, int row, bool withChannel);
