/*
 * Builds byte images of program banks and the program payloads stored in them, so tests can feed
 * known bytes to the bank reader. An image is a bank opening tag, then slots 1 to 8192 in order,
 * then a bank closing tag. Each slot wraps its payload in 10-byte tags and repeats its four-digit
 * id at both ends, using the tag set that BankTags gives for the bank type. Payloads are assembled
 * by appending big-endian words and bytes: a blank-padded name, layer bytes, an info section and a
 * VPSection.
 */
#pragma once
#include <juce_core/juce_core.h>
#include <cstring>
#include <map>
#include "objects/DataMBHolderClass.h"
#include "objects/ObjProgramBankClass.h"

// Builds bank images and object payloads for tests.
namespace BankImages
{
inline void putTag(juce::MemoryOutputStream& out, const char* tag)
{
    // Exactly 10 bytes are copied, so each tag string must hold at least 10.
    out.write(tag, 10);
}
inline void putId(juce::MemoryOutputStream& out, int id)
{
    // Ids are zero-padded to four digits, so 7 becomes "0007".
    const auto digits = juce::String(id).paddedLeft('0', 4);
    out.write(digits.toRawUTF8(), 4);
}

// One slot: outer and inner opening tags around the id, payload, closing tags, id.
inline void putSlot(juce::MemoryOutputStream& out, const BankTags& t, int id,
                    const juce::MemoryBlock& payload)
{
    putTag(out, t.outerOpen);
    putId(out, id);
    putTag(out, t.innerOpen);
    if (!payload.isEmpty()) out.write(payload.getData(), payload.getSize());
    putTag(out, t.innerClose);
    putTag(out, t.outerClose);
    putId(out, id);
}

// A whole image of `type` with every slot 1..8192, `records` filling some of them.
inline juce::MemoryBlock image(int type, const std::map<int, juce::MemoryBlock>& records)
{
    const auto& t = *BankTags::forType(type);
    // Reserves 10 bytes each for the bank opening and closing tags, plus 48 per slot: four 10-byte
    // tags and two 4-digit ids. Record bytes are added on top.
    size_t total = 20 + 8192 * 48;
    for (const auto& r : records)
        total += r.second.getSize();
    juce::MemoryOutputStream out(total);
    out.write(t.bankOpen, 10);
    for (int id = 1; id <= 8192; ++id)
    {
        const auto digits = juce::String(id).paddedLeft('0', 4);
        out.write(t.outerOpen, 10);
        out.write(digits.toRawUTF8(), 4);
        out.write(t.innerOpen, 10);
        // A slot with no record, or an empty one, has its inner tags back to back.
        if (const auto it = records.find(id); it != records.end() && !it->second.isEmpty())
            out.write(it->second.getData(), it->second.getSize());
        out.write(t.innerClose, 10);
        out.write(t.outerClose, 10);
        out.write(digits.toRawUTF8(), 4);
    }
    out.write(t.bankClose, 10);
    return out.getMemoryBlock();
}

inline void put16(juce::MemoryBlock& b, size_t pos, int v)
{
    // Writing past the end first grows the block with zeroed bytes, which lets append16 and
    // append8 write at the current size.
    if (b.getSize() < pos + 2) b.setSize(pos + 2, true);
    // High byte first, so 0x0102 is stored as 0x01 then 0x02.
    b[(int)pos] = (char)((v >> 8) & 0xFF);
    b[(int)pos + 1] = (char)(v & 0xFF);
}
inline void put8(juce::MemoryBlock& b, size_t pos, int v)
{
    if (b.getSize() < pos + 1) b.setSize(pos + 1, true);
    b[(int)pos] = (char)(v & 0xFF);
}
inline void append16(juce::MemoryBlock& b, int v)
{
    put16(b, b.getSize(), v);
}
inline void append8(juce::MemoryBlock& b, int v)
{
    put8(b, b.getSize(), v);
}

// A payload that begins with a blank-padded 20-byte name, `size` bytes long.
inline juce::MemoryBlock named(const juce::String& name, size_t size, juce::uint8 fill = 0x11)
{
    juce::MemoryBlock b(size);
    if (size > 0) b.fillWith(fill);
    // Short names are padded with blanks and long ones are cut, so "Pad" becomes "Pad" followed by
    // 17 blanks.
    const auto padded = name.paddedRight(' ', 20).substring(0, 20);
    for (int i = 0; i < 20 && i < (int)size; ++i)
        b[i] = (char)padded[i];
    return b;
}

struct InfoEntry
{
    int id, controller;
    juce::String name;
    int formatByte = -1;
};

inline void appendInfo(juce::MemoryBlock& b, const std::vector<InfoEntry>& entries)
{
    // Each entry is a zero word, then id, controller and length words. The length k also counts
    // the format byte when there is one.
    append16(b, 0x0102);
    append16(b, (int)entries.size());
    for (const auto& e : entries)
    {
        const int k = e.name.length() + (e.formatByte >= 0 ? 1 : 0);
        append16(b, 0);
        append16(b, e.id);
        append16(b, e.controller);
        append16(b, k);
        if (e.formatByte >= 0) append8(b, e.formatByte);
        b.append(e.name.toRawUTF8(), (size_t)e.name.length());
    }
}

struct VpEntry
{
    int subSystem, id, value, controller;
};

inline void appendVps(juce::MemoryBlock& b, const std::vector<VpEntry>& entries)
{
    // The VPSection is the word 3, then the entry count, then four single bytes per entry.
    append16(b, 3);
    append16(b, (int)entries.size());
    for (const auto& e : entries)
    {
        append8(b, e.subSystem);
        append8(b, e.id);
        append8(b, e.value);
        append8(b, e.controller);
    }
}

// A program with `layers` layers (the 32-layer section one byte early), its info
// section and its VPSection.
inline juce::MemoryBlock program(const juce::String& name, int layers, int category,
                                 const std::vector<InfoEntry>& info, const std::vector<VpEntry>& vps)
{
    // The named body runs up to the info start for this layer count, so appendInfo and appendVps
    // place their sections there.
    const auto layerEnd = (size_t)ProgramLayout::infoStartFor(layers);
    auto b = named(name, layerEnd);
    put8(b, 20, 'R');
    put8(b, 30, category);
    put8(b, ProgramLayout::layerCountOffset, layers);
    appendInfo(b, info);
    appendVps(b, vps);
    return b;
}
} // namespace BankImages

namespace BankImages
{
// Byte equality that also holds for two empty blocks.
inline bool same(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    // memcmp is skipped for size 0, because an empty block's data pointer may be null.
    return a.getSize() == b.getSize() &&
           (a.getSize() == 0 || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}
} // namespace BankImages
