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
          before(new std::atomic<int>[(size_t)count]), toldAtRound(new std::atomic<int>[(size_t)count]),
          restoredAtBlock(new std::atomic<int>[(size_t)count])
    {
        for (int row = 0; row < count; ++row)
        {
            cells[(size_t)row].store(0, std::memory_order_relaxed);
            before[(size_t)row].store(kNone, std::memory_order_relaxed);
            toldAtRound[(size_t)row].store(kNone, std::memory_order_relaxed);
            restoredAtBlock[(size_t)row].store(kNone, std::memory_order_relaxed);
        }
    }

    // Blocks that end after a restore before the guard lets go, told or not: a block begun
    // before the restore and the host's next one may carry what it queued before (the tell
    // may come before either of them); from then on its sets are its own, as in a host that
    // renders at once after opening a project, before the message thread has told it anything.
    static constexpr int kBlocksHeldAfterRestore = 2;
    // Without blocks (a host that stops its audio), a tell stops guarding after this many
    // rounds of the message thread's tells.
    static constexpr int kRoundsHeldAfterTell = 50;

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

    // The plug-in told the host `value`. A row a restore moved stays guarded through the
    // host's first blocks after the restore, which may come after the tell and still carry
    // what the host queued before it; without blocks, for some rounds after the first tell
    // (telling again after a replay never lengthens the guard).
    void told(int row, int value) noexcept
    {
        if (!juce::isPositiveAndBelow(row, count)) return;
        cells[(size_t)row].store(value, std::memory_order_relaxed);
        if (toldAtRound[(size_t)row].load(std::memory_order_relaxed) != kNone) return;
        toldAtRound[(size_t)row].store(stamp(rounds), std::memory_order_relaxed);
    }

    // The host replayed `value` from before the restore and the plug-in dropped it: the host
    // holds it now, so the restored value is told again.
    void heldAgain(int row, int value) noexcept
    {
        if (juce::isPositiveAndBelow(row, count)) cells[(size_t)row].store(value, std::memory_order_relaxed);
    }

    // The audio thread, at the end of each block.
    void blockEnded() noexcept { blocks.fetch_add(1, std::memory_order_relaxed); }
    // The message thread, at each round of its tells.
    void roundEnded() noexcept { rounds.fetch_add(1, std::memory_order_relaxed); }

    // A restore gave the row another value than the host holds. For kBlocksHeldAfterRestore
    // of the host's blocks, and with no blocks until a little after the host is told it (see
    // told), a set carrying what the host held is the host replaying its view from before
    // the restore (edits it queued then), not a new choice.
    void restoredOver(int row) noexcept
    {
        if (!juce::isPositiveAndBelow(row, count)) return;
        before[(size_t)row].store(get(row), std::memory_order_relaxed);
        toldAtRound[(size_t)row].store(kNone, std::memory_order_relaxed);
        restoredAtBlock[(size_t)row].store(stamp(blocks), std::memory_order_relaxed);
    }
    // `value` within lo..hi, as the host sets it: a row held outside its range reaches
    // the host as the range's end and comes back as that end.
    bool isHeldFromBeforeRestore(int row, int value, int lo, int hi) const noexcept
    {
        if (!juce::isPositiveAndBelow(row, count)) return false;
        const int held = before[(size_t)row].load(std::memory_order_relaxed);
        if (held == kNone || juce::jlimit(lo, hi, held) != value) return false;
        // Counters wrap: their distances stay right.
        const auto since = [](int now, int then) { return (int)((unsigned)now - (unsigned)then); };
        // A tell comes after the restore: the blocks since it are never more than since the
        // restore, so these bound the guard whether it came or not.
        if (since(blocks.load(std::memory_order_relaxed),
                  restoredAtBlock[(size_t)row].load(std::memory_order_relaxed)) >= kBlocksHeldAfterRestore)
            return false;
        const int round = toldAtRound[(size_t)row].load(std::memory_order_relaxed);
        return round == kNone || since(rounds.load(std::memory_order_relaxed), round) < kRoundsHeldAfterTell;
    }

private:
    static constexpr int kNone = INT_MIN;
    // A counter's value as a stamp: never the mark of no tell.
    static int stamp(const std::atomic<int>& counter) noexcept
    {
        const int now = counter.load(std::memory_order_relaxed);
        return now == kNone ? now + 1 : now;
    }
    int count;
    std::unique_ptr<std::atomic<int>[]> cells, before, toldAtRound, restoredAtBlock;
    std::atomic<int> blocks{0}, rounds{0};
};
