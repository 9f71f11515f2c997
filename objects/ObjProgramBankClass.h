#pragma once
#include "objects/ObjStoreBase.h"
#include "objects/ObjBytes.h"

// Where the sections of a ProgramObject lie.
struct ProgramLayout
{
    static constexpr int layerCountOffset = 60;
    static constexpr int programTypeOffset = 157;
    static constexpr int firstLayerOffset = 250;
    static constexpr int layerBytes = 318;

    // The layer count byte, clamped to 0..32 so that no count points before the layers.
    static int layerCount(const ObjBytes& program);
    // S: where the info section starts.
    static int infoStart(const ObjBytes& program);
    // The length of the info section that starts at `start` (4 + its entries).
    static int sectionLength(const ObjBytes& bytes, juce::int64 start);
    // V: the first byte after the info section.
    static int vpsStart(const ObjBytes& program)
    {
        return infoStart(program) + sectionLength(program, infoStart(program));
    }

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
