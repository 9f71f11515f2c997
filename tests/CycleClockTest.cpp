// The audio thread's cheap time: the counter's rate is measured against the clock, a count
// turns into the clock's time by its age, and a counter no real machine has is not used.
#include <gtest/gtest.h>
#include "core/CycleClock.h"
#include <thread>

namespace
{
constexpr double kPerMs = 3.0e6; // a 3 GHz counter

CycleClock::Pair at(double ms)
{
    return {(juce::uint64)(1.0e9 + ms * kPerMs), ms};
}
} // namespace

TEST(CycleClock, RateComesFromPairsFarEnoughApart)
{
    if (!CycleClock::kAvailable) GTEST_SKIP() << "no cycle counter here";
    CycleClock c(true);
    c.observe(at(1000.0));
    c.observe(at(1000.0 + CycleClock::kCalibrateMs / 2));
    EXPECT_EQ(c.rate(), 0.0) << "too soon to know";
    c.observe(at(1000.0 + CycleClock::kCalibrateMs));
    EXPECT_DOUBLE_EQ(c.rate(), kPerMs);
}

TEST(CycleClock, CountsTurnIntoTheClocksTimeByTheirAge)
{
    if (!CycleClock::kAvailable) GTEST_SKIP() << "no cycle counter here";
    CycleClock c(true);
    c.observe(at(0.0));
    c.observe(at(500.0));
    const auto later = at(2000.0);
    struct Case
    {
        const char* name;
        double countMs, expectedMs;
    };
    const Case cases[] = {
        {"a block 7.5 ms old", 1992.5, 1992.5},
        {"read after the pair (cores disagree): no younger than the pair", 2000.3, 2000.0},
        {"older than any block can be: kept within the limit", -20000.0, 2000.0 - CycleClock::kMaxAgeMs},
    };
    for (const auto& k : cases)
    {
        const auto count = (juce::uint64)(1.0e9 + k.countMs * kPerMs);
        EXPECT_NEAR(c.msOf(count, later), k.expectedMs, 1.0e-6) << k.name;
    }
}

TEST(CycleClock, ACounterThatDoesNotRunIsNeverUsed)
{
    if (!CycleClock::kAvailable) GTEST_SKIP() << "no cycle counter here";
    struct Case
    {
        const char* name;
        double countsPerMs;
    };
    const Case cases[] = {{"stopped", 0.0}, {"far too slow", 10.0}, {"far too fast", 1.0e9}};
    for (const auto& k : cases)
    {
        CycleClock c(true);
        c.observe({1000, 0.0});
        c.observe({1000 + (juce::uint64)(k.countsPerMs * 200.0), 200.0});
        EXPECT_EQ(c.rate(), 0.0) << k.name;
        // Once refused, a later plausible pair does not bring it back.
        c.observe({1000 + (juce::uint64)(kPerMs * 400.0), 400.0});
        EXPECT_EQ(c.rate(), 0.0) << k.name;
        EXPECT_EQ(c.msOf(5, {10, 123.0}), 123.0) << k.name << ": the pair's own time";
    }
}

// A machine whose counter is not steady never has it used.
TEST(CycleClock, AnUnsteadyCounterIsNeverUsed)
{
    CycleClock c(false);
    c.observe(at(0.0));
    c.observe(at(500.0));
    EXPECT_EQ(c.rate(), 0.0);
}

// On this machine: a count read beside the clock comes back as that clock reading.
TEST(CycleClock, AgreesWithTheClockHere)
{
    if (!CycleClock::machineCounterIsSteady()) GTEST_SKIP() << "no steady cycle counter here";
    CycleClock c;
    c.observe(CycleClock::pairNow());
    std::this_thread::sleep_for(std::chrono::milliseconds((int)CycleClock::kCalibrateMs + 20));
    c.observe(CycleClock::pairNow());
    ASSERT_GT(c.rate(), 0.0);
    for (int i = 0; i < 20; ++i)
    {
        const auto stamp = CycleClock::pairNow();
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + i % 5));
        EXPECT_NEAR(c.msOf(stamp.count, CycleClock::pairNow()), stamp.ms, 0.02) << i;
    }
}
