#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

// The MIDI waiting for the host: the input thread and the panels' wheels add to it, the
// audio block takes it.
//
// Threads. add: any thread but the audio thread (it takes the lock). take: the audio
// thread; it touches no lock when nothing came and only tries the lock otherwise, so it
// never waits. clear: the prepare and release calls. copy: checks only.
//
// Guard: `lock` covers the buffer and its origin; `pending` is set with each add and
// cleared under the lock by the taker. Nothing else is taken under it (see the lock table in
// ARCHITECTURE.md).
class HostBoundMidi
{
public:
    // Events farther than this behind the newest are dropped: a host that takes no block
    // for a while gets the recent ones only.
    static constexpr int kKeptMs = 500;

    // Adds a copy of the message, stamped with a millisecond counter value.
    void add(const juce::MidiMessage& message, juce::uint32 nowMs);
    // Moves the events into `out`, spread over a block of numSamples by their stamps, and
    // empties the buffer; when the lock is busy they wait for the next block. Allocates
    // nothing beyond `out`'s own room.
    void take(juce::MidiBuffer& out, int numSamples) noexcept;
    void clear();

private:
    // The events, stamps in milliseconds from the first (what the checks read,
    // tests/support/EngineProbe.h).
    friend struct EngineProbe;
    juce::MidiBuffer copy() const;

    // Stamps count from the origin, so they stay small positive numbers however long the
    // machine has been up.
    mutable juce::CriticalSection lock; // buffer and origin (see the lock table in ARCHITECTURE.md)
    juce::MidiBuffer buffer;
    juce::uint32 origin = 0;
    std::atomic<bool> pending{false};
};
