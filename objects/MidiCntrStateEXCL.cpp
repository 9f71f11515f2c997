#include "core/MidiCntrState.h"

// Receives every complete SysEx message from the instrument (input thread).
// Nothing is acted on yet: the messages are dropped.
void MidiCntrState::MIDIExclRec(juce::Array<unsigned char>) {}
