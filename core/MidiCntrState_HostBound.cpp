#include "core/MidiCntrState.h"
#include "core/LockFreeRings.h"
#include "core/HostBoundMidi.h"

// The host-bound MIDI's way out: the audio block takes it (a bypassed one drops it), the
// prepare call empties it.

TRELON_AUDIO_PATH void MidiCntrState::takeHostBound(juce::MidiBuffer& out, int numSamples) noexcept
{
    hostBoundMidi->take(out, numSamples);
}

TRELON_AUDIO_PATH void MidiCntrState::dropHostBound() noexcept
{
    hostBoundMidi->drop();
}

void MidiCntrState::clearHostBound()
{
    hostBoundMidi->clear();
}
