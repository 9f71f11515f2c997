#pragma once
#include "objects/ObjBytes.h"
#include <optional>

// The info section that names an object's controllable parameters: it follows a program's
// layers and an FX chain's effect boxes, in one format. A header word and the entry count,
// then the entries back to back: 2 bytes, the parameter id, the controller and the name's
// length n (16 bits each), then n bytes of name. The count and the name lengths are read by
// their low bytes, as the instrument writes them.
struct InfoSectionLayout
{
    static constexpr int infoHeaderBytes = 4;
    static constexpr int infoCountLowByte = 3;
    static constexpr int infoEntryHeaderBytes = 8;
    static constexpr int infoEntryIdOffset = 2;
    static constexpr int infoEntryControllerOffset = 4;
    static constexpr int infoEntryNameLengthLowByte = 7;
    // A section shorter than this is not stored as a source of virtual parameters; an FX
    // chain's section shorter than infoShortestCleared leaves what the source held.
    static constexpr int infoShortestStored = 20, infoShortestCleared = 10;
    struct InfoEntry
    {
        juce::int64 at; // the entry's first byte
        int nameLength; // its name starts at at + infoEntryHeaderBytes
    };
    struct InfoSection
    {
        int count = 0;  // entries
        int length = 0; // header and entries, in bytes
    };
    // Walks the info section at `start`: onEntry(InfoEntry) for each entry in order, once the
    // entry is known to lie inside the bytes. Nothing when the header or an entry runs past
    // the end of the bytes: the count and name lengths of a damaged record never lead a
    // reader outside it (the entries before the damage have been visited then).
    template <typename F>
    static std::optional<InfoSection> walkInfo(const ObjBytes& bytes, juce::int64 start, F&& onEntry)
    {
        if (start < 0 || start + infoHeaderBytes > bytes.size) return std::nullopt;
        const int count = bytes.u8(start + infoCountLowByte);
        juce::int64 p = start + infoHeaderBytes;
        for (int i = 0; i < count; ++i)
        {
            if (p + infoEntryHeaderBytes > bytes.size) return std::nullopt;
            const InfoEntry entry{p, bytes.u8(p + infoEntryNameLengthLowByte)};
            p += infoEntryHeaderBytes + entry.nameLength;
            if (p > bytes.size) return std::nullopt;
            onEntry(entry);
        }
        return InfoSection{count, (int)(p - start)};
    }
    static std::optional<InfoSection> infoSection(const ObjBytes& bytes, juce::int64 start)
    {
        return walkInfo(bytes, start, [](const InfoEntry&) {});
    }
};
