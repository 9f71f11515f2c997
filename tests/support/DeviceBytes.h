#pragma once
// JUCE's reading of a MIDI device's bytes into messages, as its ALSA input does it
// (juce::MidiDataConcatenator): whole messages, SysEx once its F7 is in, and the SysEx gathered
// so far after a packet that leaves it open. JUCE's module header leaves it out and its own
// header has no guard: every file takes it from here.
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>

namespace DeviceBytes
{
// What JUCE's ALSA input starts its reader with.
constexpr int kReaderBytes = 2048;
} // namespace DeviceBytes
