#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <type_traits>
#include <juce_audio_basics/juce_audio_basics.h>

// Code the audio thread runs every block, kept together (the compiler's hot text), so a
// block that comes after the host's other work finds it in a few pages.
#if defined(__GNUC__)
#define TRELON_AUDIO_PATH __attribute__((hot))
#else
#define TRELON_AUDIO_PATH
#endif

// Rings for the real-time path: fixed storage, no locks, no allocation. A full ring
// refuses the item and counts it; the caller never waits and never falls back to a
// slower road.

// Bounded queue of small items: any number of producers, one consumer. Each cell carries
// a sequence number, so a producer claims a cell with one compare-and-swap and the
// consumer sees it only once it is whole.
template <typename T, int Capacity> class BoundedMpscRing
{
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    BoundedMpscRing() noexcept
    {
        for (size_t i = 0; i < (size_t)Capacity; ++i)
            cells[i].sequence.store(i, std::memory_order_relaxed);
    }

    // False, and counted, when the ring is full.
    bool push(const T& item) noexcept
    {
        size_t at = tail.load(std::memory_order_relaxed);
        for (;;)
        {
            auto& cell = cells[at & kMask];
            const size_t seq = cell.sequence.load(std::memory_order_acquire);
            const auto diff = (std::ptrdiff_t)seq - (std::ptrdiff_t)at;
            if (diff == 0)
            {
                if (tail.compare_exchange_weak(at, at + 1, std::memory_order_relaxed))
                {
                    cell.item = item;
                    cell.sequence.store(at + 1, std::memory_order_release);
                    return true;
                }
            }
            else if (diff < 0)
            {
                dropped.fetch_add(1, std::memory_order_relaxed);
                return false;
            }
            else
                at = tail.load(std::memory_order_relaxed);
        }
    }

    // The consumer's side: the oldest whole item, if any.
    bool pop(T& out) noexcept
    {
        auto& cell = cells[head & kMask];
        const size_t seq = cell.sequence.load(std::memory_order_acquire);
        if ((std::ptrdiff_t)seq - (std::ptrdiff_t)(head + 1) < 0) return false;
        out = cell.item;
        cell.sequence.store(head + (size_t)Capacity, std::memory_order_release);
        ++head;
        return true;
    }

    // The consumer's side: the oldest whole item, left in place.
    bool peek(T& out) const noexcept
    {
        const auto& cell = cells[head & kMask];
        const size_t seq = cell.sequence.load(std::memory_order_acquire);
        if ((std::ptrdiff_t)seq - (std::ptrdiff_t)(head + 1) < 0) return false;
        out = cell.item;
        return true;
    }

    // Items refused since construction (any thread may read).
    juce::int64 droppedCount() const noexcept { return dropped.load(std::memory_order_relaxed); }

    static constexpr int capacity = Capacity;

private:
    static constexpr size_t kMask = (size_t)Capacity - 1;
    struct Cell
    {
        std::atomic<size_t> sequence{0};
        T item{};
    };
    std::array<Cell, (size_t)Capacity> cells;
    alignas(64) std::atomic<size_t> tail{0};
    alignas(64) size_t head = 0; // consumer only
    std::atomic<juce::int64> dropped{0};
};

// Records of a fixed head and up to CapacityBytes of payload, from one producer to one
// consumer. Each record is its head, the payload's length and the payload, copied around
// the end of the storage when they do not fit before it.
template <typename Head, int CapacityBytes> class RecordRing
{
    static_assert((CapacityBytes & (CapacityBytes - 1)) == 0, "capacity must be a power of two");
    static_assert(std::is_trivially_copyable_v<Head>, "heads are copied as bytes");

public:
    static constexpr int kRecordOverhead = (int)(sizeof(Head) + sizeof(juce::int32));
    static constexpr int capacity = CapacityBytes;

    // Producer only. False when the record does not fit now.
    bool push(const Head& head, const void* payload, int size) noexcept
    {
        return push(head, payload, size, nullptr, 0);
    }
    // The same with a payload in two parts, one after the other.
    bool push(const Head& head, const void* first, int firstSize, const void* second, int secondSize) noexcept
    {
        if (firstSize < 0 || secondSize < 0 || firstSize > CapacityBytes || secondSize > CapacityBytes)
            return false;
        const size_t w = writeAt.load(std::memory_order_relaxed);
        const size_t need = (size_t)kRecordOverhead + (size_t)firstSize + (size_t)secondSize;
        if (need > (size_t)CapacityBytes - (w - readAtSeen))
        {
            readAtSeen = readAt.load(std::memory_order_acquire);
            if (need > (size_t)CapacityBytes - (w - readAtSeen)) return false;
        }
        const juce::int32 length = firstSize + secondSize;
        copyIn(w, &head, sizeof(Head));
        copyIn(w + sizeof(Head), &length, sizeof(length));
        copyIn(w + (size_t)kRecordOverhead, first, (size_t)firstSize);
        copyIn(w + (size_t)kRecordOverhead + (size_t)firstSize, second, (size_t)secondSize);
        writeAt.store(w + need, std::memory_order_release);
        return true;
    }

    // Consumer only: the oldest record's head and payload (into `payload`, which holds
    // CapacityBytes) and the payload's length, if any.
    bool pop(Head& head, juce::uint8* payload, int& size) noexcept
    {
        const size_t r = readAt.load(std::memory_order_relaxed);
        const size_t w = writeAt.load(std::memory_order_acquire);
        if (w == r) return false;
        juce::int32 length = 0;
        copyOut(r, &head, sizeof(Head));
        copyOut(r + sizeof(Head), &length, sizeof(length));
        copyOut(r + (size_t)kRecordOverhead, payload, (size_t)length);
        size = length;
        readAt.store(r + (size_t)kRecordOverhead + (size_t)length, std::memory_order_release);
        return true;
    }

    // Any thread: how far the producer has written and the consumer has read (byte
    // positions that only grow), to tell when what was written before has been taken.
    size_t writePosition() const noexcept { return writeAt.load(std::memory_order_acquire); }
    size_t readPosition() const noexcept { return readAt.load(std::memory_order_acquire); }

    // Consumer only: nothing is waiting.
    bool isEmpty() const noexcept
    {
        return writeAt.load(std::memory_order_acquire) == readAt.load(std::memory_order_relaxed);
    }

private:
    static constexpr size_t kMask = (size_t)CapacityBytes - 1;

    void copyIn(size_t at, const void* src, size_t n) noexcept
    {
        if (n == 0) return;
        const size_t start = at & kMask, first = juce::jmin(n, (size_t)CapacityBytes - start);
        std::memcpy(storage.data() + start, src, first);
        if (n > first) std::memcpy(storage.data(), static_cast<const juce::uint8*>(src) + first, n - first);
    }
    void copyOut(size_t at, void* dst, size_t n) const noexcept
    {
        if (n == 0) return;
        const size_t start = at & kMask, first = juce::jmin(n, (size_t)CapacityBytes - start);
        std::memcpy(dst, storage.data() + start, first);
        if (n > first) std::memcpy(static_cast<juce::uint8*>(dst) + first, storage.data(), n - first);
    }

    // The producer's two positions first, on their own line, so a push finds them together
    // with the record's start; the consumer's on the next.
    alignas(64) std::atomic<size_t> writeAt{0};
    size_t readAtSeen = 0; // producer only: the consumer's position when last looked at
    alignas(64) std::atomic<size_t> readAt{0};
    alignas(64) std::array<juce::uint8, (size_t)CapacityBytes> storage{};
};

// A record's events, JUCE's own packed form copied whole: `into` holds them afterwards
// (it may grow, so not for the audio thread).
inline void midiBufferFrom(const juce::uint8* payload, int size, juce::MidiBuffer& into)
{
    into.data.clearQuick();
    into.data.addArray(payload, size);
}

// Not for the audio thread: polls until `done` says the other side of a ring has caught
// up; false when timeoutMs passed first.
template <typename Done> bool waitUntil(Done&& done, int timeoutMs)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32)juce::jmax(0, timeoutMs);
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() >= until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Wakes one waiting thread; the signalling side takes no lock on any system, so the audio
// thread may signal. signal() is one atomic read-modify-write of a word and, only while the
// waiter sleeps on it, the standard library's wake of a word (std::atomic::notify_one: a
// futex wake on Linux, __ulock_wake on macOS, WakeByAddressSingle on Windows). Posts that
// come while nobody sleeps fold into one.
//
// The waiter sleeps with std::atomic::wait, which has no time limit. A timed wait asks the
// signal's alarm thread to ring the same word at its end: the alarm and the waiter share a
// mutex, which signal() never touches. The standard semaphores' timed waits are not used:
// some libraries poll for them, sleeping up to half the time already waited between looks,
// or do so once a signal handler has interrupted the wait, and then see a post late and
// return after their time.
class WakeSignal
{
public:
    WakeSignal() : alarm([this] { ringAlarms(); }) {}
    ~WakeSignal()
    {
        {
            const std::lock_guard<std::mutex> l(alarmLock);
            closing = true;
        }
        alarmMoved.notify_one();
        alarm.join();
    }

    // Any thread, the audio thread too: no lock, no allocation.
    void signal() noexcept
    {
        if ((word.fetch_or(kPosted) & kAsleep) != 0) word.notify_one();
    }

    // The one waiting thread: waits for a signal, or until timeoutMs passed (below 0: no
    // limit; 0: does not sleep). True when signalled; false never before timeoutMs.
    bool wait(double timeoutMs)
    {
        if (timeoutMs == 0.0) return (word.exchange(0) & kPosted) != 0;
        const bool timed = timeoutMs > 0.0;
        if (timed)
            arm(Clock::now() + std::chrono::ceil<Clock::duration>(std::chrono::duration<double, std::milli>(
                                   juce::jmin(timeoutMs, kLongestTimedWaitMs))));
        for (;;)
        {
            std::uint32_t idle = 0;
            if (word.compare_exchange_strong(idle, kAsleep)) word.wait(kAsleep);
            const auto seen = word.exchange(0);
            if ((seen & kPosted) != 0)
            {
                if (timed) disarm();
                return true;
            }
            if ((seen & kRang) != 0) return false;
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    // The word: a post waiting, the alarm rang, the waiter sleeps (or is about to).
    static constexpr std::uint32_t kPosted = 1, kRang = 2, kAsleep = 4;
    static constexpr double kLongestTimedWaitMs = 24.0 * 3600.0 * 1000.0;

    void arm(Clock::time_point at)
    {
        {
            const std::lock_guard<std::mutex> l(alarmLock);
            armed = true;
            alarmAt = at;
        }
        alarmMoved.notify_one();
    }
    // After a post ended a timed wait: a ring from it must not end the next wait.
    void disarm()
    {
        const std::lock_guard<std::mutex> l(alarmLock);
        armed = false;
        word.fetch_and(~kRang);
    }
    void ringAlarms()
    {
        juce::Thread::setCurrentThreadName("Trelon wake alarm");
        std::unique_lock<std::mutex> l(alarmLock);
        while (!closing)
        {
            if (!armed)
                alarmMoved.wait(l);
            else if (Clock::now() < alarmAt)
                alarmMoved.wait_until(l, alarmAt);
            else
            {
                armed = false;
                if ((word.fetch_or(kRang) & kAsleep) != 0) word.notify_one();
            }
        }
    }

    alignas(64) std::atomic<std::uint32_t> word{0};
    // alarmLock: armed, alarmAt and closing, between the waiter and the alarm thread (see
    // the lock table in ARCHITECTURE.md); signal() never takes it.
    std::mutex alarmLock;
    std::condition_variable alarmMoved;
    bool armed = false, closing = false;
    Clock::time_point alarmAt{};
    std::thread alarm;
    JUCE_DECLARE_NON_COPYABLE(WakeSignal)
};
