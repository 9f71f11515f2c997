/*
 * Guards one edit buffer with a lock. The setters copy the new bytes before locking and only swap
 * them in under it. The readers copy or slice the buffer while holding the lock.
 */
#include "objects/EditDataClass.h"

void EditDataClass::setData(const juce::MemoryBlock& newData)
{
    juce::MemoryBlock copy(newData); // allocate outside the lock
    const juce::ScopedLock sl(lock);
    block.swapWith(copy);
}

void EditDataClass::setData(const void* data, size_t size)
{
    juce::MemoryBlock copy(data, size);
    const juce::ScopedLock sl(lock);
    block.swapWith(copy);
}

juce::MemoryBlock EditDataClass::getData() const
{
    const juce::ScopedLock sl(lock);
    return block;
}

juce::MemoryBlock EditDataClass::GetChunk(int offset, int size) const
{
    const juce::ScopedLock sl(lock);
    if (block.getSize() == 0 || size < 1 || offset < 0) return {};
    juce::MemoryBlock out((size_t)size, true);
    // For example, a 12-byte buffer read at offset 10 with size 8 copies 2 bytes and leaves 6
    // zeros; an offset at or past the end copies nothing.
    const auto have = (juce::int64)block.getSize() - offset;
    if (have > 0)
        out.copyFrom(static_cast<const char*>(block.getData()) + offset, 0,
                     (size_t)juce::jmin<juce::int64>(have, size));
    return out;
}
