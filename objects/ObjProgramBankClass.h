#pragma once
#include "objects/ObjStoreBase.h"
#include "objects/ObjBytes.h"
#include <optional>

// Where the sections of a ProgramObject lie.
struct ProgramLayout
{
    static constexpr int layerCountOffset = 60;
    static constexpr int programTypeOffset = 157;
    static constexpr int firstLayerOffset = 250;
    static constexpr int layerBytes = 318;
    static constexpr int maxLayers = 32;
    // A program of maxLayers layers keeps its info section here, one byte before the place
    // the layer rule gives.
    static constexpr int fullProgramInfoStart = 10425;

    // The layer count byte, clamped to 0..maxLayers so that no count points before the layers.
    static int layerCount(const ObjBytes& program);
    // S: where the info section starts.
    static int infoStart(const ObjBytes& program);

    // The info section (an FX chain's has the same format): a header word and the entry
    // count, then the entries back to back: 2 bytes, the parameter id, the controller and
    // the name's length n (16 bits each), then n bytes of name. The count and the name
    // lengths are read by their low bytes, as the instrument writes them.
    static constexpr int infoHeaderBytes = 4;
    static constexpr int infoCountLowByte = 3;
    static constexpr int infoEntryHeaderBytes = 8;
    static constexpr int infoEntryIdOffset = 2;
    static constexpr int infoEntryControllerOffset = 4;
    static constexpr int infoEntryNameLengthLowByte = 7;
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
    // V: the first byte after the info section; the end of the program when its info
    // section does not lie whole inside it (no VP section then).
    static int vpsStart(const ObjBytes& program);

    // The VP section at vpsStart: a header word, the entry count (16 bits), then the
    // entries, four bytes each.
    static constexpr int vpsHeaderWordOffset = 0;
    static constexpr int vpsCountOffset = 2;
    static constexpr int vpsEntriesOffset = 4;
    static constexpr int vpsEntryBytes = 4;
    // The bytes of an entry.
    enum VpsEntryByte
    {
        vpsSubSystem = 0,
        vpsParameterId,
        vpsValue,
        vpsController
    };
    // Where a byte of an entry lies, counted from the section's start.
    static constexpr juce::int64 vpsEntryByte(int entry, VpsEntryByte byte) noexcept
    {
        return vpsEntriesOffset + (juce::int64)vpsEntryBytes * entry + byte;
    }
};

// The program store.
class ObjProgramBankClass : public ObjStoreBase
{
public:
    ObjProgramBankClass() : ObjStoreBase(kObjProgram) {}
    ~ObjProgramBankClass() override = default;

    juce::String GETNAME(int id, int = 0) const;
    int OF_VPS(int id, int = 0) const;
    // Byte 157 of a stored program is "x": an organ-mode program.
    bool isOrganProgram(int id) const { return bank.recordByte(id, ProgramLayout::programTypeOffset) == 'x'; }
};
