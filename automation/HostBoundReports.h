#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <memory>
#include "core/LockFreeRings.h"

// Reports of rows on their way to the host through its audio blocks.
//
// In a Linux VST3 host JUCE runs its message loop on a thread of the plug-in's own until the
// host attaches its run loop through an editor, and again once the last editor has closed. A
// report made there would call the host from a thread it does not own. The message thread
// leaves such a report here instead; the audio block hands it to JUCE's wrapper, which gives
// it to the host among that block's output parameter changes. A block carries one value a
// row, so a row reported twice waits for the next block with everything after it: the host
// learns each change once and in order. A block carries kReportsABlock at the most, so a
// restore's thousands of rows cost the audio thread a bounded share of each block.
//
// Threads. add: the message thread, the one producer. take: whoever holds the taker's token,
// the audio thread at the end of a block (it never waits: a busy token leaves the reports for
// the next block) or the message thread once it is the host's again. supersede: the thread of
// a host's set, any thread. The counts a row and the reports refused are atomics any thread
// reads. No lock, no allocation after construction.
class HostBoundReports
{
public:
    struct Report
    {
        int row = -1;
        int value = 0;
        // The timer telling the host a value the plug-in holds (a restore's among them), as
        // against a change made since.
        bool tell = false;
        juce::uint32 era = 0;
        // The row's count of reports at this one: a host's set supersedes those up to it.
        juce::uint32 seq = 0;
    };

    explicit HostBoundReports(int rows)
        : count(juce::jmax(0, rows)), waiting(new std::atomic<int>[(size_t)count]),
          refused(new std::atomic<bool>[(size_t)count]), added(new std::atomic<juce::uint32>[(size_t)count]),
          superseded(new std::atomic<juce::uint32>[(size_t)count]), lastTake(new juce::uint32[(size_t)count])
    {
        for (int row = 0; row < count; ++row)
        {
            waiting[(size_t)row].store(0, std::memory_order_relaxed);
            refused[(size_t)row].store(false, std::memory_order_relaxed);
            added[(size_t)row].store(0, std::memory_order_relaxed);
            superseded[(size_t)row].store(0, std::memory_order_relaxed);
            lastTake[(size_t)row] = 0;
        }
    }

    // Leaves a report for the host's next block; false when the ring is full, and the row is
    // then marked for the timer to tell (takeRefused).
    bool add(Report report) noexcept
    {
        if (!juce::isPositiveAndBelow(report.row, count)) return false;
        report.era = era.load(std::memory_order_relaxed);
        report.seq = added[(size_t)report.row].fetch_add(1, std::memory_order_relaxed) + 1;
        waiting[(size_t)report.row].fetch_add(1, std::memory_order_relaxed);
        total.fetch_add(1, std::memory_order_relaxed);
        if (ring.push(report)) return true;
        uncount(report.row);
        refused[(size_t)report.row].store(true, std::memory_order_relaxed);
        return false;
    }

    // A report of the row waits for a block: the host is not yet told it.
    bool isWaiting(int row) const noexcept
    {
        return juce::isPositiveAndBelow(row, count) &&
               waiting[(size_t)row].load(std::memory_order_acquire) > 0;
    }
    bool any() const noexcept { return total.load(std::memory_order_acquire) > 0; }

    // The row had a report refused since the last call: the host may not hold what it was
    // to be told.
    bool takeRefused(int row) noexcept
    {
        return juce::isPositiveAndBelow(row, count) &&
               refused[(size_t)row].exchange(false, std::memory_order_relaxed);
    }

    // A restore is final: reports waiting from before it are dropped as they come up.
    void dropWaiting() noexcept { era.fetch_add(1, std::memory_order_relaxed); }

    // The host set the row and the plug-in took it (any thread, the audio thread among
    // them): the row's reports made before are older than what the host holds, and are
    // dropped as they come up. Reports made after it are told as ever.
    void supersede(int row) noexcept
    {
        if (juce::isPositiveAndBelow(row, count))
            superseded[(size_t)row].store(added[(size_t)row].load(std::memory_order_relaxed),
                                          std::memory_order_relaxed);
    }

    // Hands the waiting reports to `tell`, oldest first: for a block (`forBlock`) up to the
    // first row already handed over in this take (a block's one value a row) and
    // kReportsABlock at the most, else all. False, and nothing taken, when another thread is
    // taking. A report is uncounted after `tell` returns, so the row reads as waiting until
    // the host holds it.
    template <typename Tell> bool take(bool forBlock, Tell&& tell) noexcept
    {
        if (taking.test_and_set(std::memory_order_acquire)) return false;
        ++takes;
        int told = 0;
        Report report;
        while (ring.peek(report))
        {
            const bool stale = report.era != era.load(std::memory_order_relaxed) || isSuperseded(report);
            if (!stale && forBlock && (lastTake[(size_t)report.row] == takes || told == kReportsABlock))
                break;
            ring.pop(report);
            if (!stale)
            {
                lastTake[(size_t)report.row] = takes;
                tell(report);
                ++told;
            }
            uncount(report.row);
        }
        taking.clear(std::memory_order_release);
        return true;
    }

    // Reports a ring holds at the most: every row several times over.
    static constexpr int kCapacity = 8192;
    // Reports one block carries at the most.
    static constexpr int kReportsABlock = 512;

private:
    bool isSuperseded(const Report& report) const noexcept
    {
        // Counts wrap: their distance stays right.
        const auto last = superseded[(size_t)report.row].load(std::memory_order_relaxed);
        return (juce::int32)(report.seq - last) <= 0;
    }
    void uncount(int row) noexcept
    {
        waiting[(size_t)row].fetch_sub(1, std::memory_order_release);
        total.fetch_sub(1, std::memory_order_release);
    }

    int count;
    BoundedMpscRing<Report, kCapacity> ring;
    std::unique_ptr<std::atomic<int>[]> waiting;
    std::unique_ptr<std::atomic<bool>[]> refused;
    // A row's reports so far, and the count at the host's last set the plug-in took.
    std::unique_ptr<std::atomic<juce::uint32>[]> added, superseded;
    // The taker's own: the take in which each row was last handed over.
    std::unique_ptr<juce::uint32[]> lastTake;
    juce::uint32 takes = 0;
    std::atomic<int> total{0};
    std::atomic<juce::uint32> era{0};
    std::atomic_flag taking = ATOMIC_FLAG_INIT;
};
