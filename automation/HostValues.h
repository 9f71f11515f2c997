#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <memory>

// The value each row last had in the host's eyes: what the host set, or what the plug-in
// told it. A row whose table value differs from it was changed by the plug-in itself (a
// program load, an arrangement, a set the plug-in did not take) and must be told.
// Fixed size, one atomic cell a row: the host's threads, the audio thread among them,
// write without a lock; the message thread compares.
class HostValues
{
public:
    explicit HostValues(int rows) : count(juce::jmax(0, rows)), cells(new std::atomic<int>[(size_t)count]) {}

    int size() const noexcept { return count; }
    int get(int row) const noexcept
    {
        return juce::isPositiveAndBelow(row, count) ? cells[(size_t)row].load(std::memory_order_relaxed) : 0;
    }
    void set(int row, int value) noexcept
    {
        if (juce::isPositiveAndBelow(row, count)) cells[(size_t)row].store(value, std::memory_order_relaxed);
    }

private:
    int count;
    std::unique_ptr<std::atomic<int>[]> cells;
};
