#pragma once
#include <juce_core/juce_core.h>
#include <array>

// A fixed-capacity queue of editor words. Pushing never allocates and holds a spin lock
// only for the copy; when full, the oldest word gives way, so a queue nobody drains
// (no editor open) stays bounded. See the lock table in ARCHITECTURE.md.
template <typename Word, int Capacity> class BoundedWordQueue
{
public:
    void push(Word w) noexcept
    {
        const juce::SpinLock::ScopedLockType sl(lock);
        if (count == Capacity)
        {
            head = (head + 1) % Capacity;
            --count;
        }
        words[(size_t)((head + count) % Capacity)] = w;
        ++count;
    }

    // Copies the words, oldest first, into out and empties the queue.
    void takeAll(juce::Array<Word>& out)
    {
        out.clearQuick();
        out.ensureStorageAllocated(Capacity);
        const juce::SpinLock::ScopedLockType sl(lock);
        for (int i = 0; i < count; ++i)
            out.add(words[(size_t)((head + i) % Capacity)]);
        head = count = 0;
    }

    static constexpr int capacity = Capacity;

private:
    std::array<Word, (size_t)Capacity> words{};
    int head = 0, count = 0;
    juce::SpinLock lock; // words, head and count (see the lock table in ARCHITECTURE.md)
};
