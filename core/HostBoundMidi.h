#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

// The MIDI waiting for the host: the input thread and the panels' wheels add to it, the
// audio block takes it.
//
// Threads. add: any thread but the audio thread (it takes the lock). take: the audio
// thread; it touches no lock when nothing waits and only tries the lock otherwise, so it
// never waits, and it allocates nothing. clear: the prepare and release calls. copy: checks
// only.
//
// Guard: `lock` covers the buffer, its origin and the part taken; `pending` is set with each
// add and by a taker that left events waiting, and cleared under the lock by the taker.
// Nothing else is taken under it (see the lock table in ARCHITECTURE.md).
class HostBoundMidi
{
public:
    // Events farther than this behind the newest are dropped: a host that takes no block
    // for a while gets the recent ones only.
    static constexpr int kKeptMs = 500;
    // The most a block's MIDI buffer holds after a take, the host's own events included:
    // JUCE's VST3 wrapper reserves this much room in it once (midiBuffer.ensureSize (2048)),
    // so a take never grows it on the audio thread. What does not fit waits for the next blocks.
    static constexpr int kBlockBudgetBytes = 2048;

    // Adds a copy of the message, stamped with a millisecond counter value.
    void add(const juce::MidiMessage& message, juce::uint32 nowMs);
    // Moves the oldest events that fit into `out` (up to kBlockBudgetBytes in all), spread
    // over a block of numSamples by their stamps; the rest wait for the next blocks, in order,
    // as all do while the lock is busy. Allocates nothing, and grows `out` only when it has
    // less room than the budget.
    void take(juce::MidiBuffer& out, int numSamples) noexcept;
    void clear();

private:
    // The events still waiting, stamps in milliseconds from the origin (what the checks read,
    // tests/support/EngineProbe.h).
    friend struct EngineProbe;
    juce::MidiBuffer copy() const;

    // Stamps count from the origin, so they stay small positive numbers however long the
    // machine has been up.
    mutable juce::CriticalSection lock; // buffer, origin and taken (see the lock table in ARCHITECTURE.md)
    juce::MidiBuffer buffer;
    juce::uint32 origin = 0;
    // Bytes at the buffer's start that blocks have taken: the audio thread only moves this
    // mark (removing them would shrink the buffer's storage); the next add drops them.
    int taken = 0;
    std::atomic<bool> pending{false};
};
