#pragma once
#include <juce_core/juce_core.h>

// One edit buffer. Its lock makes every replacement and copy whole, so a reader on
// another thread sees either the old bytes or the new ones.
class EditDataClass
{
public:
    EditDataClass() = default;

    void setData(const juce::MemoryBlock& block);
    void setData(const void* data, size_t size);
    juce::MemoryBlock getData() const;

    // A copy of `size` bytes from `offset`; bytes past the end of the buffer read as
    // zero, and an empty buffer, a negative offset or a size below 1 give an empty block.
    juce::MemoryBlock GetChunk(int offset, int size) const;

    // Runs f(const MemoryBlock&) with the buffer held still.
    template <typename F> auto withData(F&& f) const
    {
        const juce::ScopedLock sl(lock);
        return f(static_cast<const juce::MemoryBlock&>(block));
    }
    // Runs f(MemoryBlock&) with the buffer held still, for changes made in place.
    template <typename F> auto modify(F&& f)
    {
        const juce::ScopedLock sl(lock);
        return f(block);
    }

private:
    mutable juce::CriticalSection lock; // see the lock table in ARCHITECTURE.md
    juce::MemoryBlock block;
};
