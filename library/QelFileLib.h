#pragma once
#include <juce_core/juce_core.h>
#include <vector>

// The arrangement library file: an item count, then each item's size and bytes, every
// number a 10-byte seven-bit length. No marker, version or checksum, so the reader checks
// every count and size against the bytes it has before it takes anything.
namespace QelFileLib
{
constexpr int kLengthBytes = 10;
// Largest value a length field can carry.
constexpr juce::int64 kMaxLength = 0x7FFFFFFF;
// Limits of what the reader takes; an arrangement item is 629 bytes.
constexpr juce::int64 kMaxItems = 100000;
constexpr juce::int64 kMaxItemBytes = 1 << 20;
constexpr juce::int64 kMaxFileBytes = 128 << 20;
constexpr const char* kExtension = ".r5730arrlib";

// Writes value (0 to kMaxLength) into dest's 10 bytes.
void writeLength(juce::uint8* dest, juce::int64 value) noexcept;
// The value of the 10 bytes at src, in 64-bit arithmetic, so no field can wrap.
juce::int64 readLength(const juce::uint8* src) noexcept;

// The image of a list of items, in order.
juce::MemoryBlock build(const std::vector<juce::MemoryBlock>& items);

// What an image holds: every whole item in order, up to the first that is not whole (a size
// field or an item running past the end, a size over the limit) or the item limit, past
// the count when whole items follow it. Nothing is read beyond the image.
struct Parsed
{
    std::vector<juce::MemoryBlock> items;
    // The image is exactly a library: its count of items and nothing after the last.
    bool whole = false;
};
Parsed parse(const void* data, size_t size);
inline Parsed parse(const juce::MemoryBlock& block)
{
    return parse(block.getData(), block.getSize());
}

// The library compiled into the plug-in.
juce::MemoryBlock builtIn();
} // namespace QelFileLib
