#pragma once
#include <juce_core/juce_core.h>
#include <cstdint>

// Guarded readers for object data: a position outside the data reads as 0, so a
// walk over outside input never leaves its buffer.
struct ObjBytes
{
    const juce::uint8* data = nullptr;
    juce::int64 size = 0;

    ObjBytes() = default;
    ObjBytes(const void* d, size_t n) : data(static_cast<const juce::uint8*>(d)), size((juce::int64)n) {}
    explicit ObjBytes(const juce::MemoryBlock& b) : ObjBytes(b.getData(), b.getSize()) {}

    bool has(juce::int64 pos) const { return pos >= 0 && pos < size; }
    int u8(juce::int64 pos) const { return has(pos) ? data[pos] : 0; }
    int s8(juce::int64 pos) const { return (int)(juce::int8)u8(pos); }
    int u16(juce::int64 pos) const { return (u8(pos) << 8) | u8(pos + 1); }
    int s16(juce::int64 pos) const { return (int)(juce::int16)(juce::uint16)u16(pos); }
    juce::int64 u32(juce::int64 pos) const
    {
        return ((juce::int64)u8(pos) << 24) | (u8(pos + 1) << 16) | (u8(pos + 2) << 8) | u8(pos + 3);
    }
};
