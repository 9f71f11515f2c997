/*
 * Turns a list of items into a library image and back. build sizes the block for every item first,
 * then writes the count and each size and item in order. parse walks an image field by field and
 * checks each size against the bytes left before it copies anything. builtIn returns the library
 * compiled into the plug-in.
 */
#include "library/QelFileLib.h"
#include "TrelonData.h"

namespace QelFileLib
{
constexpr int kGroupBits = 7;
constexpr int kGroups = 5; // the fifth byte carries what is left above bit 28

void writeLength(juce::uint8* dest, juce::int64 value) noexcept
{
    // Values outside 0 to kMaxLength are clamped first. 629 is written as 117, 4, 0, 0, 0 (629 = 4
    // × 128 + 117), and bytes 5 to 9 stay 0.
    value = juce::jlimit<juce::int64>(0, kMaxLength, value);
    std::memset(dest, 0, kLengthBytes);
    for (int g = 0; g < kGroups - 1; ++g)
        dest[g] = (juce::uint8)((value >> (kGroupBits * g)) & 0x7F);
    dest[kGroups - 1] = (juce::uint8)(value >> (kGroupBits * (kGroups - 1)));
}

juce::int64 readLength(const juce::uint8* src) noexcept
{
    juce::int64 value = 0;
    for (int g = 0; g < kGroups; ++g)
        value += (juce::int64)src[g] << (kGroupBits * g);
    return value;
}

juce::MemoryBlock build(const std::vector<juce::MemoryBlock>& items)
{
    // Two items of 3 and 0 bytes give 10 + (10 + 3) + (10 + 0) = 33 bytes.
    size_t total = kLengthBytes;
    for (const auto& item : items)
        total += kLengthBytes + item.getSize();
    juce::MemoryBlock image(total, true);
    auto* out = static_cast<juce::uint8*>(image.getData());
    writeLength(out, (juce::int64)items.size());
    size_t at = kLengthBytes;
    for (const auto& item : items)
    {
        // An empty item keeps its place with a size of 0, so the count always holds.
        writeLength(out + at, (juce::int64)item.getSize());
        at += kLengthBytes;
        if (item.getSize() > 0) std::memcpy(out + at, item.getData(), item.getSize());
        at += item.getSize();
    }
    return image;
}

Parsed parse(const void* data, size_t size)
{
    Parsed parsed;
    const auto* bytes = static_cast<const juce::uint8*>(data);
    const auto end = (juce::int64)size;
    // An image too short for a count, or over the size limit, gives no items and is not whole.
    if (bytes == nullptr || end < kLengthBytes || end > kMaxFileBytes) return parsed;

    const auto count = readLength(bytes);
    // Each item needs at least its size field: room for no more than the bytes can hold.
    parsed.items.reserve((size_t)juce::jmin(count, (end - kLengthBytes) / kLengthBytes, kMaxItems));
    juce::int64 at = kLengthBytes;
    while (end - at >= kLengthBytes && (juce::int64)parsed.items.size() < kMaxItems)
    {
        const auto itemSize = readLength(bytes + at);
        // The first oversized or overrunning item ends the walk, and the items before it are kept.
        if (itemSize > kMaxItemBytes || itemSize > end - at - kLengthBytes) break;
        parsed.items.emplace_back(bytes + at + kLengthBytes, (size_t)itemSize);
        at += kLengthBytes + itemSize;
    }
    // The 33-byte image above ends with at = 33 and two items, so it is whole; one extra trailing
    // byte would make it not whole.
    parsed.whole = at == end && (juce::int64)parsed.items.size() == count;
    return parsed;
}

juce::MemoryBlock builtIn()
{
    int size = 0;
    const auto* data = TrelonData::getNamedResource("arr_factory_library_r5730arrlib", size);
    // A missing or empty resource gives an empty block.
    return data != nullptr && size > 0 ? juce::MemoryBlock(data, (size_t)size) : juce::MemoryBlock();
}
} // namespace QelFileLib
