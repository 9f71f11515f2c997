#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

// The MIDI waiting for the host: the input thread and the panels' wheels add to it, the
// audio block takes it.
//
// Threads. add: any thread but the audio thread (it takes the lock). take and drop: the audio
// thread; they touch no lock when nothing waits and only try the lock otherwise, so they
// never wait, and they allocate nothing. clear: the prepare and release calls. copy: checks
// only.
//
// Guard: `lock` covers the buffer, its origin, the newest stamp and the part taken; `pending`
// is set with each add and by a taker that left events waiting, and cleared under the lock by
// the taker. The counts of events dropped are atomics any thread reads. Nothing else is taken
// under the lock (see the lock table in ARCHITECTURE.md).
class HostBoundMidi
{
public:
    // Events older than this are never handed to the host: an add drops those this far
    // behind the newest, a take those this far behind its own time. A host that takes no
    // block for a while gets the recent ones only, never a late burst.
    static constexpr int kKeptMs = 500;
    // The most a block's MIDI buffer holds after a take, the host's own events included:
    // JUCE's VST3 wrapper reserves this much room in it once (midiBuffer.ensureSize (2048)),
    // so a take never grows it on the audio thread. What does not fit waits for the next blocks.
    static constexpr int kBlockBudgetBytes = 2048;

    // Adds a copy of the message, stamped with the millisecond counter read under the lock:
    // the order in which adders take the lock is the order the host gets their events in.
    void add(const juce::MidiMessage& message);
    // The same with a reading the caller made. A reading behind what is already waiting
    // (another thread read the clock later but took the lock first) is stamped as the newest:
    // the order of arrival holds and nothing waiting is dropped for it.
    void add(const juce::MidiMessage& message, juce::uint32 nowMs);
    // Moves the oldest events that fit into `out` (up to kBlockBudgetBytes in all), spread
    // over a block of numSamples by their stamps; the rest wait for the next blocks, in order,
    // as all do while the lock is busy. Events older than kKeptMs at `nowMs` (the clock when
    // not given) are dropped and counted. Allocates nothing, and grows `out` only when it has
    // less room than the budget.
    void take(juce::MidiBuffer& out, int numSamples) noexcept;
    void take(juce::MidiBuffer& out, int numSamples, juce::uint32 nowMs) noexcept;
    // Drops and counts everything waiting: the block hands the host nothing of it.
    void drop() noexcept;
    void clear();

    // Events dropped without reaching the host: aged past kKeptMs, or dropped by drop().
    juce::int64 agedCount() const noexcept { return aged.load(std::memory_order_relaxed); }
    juce::int64 droppedCount() const noexcept { return dropped.load(std::memory_order_relaxed); }

private:
    // The events still waiting, stamps in milliseconds from the origin (what the checks read,
    // tests/support/EngineProbe.h), and the clock they may hold still.
    friend struct EngineProbe;
    juce::MidiBuffer copy() const;
    juce::uint32 now() const noexcept;

    // Under the lock: the add itself, with the reading it is stamped by.
    void addLocked(const juce::MidiMessage& message, juce::uint32 nowMs);
    // Under the lock: forgets what blocks have taken, and the events stamped before `stamp`.
    void forgetTaken() noexcept;
    int removeBefore(int stamp) noexcept;
    // Under the lock: keeps stamps small however long no block empties the buffer.
    void rebase() noexcept;

    // Stamps count from the origin, so they stay small positive numbers however long the
    // machine has been up.
    // Guards the buffer, origin, newest and taken (see the lock table in ARCHITECTURE.md).
    mutable juce::CriticalSection lock;
    juce::MidiBuffer buffer;
    juce::uint32 origin = 0;
    // The stamp of the last event added: stamps never go back.
    int newest = 0;
    // Bytes at the buffer's start that blocks have taken: the audio thread only moves this
    // mark (removing them would shrink the buffer's storage); the next add drops them.
    int taken = 0;
    std::atomic<bool> pending{false};
    std::atomic<juce::int64> aged{0}, dropped{0};
    // Checks only: a clock reading held in place of the counter (-1: the counter).
    std::atomic<juce::int64> heldClock{-1};
};
