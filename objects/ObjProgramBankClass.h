#pragma once
#include "objects/ObjStoreBase.h"
#include "objects/InfoSectionLayout.h"
#include <algorithm>

// Where the sections of a ProgramObject lie; its info section's format and walk are
// InfoSectionLayout's.
struct ProgramLayout : InfoSectionLayout
{
    static constexpr int nameBytes = 20; // the name, first in the program
    static constexpr int layerCountOffset = 60;
    // Five switch bits (bit F - 1 edited by field selector F, XpnMessage::kCommonSwitches).
    static constexpr int commonSwitchesOffset = 61;
    // The channel settings the program refresh reads (16-bit values high byte first):
    static constexpr int levelOffset = 80, panOffset = 83; // signed
    // Bit 0 the insert output on; bits 0 to 2 edited by field selectors 1 to 3
    // (XpnMessage::kInsertOutput).
    static constexpr int outputSwitchesOffset = 108;
    static constexpr int insertChainOffset = 109;
    // Bits 0 to 6 an AUX send's level, bit 7 its output on (XpnMessage::kAux1Level, kAux2Level).
    static constexpr int aux1SendOffset = 111, aux2SendOffset = 112;
    static constexpr int aux1ChainOffset = 121, aux2ChainOffset = 133;
    // The common bytes a program's part 0 carries (then the name), the window the refresh reads.
    static constexpr int commonFrom = 25, commonBytes = 133;
    static constexpr int programTypeOffset = 157;
    static constexpr int organProgramType = 'x'; // the type byte of an organ-mode program
    static constexpr int firstLayerOffset = 250;
    static constexpr int layerBytes = 318;
    static constexpr int maxLayers = 32;
    // A program of maxLayers layers keeps its info section here, one byte before the place
    // the layer rule gives.
    static constexpr int fullProgramInfoStart = 10425;

    // The layer count byte, clamped to 0..maxLayers so that no count points before the layers.
    static int layerCount(const ObjBytes& program);
    // S of a program of `layers` layers (clamped like the byte).
    static constexpr int infoStartFor(int layers) noexcept
    {
        const int L = std::clamp(layers, 0, maxLayers);
        return L == maxLayers ? fullProgramInfoStart : firstLayerOffset + layerBytes * L;
    }
    // S: where the info section starts.
    static int infoStart(const ObjBytes& program) { return infoStartFor(layerCount(program)); }

    // V: the first byte after the info section; the end of the program when its info
    // section does not lie whole inside it (no VP section then).
    static int vpsStart(const ObjBytes& program);

    // The VP section at vpsStart: a header word, the entry count (16 bits), then the
    // entries, four bytes each.
    static constexpr int vpsHeaderWordOffset = 0;
    static constexpr int vpsCountOffset = 2;
    static constexpr int vpsEntriesOffset = 4;
    static constexpr int vpsEntryBytes = 4;
    // A VP section of fewer than four entries (shorter than this) is not read.
    static constexpr int vpsShortestRead = vpsEntriesOffset + 4 * vpsEntryBytes;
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
    // A stored program whose type byte is ProgramLayout::organProgramType: an organ-mode program.
    bool isOrganProgram(int id) const
    {
        return bank.recordByte(id, ProgramLayout::programTypeOffset) == ProgramLayout::organProgramType;
    }
};
