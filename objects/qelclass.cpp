/*
 * Converts between 8-bit object data and the 7-bit septets laid out in qelclass.h, and cuts
 * leading bytes off received blocks. Packing and unpacking reverse each other for any size: 10
 * bytes pack to 12 septets (8 for the whole group, 4 for the 3-byte tail), and those 12 unpack to
 * 7 + 3 bytes.
 */
#include "objects/qelclass.h"
#include "objects/SysexMessage.h"

juce::MemoryBlock qelclass::DATA_PACK(const void* data, size_t size)
{
    const auto* d = static_cast<const juce::uint8*>(data);
    juce::MemoryBlock out(packedSize(size), false);
    auto* s = static_cast<juce::uint8*>(out.getData());
    size_t w = 0;
    for (size_t at = 0; at < size; at += 7)
    {
        const size_t r = juce::jmin<size_t>(7, size - at);
        juce::uint64 bits = 0;
        // The group's bytes become one little-endian integer of up to 56 bits; a 3-byte tail gives
        // 24 bits, sent as four septets.
        for (size_t i = 0; i < r; ++i)
            bits |= (juce::uint64)d[at + i] << (8 * i);
        for (size_t i = 0; i <= r && i < 8; ++i)
            s[w++] = (juce::uint8)((bits >> (7 * i)) & 0x7F);
    }
    jassert(w == out.getSize());
    return out;
}

juce::MemoryBlock qelclass::DATA_UN_PACK(const void* packed, size_t size)
{
    const auto* s = static_cast<const juce::uint8*>(packed);
    size_t n = size;
    // The closing end byte is not data, so it is dropped before the size is worked out.
    if (n > 0 && s[n - 1] == SysexMessage::kEnd) --n;
    juce::MemoryBlock out;
    if (n < 2) return out;
    // 12 septets make 7 * 1 + (4 - 1) = 10 bytes; a lone septet left at the end adds none.
    out.setSize(7 * (n / 8) + (n % 8 >= 2 ? n % 8 - 1 : 0), false);
    auto* d = static_cast<juce::uint8*>(out.getData());
    size_t w = 0;
    for (size_t at = 0; at < n; at += 8)
    {
        const size_t r = juce::jmin<size_t>(8, n - at);
        if (r < 2) break;
        juce::uint64 bits = 0;
        for (size_t i = 0; i < r; ++i)
            bits |= (juce::uint64)(s[at + i] & 0x7F) << (7 * i);
        for (size_t i = 0; i + 1 < r; ++i)
            d[w++] = (juce::uint8)(bits >> (8 * i));
    }
    jassert(w == out.getSize());
    return out;
}

juce::MemoryBlock qelclass::memTrimLeft(int count, juce::MemoryBlock& block)
{
    const auto size = block.getSize();
    // A negative count is treated as 0, which returns the whole block.
    const size_t from = count <= 0 ? 0 : (size_t)count;
    if (from >= size) return {};
    return juce::MemoryBlock(static_cast<const char*>(block.getData()) + from, size - from);
}
