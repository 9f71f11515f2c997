#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <climits>
#include <memory>

// The value each row last had in the host's eyes: what the host set, or what the plug-in
// told it. A row whose table value differs from it was changed by the plug-in itself (a
// program load, an arrangement, a set the plug-in did not take) and must be told.
// Fixed size, atomic cells a row: the host's threads, the audio thread among them,
// write without a lock; the message thread compares.
class HostValues
{
public:
    explicit HostValues(int rows)
        : count(juce::jmax(0, rows)), cells(new std::atomic<int>[(size_t)count]),
          before(new std::atomic<int>[(size_t)count])
    {
        for (int row = 0; row < count; ++row)
        {
            cells[(size_t)row].store(0, std::memory_order_relaxed);
            before[(size_t)row].store(kNone, std::memory_order_relaxed);
        }
    }

    int size() const noexcept { return count; }
    int get(int row) const noexcept
    {
        return juce::isPositiveAndBelow(row, count) ? cells[(size_t)row].load(std::memory_order_relaxed) : 0;
    }
    // The host holds `value` now: whatever it held before a restore is past.
    void set(int row, int value) noexcept
    {
        if (!juce::isPositiveAndBelow(row, count)) return;
        cells[(size_t)row].store(value, std::memory_order_relaxed);
        before[(size_t)row].store(kNone, std::memory_order_relaxed);
    }

    // A restore gave the row another value than the host holds. Until the host is told
    // it, a set carrying what the host held is the host replaying its view from before
    // the restore (edits it queued then), not a new choice.
    void restoredOver(int row) noexcept
    {
        if (juce::isPositiveAndBelow(row, count))
            before[(size_t)row].store(get(row), std::memory_order_relaxed);
    }
    // `value` within lo..hi, as the host sets it: a row held outside its range reaches
    // the host as the range's end and comes back as that end.
    bool isHeldFromBeforeRestore(int row, int value, int lo, int hi) const noexcept
    {
        if (!juce::isPositiveAndBelow(row, count)) return false;
        const int held = before[(size_t)row].load(std::memory_order_relaxed);
        return held != kNone && juce::jlimit(lo, hi, held) == value;
    }

private:
    static constexpr int kNone = INT_MIN;
    int count;
    std::unique_ptr<std::atomic<int>[]> cells, before;
};
