#include "core/MidiCntrState.h"
#include "core/LockFreeRings.h"
#include "core/HostBoundMidi.h"

// The host-bound MIDI's way out: the audio block takes it, the prepare call empties it.

TRELON_AUDIO_PATH void MidiCntrState::takeHostBound(juce::MidiBuffer& out, int numSamples) noexcept
{
    hostBoundMidi->take(out, numSamples);
}

void MidiCntrState::clearHostBound()
{
    hostBoundMidi->clear();
}
