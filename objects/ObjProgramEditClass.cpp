/*
 * Loads a channel's program edit buffer from the store or from a given block, and measures its VP
 * section under the object's lock.
 */
#include "objects/ObjProgramEditClass.h"
#include "objects/DataMBHolderClass.h"
#include "objects/ObjProgramBankClass.h"

ObjProgramEditClass::ObjProgramEditClass() : vinfo(std::make_unique<VinfoP_Class>()) {}

ObjProgramEditClass::~ObjProgramEditClass() = default;

bool ObjProgramEditClass::LoadFromBank(const DataMBHolderClass& bank, int id)
{
    if (!bank.measure(id).present()) return false;
    auto program = bank.GetItem(id);
    // A present record that still comes back empty leaves the buffer as it was.
    if (program.isEmpty()) return false;
    setProgram(program);
    return true;
}

void ObjProgramEditClass::setProgram(const juce::MemoryBlock& program)
{
    const juce::ScopedLock sl(lock);
    editBuffer.setData(program);
}

int ObjProgramEditClass::Len_VPS() const
{
    const juce::ScopedLock sl(lock);
    return editBuffer.withData(
        [](const juce::MemoryBlock& b)
        {
            using L = ProgramLayout;
            const ObjBytes bytes(b);
            const auto V = (juce::int64)L::vpsStart(bytes);
            // With no room for the count word after V, the section counts as just its four-byte
            // header.
            if (bytes.size <= V + L::vpsCountOffset) return L::vpsEntriesOffset;
            return L::vpsEntriesOffset + L::vpsEntryBytes * bytes.u16(V + L::vpsCountOffset);
        });
}

int ObjProgramEditClass::get_Item_Count_VP() const
{
    const juce::ScopedLock sl(lock);
    // Len_VPS takes the same lock again, which a CriticalSection allows; a section under four
    // entries, shorter than 20 bytes, gives 0.
    if (Len_VPS() < ProgramLayout::vpsShortestRead) return 0;
    return editBuffer.withData(
        [](const juce::MemoryBlock& b)
        {
            const ObjBytes bytes(b);
            const auto V = (juce::int64)ProgramLayout::vpsStart(bytes);
            if (bytes.size <= V + ProgramLayout::vpsCountOffset) return 0;
            return bytes.s16(V + ProgramLayout::vpsCountOffset);
        });
}
