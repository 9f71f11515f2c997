#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

#include "core/LockFreeRings.h"

// Host automation's sends on their way to the instrument: the ring that carries them from
// the host's threads to the ports' sender thread, and the one buffer every send is built in.
//
// Threads. queue: any thread, the audio thread too (no lock, no allocation; a full ring
// drops the send and counts it). runQueued: the ports' sender thread only. waitForQueued,
// dropped: any thread. withSendBuffer: any thread but the audio thread.
//
// Guards: the ring and the counts are lock-free; sendLock covers the send buffer and is
// held while a send is built and handed to the ports (its place in the order: see the lock
// table in ARCHITECTURE.md).
class ParamSendSchedule
{
public:
    struct Send
    {
        int row = 0, value = 0;
        double startMs = 0, rate = 0;
    };
    static constexpr int kCapacity = 4096;

    // A send made now: delayMs from now on the high-resolution clock at the sample rate,
    // or, with no delay, at once on the millisecond clock at one position a millisecond.
    static Send startingNow(int row, int value, int delayMs, double sampleRate) noexcept;

    // False, and counted, when the ring is full.
    bool queue(const Send& send) noexcept;
    // Hands every queued send, oldest first, to `run`.
    template <typename Run> void runQueued(Run&& run);
    // Waits until every send queued before the call has run; false on timeout.
    bool waitForQueued(int timeoutMs) const;

    // Calls `build` with the send buffer, emptied, under sendLock.
    template <typename Build> void withSendBuffer(Build&& build);

private:
    // Sends queue had to drop (what the checks read, tests/support/EngineProbe.h).
    friend struct EngineProbe;
    juce::int64 dropped() const noexcept { return ring.droppedCount(); }

    void logDrops();

    BoundedMpscRing<Send, kCapacity> ring;
    std::atomic<juce::int64> queued{0}, done{0};
    juce::int64 dropsLogged = 0; // sender thread only
    // Preallocated, so building a send does not allocate for it.
    juce::CriticalSection sendLock; // sendBuffer (see the lock table in ARCHITECTURE.md)
    juce::MidiBuffer sendBuffer;
};

template <typename Run> void ParamSendSchedule::runQueued(Run&& run)
{
    Send job;
    while (ring.pop(job))
    {
        run(job);
        done.fetch_add(1);
    }
    logDrops();
}

template <typename Build> void ParamSendSchedule::withSendBuffer(Build&& build)
{
    // Room for the longest send (a seven-controller parameter edit and a pan controller).
    constexpr int kBufferBytes = 512;
    const juce::ScopedLock sl(sendLock);
    sendBuffer.ensureSize(kBufferBytes);
    sendBuffer.clear();
    build(sendBuffer);
}
