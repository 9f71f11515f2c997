#pragma once
#include <juce_core/juce_core.h>
#include <utility>
#include <vector>

// The (row, value) pairs on their way to the host, oldest first. Beside each pair: its
// producer had already stored it in the table (a value learned from the instrument), so
// reporting it must not send it back. Any thread; its own lock, held only to copy (see the
// lock table in ARCHITECTURE.md).
class AutoParChangeQueue
{
public:
    void add(int row, int value, bool alreadyStored)
    {
        const juce::ScopedLock sl(lock);
        values.add(value);
        rows.add(row);
        stored.add(alreadyStored);
    }

    // Takes every pair and empties the queue in one step: swapping under the lock means a
    // pair appended while the taken ones are reported waits for the next take.
    void takeAll(juce::Array<int>& rowsOut, juce::Array<int>& valuesOut, juce::Array<bool>& storedOut)
    {
        rowsOut.clearQuick();
        valuesOut.clearQuick();
        storedOut.clearQuick();
        const juce::ScopedLock sl(lock);
        rowsOut.swapWith(rows);
        valuesOut.swapWith(values);
        storedOut.swapWith(stored);
    }

    // A copy of the waiting pairs, the queue unchanged.
    std::vector<std::pair<int, int>> pending() const
    {
        const juce::ScopedLock sl(lock);
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < juce::jmin(rows.size(), values.size()); ++i)
            out.emplace_back(rows[i], values[i]);
        return out;
    }

    void clear()
    {
        const juce::ScopedLock sl(lock);
        rows.clearQuick();
        values.clearQuick();
        stored.clearQuick();
    }

    // Every pair has its row, its value and its flag.
    bool isWhole() const
    {
        const juce::ScopedLock sl(lock);
        return rows.size() == values.size() && rows.size() == stored.size();
    }

private:
    mutable juce::CriticalSection lock; // rows, values and stored (see the lock table in ARCHITECTURE.md)
    juce::Array<int> rows, values;
    juce::Array<bool> stored;
};
