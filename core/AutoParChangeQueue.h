#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <functional>
#include <utility>
#include <vector>
#include "automation/AutoParamTable.h"

// The (row, value) pairs on their way to the host, oldest first. Beside each pair: its
// producer had already stored it in the table (a value learned from the instrument), so
// reporting it must not send it back. Any thread; its own lock, held only to copy (see the
// lock table in ARCHITECTURE.md).
//
// Beside the pairs, a count a row of the reports announced or waiting: the processor's
// timer tells the host every row whose value it does not hold, except a row counted here,
// which the drain reports. A producer that writes the row announces the report before the
// write and appends the pair after it, so the timer never reports a value the drain reports
// too, and the drain never takes a pair before its value is in the table. Atomics, no lock.
class AutoParChangeQueue
{
public:
    // A report of `row` is on its way: counted before the producer writes the row. Any
    // thread, no lock, no allocation.
    void announce(int row) noexcept
    {
        if (!juce::isPositiveAndBelow(row, AutoParamTable::kNumRows)) return;
        queuedReports[(size_t)row].fetch_add(1, std::memory_order_relaxed);
        // The table's cells are relaxed atomics: whoever reads the value the producer writes
        // next finds the count raised (see isQueued).
        std::atomic_thread_fence(std::memory_order_release);
    }

    // Appends a pair announced before its row was written.
    void addAnnounced(int row, int value, bool alreadyStored)
    {
        if (announcedRowWritten) announcedRowWritten(row);
        const juce::ScopedLock sl(lock);
        values.add(value);
        rows.add(row);
        stored.add(alreadyStored);
    }

    // Announces and appends at once: for a producer that writes nothing before, or one on
    // the timer's own thread, where no round of it comes between the write and this.
    void add(int row, int value, bool alreadyStored)
    {
        announce(row);
        addAnnounced(row, value, alreadyStored);
    }

    // A report of the row is announced or waits. Asked after the row's value was read: a
    // value written after its announcement is then seen with the count raised.
    bool isQueued(int row) const noexcept
    {
        if (!juce::isPositiveAndBelow(row, AutoParamTable::kNumRows)) return false;
        std::atomic_thread_fence(std::memory_order_acquire);
        return queuedReports[(size_t)row].load(std::memory_order_relaxed) > 0;
    }

    // Takes every pair and empties the queue in one step: swapping under the lock means a
    // pair appended while the taken ones are reported waits for the next take. The taken
    // pairs are no longer counted: the drain takes and reports them in one turn of the
    // message thread, where the timer runs too.
    void takeAll(juce::Array<int>& rowsOut, juce::Array<int>& valuesOut, juce::Array<bool>& storedOut)
    {
        rowsOut.clearQuick();
        valuesOut.clearQuick();
        storedOut.clearQuick();
        {
            const juce::ScopedLock sl(lock);
            rowsOut.swapWith(rows);
            valuesOut.swapWith(values);
            storedOut.swapWith(stored);
        }
        for (int row : rowsOut)
            uncount(row);
    }

    // Drops every pair unreported, and its count: the timer tells those rows as they stand.
    // A report announced and not yet appended stays counted until it is taken.
    void clear()
    {
        const juce::ScopedLock sl(lock);
        for (int row : rows)
            uncount(row);
        rows.clearQuick();
        values.clearQuick();
        stored.clearQuick();
    }

private:
    // What only the checks read (tests/support/EngineProbe.h).
    friend struct EngineProbe;

    // A copy of the waiting pairs, the queue unchanged.
    std::vector<std::pair<int, int>> pending() const
    {
        const juce::ScopedLock sl(lock);
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < juce::jmin(rows.size(), values.size()); ++i)
            out.emplace_back(rows[i], values[i]);
        return out;
    }

    // Every pair has its row, its value and its flag.
    bool isWhole() const
    {
        const juce::ScopedLock sl(lock);
        return rows.size() == values.size() && rows.size() == stored.size();
    }

    void uncount(int row) noexcept
    {
        if (juce::isPositiveAndBelow(row, AutoParamTable::kNumRows))
            queuedReports[(size_t)row].fetch_sub(1, std::memory_order_relaxed);
    }

    mutable juce::CriticalSection lock; // rows, values and stored (see the lock table in ARCHITECTURE.md)
    juce::Array<int> rows, values;
    juce::Array<bool> stored;
    std::array<std::atomic<int>, AutoParamTable::kNumRows> queuedReports{};
    // Checks only, null otherwise: runs on the producer's thread once an announced row is
    // written, before its pair is appended.
    std::function<void(int row)> announcedRowWritten;
};
