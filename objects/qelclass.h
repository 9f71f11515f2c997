#pragma once
#include <juce_core/juce_core.h>

// 7-bit packing of 8-bit object data and the block cutter the receivers use. No state:
// every operation may run on any thread.
//
// Seven bytes d0..d6 travel as eight septets: their 56 bits, least significant bit of d0
// first, cut into eight runs of 7 bits. A last group of r bytes travels as r + 1 septets.
struct qelclass
{
    // The septets for `data`: 8 per whole group of 7 bytes, r + 1 for a last group of r.
    static juce::MemoryBlock DATA_PACK(const void* data, size_t size);
    static juce::MemoryBlock DATA_PACK(const juce::MemoryBlock& data)
    {
        return DATA_PACK(data.getData(), data.getSize());
    }
    static size_t packedSize(size_t n) noexcept { return 8 * (n / 7) + (n % 7 != 0 ? n % 7 + 1 : 0); }

    // The bytes carried by a run of septets; a closing F7 is not a septet, and a single
    // septet left over at the end carries nothing. Only the low 7 bits of each septet count.
    static juce::MemoryBlock DATA_UN_PACK(const void* packed, size_t size);
    static juce::MemoryBlock DATA_UN_PACK(juce::MemoryBlock& packed)
    {
        return DATA_UN_PACK(packed.getData(), packed.getSize());
    }

    // `block` without its first `count` bytes; a count at or past the end gives an empty block.
    static juce::MemoryBlock memTrimLeft(int count, juce::MemoryBlock& block);
};
