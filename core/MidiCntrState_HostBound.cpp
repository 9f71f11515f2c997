#include "core/MidiCntrState.h"

// The host-bound MIDI's way out: the audio block takes it, the prepare call empties it.

TRELON_AUDIO_PATH void MidiCntrState::takeHostBound(juce::MidiBuffer& out, int numSamples) noexcept
{
    // Nothing came since the last block: no lock touched at all.
    if (!hostBoundPending.load(std::memory_order_acquire)) return;
    // The input thread holds the lock only to add one event: when it is busy, the events
    // wait for the next block rather than the audio thread for the lock.
    const juce::ScopedTryLock el(lock);
    if (!el.isLocked()) return;
    hostBoundPending.store(false, std::memory_order_relaxed);
    if (hostBoundBuffer.isEmpty()) return;
    // Spread over the block by their millisecond stamps, in order.
    const int first = hostBoundBuffer.getFirstEventTime(), last = hostBoundBuffer.getLastEventTime();
    const double scale = (double)numSamples / ((double)last - (double)first + 1.0);
    const int top = juce::jmax(0, numSamples - 1);
    for (const auto meta : hostBoundBuffer)
    {
        const double at = std::round(((double)meta.samplePosition - (double)first) * scale);
        out.addEvent(meta.data, meta.numBytes, (int)juce::jlimit(0.0, (double)top, at));
    }
    hostBoundBuffer.clear();
}

void MidiCntrState::clearHostBound()
{
    const juce::ScopedLock sl(lock);
    hostBoundBuffer.clear();
}

juce::MidiBuffer MidiCntrState::copyHostBound() const
{
    const juce::ScopedLock sl(lock);
    return hostBoundBuffer;
}
