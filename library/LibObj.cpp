/*
 * Keeps a library item as one byte block: a fixed header with the name at its start, then the
 * preset chunk. make builds the block and writeName fills the name field, which rename rewrites in
 * place. NAME, get_DATA and rename each check the block's size before touching it.
 */
#include "library/LibObj.h"

namespace
{
// The bytes a name shows; the others (zero padding included) are skipped.
constexpr juce::uint8 kFirstShown = 14, kLastShown = 127;
} // namespace

void LibObj::writeName(juce::uint8* dest, const juce::String& name)
{
    // Zeroing first leaves every byte after the name's end as padding, which NAME then skips.
    std::memset(dest, 0, kNameBytes);
    auto p = name.getCharPointer();
    // Each character keeps only its low 8 bits, so U+0141 is stored as 0x41.
    for (int i = 0; i < kNameBytes && !p.isEmpty(); ++i)
        dest[i] = (juce::uint8)(p.getAndAdvance() & 0xFF);
}

LibObj LibObj::make(const juce::String& name, const juce::MemoryBlock& chunk)
{
    // The header starts zeroed, so its 44 bytes after the name field stay zero.
    juce::MemoryBlock bytes(kHeaderBytes, true);
    writeName(static_cast<juce::uint8*>(bytes.getData()), name);
    bytes.append(chunk.getData(), chunk.getSize());
    return LibObj(std::move(bytes));
}

juce::String LibObj::NAME() const
{
    if (data_.getSize() < (size_t)kHeaderBytes) return {};
    const auto* p = static_cast<const juce::uint8*>(data_.getData());
    juce::String name;
    for (int i = 0; i < kNameBytes; ++i)
        if (p[i] >= kFirstShown && p[i] <= kLastShown)
            name += juce::String::charToString((juce::juce_wchar)p[i]);
    return name.trimEnd();
}

juce::MemoryBlock LibObj::get_DATA() const
{
    // A block of exactly 300 bytes also gives an empty chunk, because nothing follows the header.
    if (data_.getSize() <= (size_t)kHeaderBytes) return {};
    return juce::MemoryBlock(static_cast<const char*>(data_.getData()) + kHeaderBytes,
                             data_.getSize() - kHeaderBytes);
}

bool LibObj::rename(const juce::String& name)
{
    if (data_.getSize() < (size_t)kHeaderBytes) return false;
    writeName(static_cast<juce::uint8*>(data_.getData()), name);
    return true;
}
