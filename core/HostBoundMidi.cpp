#include "core/HostBoundMidi.h"
#include "core/LockFreeRings.h"
#include <cstring>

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
// Where a stored event's stamp lies: a MidiBuffer keeps it, then the size, before the bytes.
juce::uint8* stampOf(const juce::MidiMessageMetadata& event) noexcept
{
    return const_cast<juce::uint8*>(event.data) - sizeof(juce::uint16) - sizeof(juce::int32);
}

// Stamps this far from the origin are brought back near it: they never reach int's end.
constexpr int kRebaseAfterMs = 1 << 30;
} // namespace

juce::uint32 HostBoundMidi::now() const noexcept
{
    const auto held = heldClock.load(std::memory_order_relaxed);
    return held >= 0 ? (juce::uint32)held : juce::Time::getMillisecondCounter();
}

void HostBoundMidi::add(const juce::MidiMessage& message)
{
    const juce::ScopedLock sl(lock);
    addLocked(message, now());
}

void HostBoundMidi::add(const juce::MidiMessage& message, juce::uint32 nowMs)
{
    const juce::ScopedLock sl(lock);
    addLocked(message, nowMs);
}

void HostBoundMidi::addLocked(const juce::MidiMessage& message, juce::uint32 nowMs)
{
    forgetTaken();
    if (buffer.isEmpty())
    {
        origin = nowMs;
        newest = 0;
    }
    // Signed distance: right across the counter's wrap, and a reading from before the origin
    // is behind it rather than far ahead.
    const int sinceOrigin = (juce::int32)(nowMs - origin);
    const int stamp = juce::jmax(sinceOrigin, newest);
    newest = stamp;
    buffer.addEvent(message, stamp);
    aged.fetch_add(removeBefore(stamp - kKeptMs), std::memory_order_relaxed);
    rebase();
    pending.store(true, std::memory_order_release);
}

void HostBoundMidi::forgetTaken() noexcept
{
    if (taken <= 0) return;
    buffer.data.removeRange(0, taken);
    taken = 0;
}

int HostBoundMidi::removeBefore(int stamp) noexcept
{
    // Stamps never go back, so the old events are the buffer's start.
    int count = 0;
    const juce::uint8* const begin = buffer.data.begin();
    const juce::uint8* upTo = begin;
    while (upTo < buffer.data.end())
    {
        const auto event = storedEventAt(upTo);
        if (event.samplePosition >= stamp) break;
        upTo = endOfStored(event);
        ++count;
    }
    if (count > 0) buffer.data.removeRange(0, (int)(upTo - begin));
    return count;
}

void HostBoundMidi::rebase() noexcept
{
    if (newest < kRebaseAfterMs || buffer.isEmpty()) return;
    const int first = buffer.getFirstEventTime();
    for (const auto event : buffer)
    {
        const juce::int32 moved = event.samplePosition - first;
        std::memcpy(stampOf(event), &moved, sizeof(moved));
    }
    origin += (juce::uint32)first;
    newest -= first;
}

TRELON_AUDIO_PATH void HostBoundMidi::take(juce::MidiBuffer& out, int numSamples) noexcept
{
    // Nothing waits: not even the clock is read.
    if (!pending.load(std::memory_order_acquire)) return;
    take(out, numSamples, now());
}

TRELON_AUDIO_PATH void HostBoundMidi::take(juce::MidiBuffer& out, int numSamples, juce::uint32 nowMs) noexcept
{
    if (!pending.load(std::memory_order_acquire)) return;
    // The input thread holds the lock only to add one event: when it is busy, the events
    // wait for the next block rather than the audio thread for the lock.
    const juce::ScopedTryLock tl(lock);
    if (!tl.isLocked()) return;
    pending.store(false, std::memory_order_relaxed);

    const juce::uint8* const end = buffer.data.end();
    const juce::uint8* from = buffer.data.begin() + taken;
    // What waited longer than the time kept (no block came for it) is dropped, never late.
    const juce::int64 oldestKept = (juce::int64)(juce::int32)(nowMs - origin) - kKeptMs;
    juce::int64 agedHere = 0;
    while (from < end && storedEventAt(from).samplePosition < oldestKept)
    {
        from = endOfStored(storedEventAt(from));
        ++agedHere;
    }
    aged.fetch_add(agedHere, std::memory_order_relaxed);
    // One larger than a whole block could never reach the host, and would hold up the rest.
    juce::int64 tooLarge = 0;
    while (from < end && endOfStored(storedEventAt(from)) - from > kBlockBudgetBytes)
    {
        from = endOfStored(storedEventAt(from));
        ++tooLarge;
    }
    dropped.fetch_add(tooLarge, std::memory_order_relaxed);

    // An event takes as many bytes in `out` as here (a header and its bytes): the oldest
    // ones that fit what the host's events left of the budget go, the rest wait.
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

TRELON_AUDIO_PATH void HostBoundMidi::drop() noexcept
{
    if (!pending.load(std::memory_order_acquire)) return;
    // A busy lock leaves the events for the next block, which drops them or, once it is a
    // normal block again, hands over what is still recent.
    const juce::ScopedTryLock tl(lock);
    if (!tl.isLocked()) return;
    pending.store(false, std::memory_order_relaxed);
    juce::int64 count = 0;
    for (auto it = juce::MidiBufferIterator(buffer.data.begin() + taken); it != buffer.cend(); ++it)
        ++count;
    dropped.fetch_add(count, std::memory_order_relaxed);
    buffer.data.clearQuick();
    taken = 0;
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
