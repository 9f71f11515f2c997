#include "core/HostBoundMidi.h"
#include "core/LockFreeRings.h"
#include <limits>

void HostBoundMidi::add(const juce::MidiMessage& message, juce::uint32 nowMs)
{
    const juce::ScopedLock sl(lock);
    if (buffer.isEmpty()) origin = nowMs;
    // Unsigned difference: correct across the counter's wrap as well.
    const juce::uint32 sinceOrigin = nowMs - origin;
    const int stamp = (int)juce::jmin(sinceOrigin, (juce::uint32)std::numeric_limits<int>::max());
    buffer.addEvent(message, stamp);
    if (stamp > kKeptMs) buffer.clear(0, stamp - kKeptMs);
    pending.store(true, std::memory_order_release);
}

TRELON_AUDIO_PATH void HostBoundMidi::take(juce::MidiBuffer& out, int numSamples) noexcept
{
    // Nothing came since the last block: no lock touched at all.
    if (!pending.load(std::memory_order_acquire)) return;
    // The input thread holds the lock only to add one event: when it is busy, the events
    // wait for the next block rather than the audio thread for the lock.
    const juce::ScopedTryLock tl(lock);
    if (!tl.isLocked()) return;
    pending.store(false, std::memory_order_relaxed);
    if (buffer.isEmpty()) return;
    // Spread over the block by their millisecond stamps, in order.
    const int first = buffer.getFirstEventTime(), last = buffer.getLastEventTime();
    const double scale = (double)numSamples / ((double)last - (double)first + 1.0);
    const int top = juce::jmax(0, numSamples - 1);
    for (const auto meta : buffer)
    {
        const double at = std::round(((double)meta.samplePosition - (double)first) * scale);
        out.addEvent(meta.data, meta.numBytes, (int)juce::jlimit(0.0, (double)top, at));
    }
    buffer.clear();
}

void HostBoundMidi::clear()
{
    const juce::ScopedLock sl(lock);
    buffer.clear();
}

juce::MidiBuffer HostBoundMidi::copy() const
{
    const juce::ScopedLock sl(lock);
    return buffer;
}
