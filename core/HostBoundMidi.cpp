#include "core/HostBoundMidi.h"
#include "core/LockFreeRings.h"
#include <limits>

namespace
{
// The event stored at `at` in a MidiBuffer's bytes, and where the next one starts.
juce::MidiMessageMetadata storedEventAt(const juce::uint8* at) noexcept
{
    return *juce::MidiBufferIterator(at);
}
const juce::uint8* endOfStored(const juce::MidiMessageMetadata& event) noexcept
{
    return event.data + event.numBytes;
}
} // namespace

void HostBoundMidi::add(const juce::MidiMessage& message, juce::uint32 nowMs)
{
    const juce::ScopedLock sl(lock);
    if (taken > 0)
    {
        buffer.data.removeRange(0, taken);
        taken = 0;
    }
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
    // Nothing waits: no lock touched at all.
    if (!pending.load(std::memory_order_acquire)) return;
    // The input thread holds the lock only to add one event: when it is busy, the events
    // wait for the next block rather than the audio thread for the lock.
    const juce::ScopedTryLock tl(lock);
    if (!tl.isLocked()) return;
    pending.store(false, std::memory_order_relaxed);

    // An event takes as many bytes in `out` as here (a header and its bytes): the oldest
    // ones that fit what the host's events left of the budget go, the rest wait.
    const juce::uint8* const end = buffer.data.end();
    const juce::uint8* from = buffer.data.begin() + taken;
    // One larger than a whole block could never reach the host, and would hold up the rest.
    while (from < end && endOfStored(storedEventAt(from)) - from > kBlockBudgetBytes)
        from = endOfStored(storedEventAt(from));
    const std::ptrdiff_t room = kBlockBudgetBytes - out.data.size();
    const juce::uint8* upTo = from;
    int first = 0, last = 0;
    while (upTo < end)
    {
        const auto event = storedEventAt(upTo);
        if (endOfStored(event) - from > room) break;
        if (upTo == from) first = event.samplePosition;
        last = event.samplePosition;
        upTo = endOfStored(event);
    }

    // Spread over the block by their millisecond stamps, in order.
    const double scale = (double)numSamples / ((double)last - (double)first + 1.0);
    const int top = juce::jmax(0, numSamples - 1);
    for (auto it = juce::MidiBufferIterator(from); it != juce::MidiBufferIterator(upTo); ++it)
    {
        const auto event = *it;
        const double at = std::round(((double)event.samplePosition - (double)first) * scale);
        out.addEvent(event.data, event.numBytes, (int)juce::jlimit(0.0, (double)top, at));
    }

    if (upTo < end)
    {
        taken = (int)(upTo - buffer.data.begin());
        pending.store(true, std::memory_order_relaxed);
    }
    else
    {
        // Keeps the storage for the next adds.
        buffer.data.clearQuick();
        taken = 0;
    }
}

void HostBoundMidi::clear()
{
    const juce::ScopedLock sl(lock);
    buffer.clear();
    taken = 0;
}

juce::MidiBuffer HostBoundMidi::copy() const
{
    const juce::ScopedLock sl(lock);
    juce::MidiBuffer waiting;
    waiting.data.addArray(buffer.data.begin() + taken, buffer.data.size() - taken);
    return waiting;
}
