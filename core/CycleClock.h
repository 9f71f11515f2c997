#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <cmath>
#include <fstream>
#include <string>
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <x86intrin.h>
#define TRELON_CYCLE_COUNTER 1
#else
#define TRELON_CYCLE_COUNTER 0
#endif

// The audio thread's reading of the time. On some machines reading the high-resolution
// clock costs a block more than its other steps together (a virtual machine's clock page,
// the C library and JUCE between, all cold after the host's other work); the processor's
// cycle counter costs a few cycles and touches no memory. Only the sender thread needs
// milliseconds: it reads both clocks side by side, measures the counter's rate against the
// clock, and turns a count into the clock's time by the count's age. Until the rate is
// known, and where there is no counter, the block reads the clock as before.
class CycleClock
{
public:
    static constexpr bool kAvailable = TRELON_CYCLE_COUNTER != 0;

    // Whether this machine's counter runs at one rate whatever the core's speed and sleep
    // state (the kernel's word for it on Linux; every other machine with one does).
    static bool machineCounterIsSteady()
    {
        static const bool steady = []
        {
            if (!kAvailable) return false;
#if JUCE_LINUX
            std::ifstream cpuInfo("/proc/cpuinfo");
            std::string line;
            while (std::getline(cpuInfo, line))
                if (line.rfind("flags", 0) == 0)
                    return line.find(" constant_tsc") != std::string::npos &&
                           line.find(" nonstop_tsc") != std::string::npos;
            return false;
#else
            return true;
#endif
        }();
        return steady;
    }

    // Not for the audio thread (the machine is asked once, by the first).
    explicit CycleClock(bool counterUsable = machineCounterIsSteady()) : unusable(!counterUsable) {}

    // Any thread: the counter now (0 where there is none).
    static juce::uint64 now() noexcept
    {
#if TRELON_CYCLE_COUNTER
        return __rdtsc();
#else
        return 0;
#endif
    }

    // A count and the high-resolution millisecond clock read together.
    struct Pair
    {
        juce::uint64 count = 0;
        double ms = 0.0;
    };
    // Reads a pair; false when the thread was held up between the readings, so the two do
    // not belong together.
    static bool readPair(Pair& out) noexcept
    {
        const auto before = now();
        const double ms = juce::Time::getMillisecondCounterHiRes();
        const auto after = now();
        out = {before + (after - before) / 2, ms};
        return !kAvailable || after - before < kMaxPairCounts;
    }
    // A pair to convert with: a few tries for one read without a hold-up, else the last.
    static Pair pairNow() noexcept
    {
        Pair p;
        for (int i = 0; i < 4 && !readPair(p); ++i)
        {
        }
        return p;
    }

    // One thread (the sender): a pair read since the last call. The first is the anchor;
    // once a pair comes kCalibrateMs or more after it, the rate is the counts between them
    // over the milliseconds between them, measured again each time the span has doubled
    // (more exact each time, and seldom written, since every block reads it). A rate no
    // real counter has means the counter is not used.
    void observe(const Pair& p) noexcept
    {
        if (!kAvailable || unusable) return;
        if (!anchored)
        {
            anchor = p;
            anchored = true;
            return;
        }
        const double spanMs = p.ms - anchor.ms;
        if (spanMs < juce::jmax(kCalibrateMs, 2.0 * measuredOverMs)) return;
        measuredOverMs = spanMs;
        const double rate = (double)(juce::int64)(p.count - anchor.count) / spanMs;
        if (!(rate >= kMinCountsPerMs && rate <= kMaxCountsPerMs))
        {
            unusable = true;
            countsPerMs.store(0.0, std::memory_order_relaxed);
            return;
        }
        countsPerMs.store(rate, std::memory_order_relaxed);
    }

    // Any thread: counts per millisecond, 0 while the counter is not to be used.
    double rate() const noexcept
    {
        return countsPerMs.load(std::memory_order_relaxed);
    }

    // The clock's time when the counter read `count`, from a pair read after it. The age is
    // kept within 0 and kMaxAgeMs, so a counter that disagrees between cores gives a late
    // time, never one far off.
    double msOf(juce::uint64 count, const Pair& later) const noexcept
    {
        const double perMs = rate();
        if (!(perMs > 0.0)) return later.ms;
        const double age = (double)(juce::int64)(later.count - count) / perMs;
        return later.ms - juce::jlimit(0.0, kMaxAgeMs, age);
    }

    static constexpr double kCalibrateMs = 100.0, kMaxAgeMs = 10000.0;
    // 10 MHz to 100 GHz.
    static constexpr double kMinCountsPerMs = 1.0e4, kMaxCountsPerMs = 1.0e8;
    // Two counter readings further apart than this (a few microseconds) were held up.
    static constexpr juce::uint64 kMaxPairCounts = 20000;

private:
    Pair anchor;
    double measuredOverMs = 0.0; // the span the rate was last measured over
    bool anchored = false, unusable;
    std::atomic<double> countsPerMs{0.0};
};
