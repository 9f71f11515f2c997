#pragma once
#include <juce_core/juce_core.h>
#include <map>
#include <vector>
#include "objects/DataMBHolderClass.h"

// Builds bank images and object payloads for tests.
namespace BankImages
{
// The bytes of a block, for comparing blocks that may be empty (comparing two empty
// MemoryBlocks hands null pointers to memcmp, which the sanitized build stops on).
inline std::vector<juce::uint8> bytes(const juce::MemoryBlock& b)
{
    const auto* p = static_cast<const juce::uint8*>(b.getData());
    return std::vector<juce::uint8>(p, p + b.getSize());
}

inline void putTag(juce::MemoryBlock& out, const char* tag)
{
    out.append(tag, 10);
}
inline void putId(juce::MemoryBlock& out, int id)
{
    const auto digits = juce::String(id).paddedLeft('0', 4);
    out.append(digits.toRawUTF8(), 4);
}

// One slot: outer and inner opening tags around the id, payload, closing tags, id.
inline void putSlot(juce::MemoryBlock& out, const BankTags& t, int id, const juce::MemoryBlock& payload)
{
    putTag(out, t.outerOpen);
    putId(out, id);
    putTag(out, t.innerOpen);
    out.append(payload.getData(), payload.getSize());
    putTag(out, t.innerClose);
    putTag(out, t.outerClose);
    putId(out, id);
}

// A whole image of `type` with every slot 1..8192, `records` filling some of them.
inline juce::MemoryBlock image(int type, const std::map<int, juce::MemoryBlock>& records)
{
    const auto& t = *BankTags::forType(type);
    // Slots are built one by one and streamed, so the image grows geometrically rather
    // than by one reallocation per tag (slow under the sanitizers).
    juce::MemoryOutputStream out;
    out.write(t.bankOpen, 10);
    for (int id = 1; id <= 8192; ++id)
    {
        const auto it = records.find(id);
        juce::MemoryBlock slot;
        putSlot(slot, t, id, it != records.end() ? it->second : juce::MemoryBlock());
        out.write(slot.getData(), slot.getSize());
    }
    out.write(t.bankClose, 10);
    return out.getMemoryBlock();
}

inline void put16(juce::MemoryBlock& b, size_t pos, int v)
{
    if (b.getSize() < pos + 2) b.setSize(pos + 2, true);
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
    const size_t layerEnd = layers == 32 ? 10425 : (size_t)(250 + 318 * juce::jmax(0, layers));
    auto b = named(name, layerEnd);
    put8(b, 20, 'R');
    put8(b, 30, category);
    put8(b, 60, layers);
    appendInfo(b, info);
    appendVps(b, vps);
    return b;
}
} // namespace BankImages
