// The audio thread's record ring: records come out whole and in order wherever they
// wrap around the storage's end, a full ring refuses without touching what it holds, and
// one producer and one consumer on their own threads hand every record over intact.
// The sender's wake: a post is never lost, posts fold into one, a timed wait never ends
// before its time, and posting calls no lock.
#include <gtest/gtest.h>
#include "support/Threaded.h"
#include "support/WaitFor.h"
#include "support/CountingLocks.h"
#include "core/LockFreeRings.h"
#include <csignal>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace
{
struct Head
{
    double at;
    juce::int32 tag;
};
constexpr int kBytes = 256;
using Ring = RecordRing<Head, kBytes>;

std::vector<juce::uint8> payload(int size, int seed)
{
    std::vector<juce::uint8> v((size_t)size);
    for (int i = 0; i < size; ++i)
        v[(size_t)i] = (juce::uint8)(seed * 31 + i);
    return v;
}
} // namespace

THREADED_SUITE(LockFreeRings);
THREADED_SUITE(WakeSignal);

// Every split of a record across the end: inside the head, inside the length, inside the
// payload, and exactly at each boundary.
TEST(LockFreeRings, RecordsWrapAroundTheEndWhole)
{
    std::array<juce::uint8, kBytes> out{};
    for (int lead = 0; lead <= Ring::kRecordOverhead + 8; ++lead)
    {
        SCOPED_TRACE(lead);
        Ring ring;
        // Move both positions to `lead` bytes before the storage's end.
        const int filler = kBytes - Ring::kRecordOverhead - lead;
        const auto first = payload(filler, 1);
        ASSERT_TRUE(ring.push(Head{1.0, 1}, first.data(), filler));
        Head h{};
        int size = -1;
        ASSERT_TRUE(ring.pop(h, out.data(), size));
        ASSERT_EQ(size, filler);

        const auto second = payload(20, lead);
        ASSERT_TRUE(ring.push(Head{2.5, lead}, second.data(), 20));
        ASSERT_TRUE(ring.pop(h, out.data(), size));
        EXPECT_EQ(h.at, 2.5);
        EXPECT_EQ(h.tag, lead);
        ASSERT_EQ(size, 20);
        EXPECT_TRUE(std::equal(second.begin(), second.end(), out.begin()));
        EXPECT_TRUE(ring.isEmpty());
    }
}

TEST(LockFreeRings, AFullRingRefusesAndKeepsWhatItHolds)
{
    Ring ring;
    std::array<juce::uint8, kBytes> out{};
    constexpr int kSize = 90; // two records leave room for a head alone, not a third
    static_assert(3 * (kSize + Ring::kRecordOverhead) > kBytes &&
                  2 * (kSize + Ring::kRecordOverhead) + Ring::kRecordOverhead <= kBytes);
    const auto a = payload(kSize, 1), b = payload(kSize, 2), c = payload(kBytes, 3);
    ASSERT_TRUE(ring.push(Head{1, 1}, a.data(), kSize));
    ASSERT_TRUE(ring.push(Head{2, 2}, b.data(), kSize));
    EXPECT_FALSE(ring.push(Head{3, 3}, a.data(), kSize));  // no room left
    EXPECT_FALSE(ring.push(Head{4, 4}, c.data(), kBytes)); // never fits
    EXPECT_FALSE(ring.push(Head{5, 5}, a.data(), -1));     // no such length
    EXPECT_TRUE(ring.push(Head{6, 6}, nullptr, 0));        // a head alone fits
    Head h{};
    int size = 0;
    ASSERT_TRUE(ring.pop(h, out.data(), size));
    EXPECT_EQ(h.tag, 1);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), out.begin()));
    ASSERT_TRUE(ring.pop(h, out.data(), size));
    EXPECT_EQ(h.tag, 2);
    EXPECT_TRUE(std::equal(b.begin(), b.end(), out.begin()));
    ASSERT_TRUE(ring.pop(h, out.data(), size));
    EXPECT_EQ(h.tag, 6);
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(ring.pop(h, out.data(), size));
    // Room again once the consumer moved on.
    EXPECT_TRUE(ring.push(Head{7, 7}, a.data(), kSize));
}

// One producer and one consumer on their own threads: records of every length come out
// in order with their own bytes; a refused record is offered again, as a caller may.
TEST(LockFreeRings, OneProducerOneConsumerHandOverEveryRecord)
{
    auto ring = std::make_unique<Ring>();
    constexpr int kRecords = 20000;
    std::thread producer(
        [&]
        {
            for (int i = 0; i < kRecords; ++i)
            {
                const int size = (i * 7) % 120;
                const auto bytes = payload(size, i);
                while (!ring->push(Head{(double)i, i}, bytes.data(), size))
                    std::this_thread::yield();
            }
        });
    std::array<juce::uint8, kBytes> out{};
    int next = 0, wrong = 0;
    while (next < kRecords)
    {
        Head h{};
        int size = 0;
        if (!ring->pop(h, out.data(), size))
        {
            std::this_thread::yield();
            continue;
        }
        const auto expected = payload((next * 7) % 120, next);
        if (h.tag != next || h.at != (double)next || size != (int)expected.size() ||
            !std::equal(expected.begin(), expected.end(), out.begin()))
            ++wrong;
        ++next;
    }
    producer.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(ring->isEmpty());
}

namespace
{
using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point from)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - from).count();
}

// Long enough that a wait which should end at once never runs it out.
constexpr double kLongMs = kWaitDeadlineMs;

// A handler that does nothing, so a signal only interrupts what the thread sleeps in.
struct ScopedInterruptions
{
    using Action = struct sigaction;
    static constexpr int kSignal = SIGUSR2;
    Action previous{};
    ScopedInterruptions()
    {
        Action a{};
        a.sa_handler = [](int) {};
        sigemptyset(&a.sa_mask);
        a.sa_flags = 0; // no restart: an interrupted sleep returns early
        sigaction(kSignal, &a, &previous);
    }
    ~ScopedInterruptions() { sigaction(kSignal, &previous, nullptr); }
};
} // namespace

TEST(WakeSignal, PostsWhileNobodySleepsAreKeptAsOne)
{
    WakeSignal wake;
    EXPECT_FALSE(wake.wait(0));
    for (int i = 0; i < 3; ++i)
        wake.signal();
    EXPECT_TRUE(wake.wait(kLongMs)); // kept: no sleep
    EXPECT_FALSE(wake.wait(0));      // the three were one
}

// Whatever the wait before it left behind (a post it took, its alarm, nothing), a timed wait
// with no post returns false, and not before its time.
TEST(WakeSignal, ATimedWaitWithoutAPostEndsNeverBeforeItsTime)
{
    struct Before
    {
        const char* what;
        std::function<void(WakeSignal&)> run;
    };
    const Before befores[] = {
        {"nothing", [](WakeSignal&) {}},
        {"a post a timed wait took",
         [](WakeSignal& w)
         {
             w.signal();
             EXPECT_TRUE(w.wait(kLongMs));
         }},
        {"a timed wait that ran out", [](WakeSignal& w) { EXPECT_FALSE(w.wait(1.0)); }},
        {"a post a look took",
         [](WakeSignal& w)
         {
             w.signal();
             EXPECT_TRUE(w.wait(0));
         }},
    };
    for (const auto& before : befores)
        for (const double limitMs : {0.2, 2.0, 15.0})
        {
            SCOPED_TRACE(std::string(before.what) + ", " + std::to_string(limitMs) + " ms");
            WakeSignal wake;
            before.run(wake);
            const auto t0 = SteadyClock::now();
            EXPECT_FALSE(wake.wait(limitMs));
            EXPECT_GE(msSince(t0), limitMs);
        }
}

// One post at a time, each only once the one before was seen, while the waiter cycles through
// every kind of wait and a signal handler now and then interrupts its sleep: a lost post would
// leave an unlimited wait asleep, and an alarm left over from a wait a post ended would cut a
// later wait short.
TEST(WakeSignal, EveryPostWakesTheWaiterWhateverItsLimit)
{
    const ScopedInterruptions interruptions;
    WakeSignal wake;
    constexpr int kPosts = 3000;
    std::atomic<int> posted{0}, seen{0}, early{0};
    std::atomic<bool> stop{false};
    std::thread waiter(
        [&]
        {
            const double limitsMs[] = {-1.0, 0.0, 0.05, 0.5, 2.0, kLongMs};
            for (int k = 0; !stop.load(); ++k)
            {
                const double limitMs = limitsMs[k % (int)std::size(limitsMs)];
                const auto t0 = SteadyClock::now();
                if (!wake.wait(limitMs) && limitMs > 0.0 && msSince(t0) < limitMs) ++early;
                seen = posted.load();
            }
        });
    bool allSeen = true;
    for (int i = 1; i <= kPosts && allSeen; ++i)
    {
        posted = i;
        wake.signal();
        if (i % 16 == 0) pthread_kill(waiter.native_handle(), ScopedInterruptions::kSignal);
        allSeen = waitFor([&] { return seen.load() >= i; });
    }
    stop = true;
    wake.signal();
    waiter.join();
    EXPECT_TRUE(allSeen) << "post " << posted.load() << " never woke the waiter";
    EXPECT_EQ(early.load(), 0);
}

// The audio thread posts: whether the waiter sleeps (a wake) or not (a note in the word), the
// post calls nothing that could wait for another thread.
TEST(WakeSignal, APostCallsNoLockWhetherTheWaiterSleepsOrNot)
{
    if (!CountingLocks::hooked) GTEST_SKIP() << "this build counts no lock calls";
    // The counter sees a lock taken in the region.
    std::mutex probe;
    CountingLocks::count = 0;
    CountingLocks::counting = true;
    probe.lock();
    CountingLocks::counting = false;
    probe.unlock();
    ASSERT_EQ(CountingLocks::count, 1);

    for (const double limitMs : {-1.0, kLongMs})
    {
        SCOPED_TRACE(limitMs);
        WakeSignal wake;
        std::atomic<int> woken{0};
        std::atomic<bool> stop{false};
        std::thread waiter(
            [&]
            {
                while (!stop.load())
                    if (wake.wait(limitMs)) ++woken;
            });
        constexpr int kPosts = 200;
        long calls = 0;
        bool allWoke = true;
        for (int i = 1; i <= kPosts && allWoke; ++i)
        {
            // Every other post comes twice: the second finds the waiter awake or the post noted.
            CountingLocks::count = 0;
            CountingLocks::counting = true;
            wake.signal();
            if (i % 2 == 0) wake.signal();
            CountingLocks::counting = false;
            calls += CountingLocks::count;
            allWoke = waitFor([&] { return woken.load() >= i; });
        }
        stop = true;
        wake.signal();
        waiter.join();
        EXPECT_TRUE(allWoke);
        EXPECT_EQ(calls, 0);
    }
}
