#include "objects/ObjProgramEditClass.h"
#include "objects/DataMBHolderClass.h"
#include "objects/ObjProgramBankClass.h"

ObjProgramEditClass::ObjProgramEditClass() : vinfo(std::make_unique<VinfoP_Class>()) {}

ObjProgramEditClass::~ObjProgramEditClass() = default;

bool ObjProgramEditClass::LoadFromBank(const DataMBHolderClass& bank, int id)
{
    if (bank.recordLength(id) < 21) return false;
    auto program = bank.GetItem(id);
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
            const ObjBytes bytes(b);
            const auto V = (juce::int64)ProgramLayout::vpsStart(bytes);
            if (bytes.size <= V + 2) return 4;
            return 4 + 4 * bytes.u16(V + 2);
        });
}

int ObjProgramEditClass::get_Item_Count_VP() const
{
    const juce::ScopedLock sl(lock);
    if (Len_VPS() < 20) return 0;
    return editBuffer.withData(
        [](const juce::MemoryBlock& b)
        {
            const ObjBytes bytes(b);
            const auto V = (juce::int64)ProgramLayout::vpsStart(bytes);
            if (bytes.size <= V + 2) return 0;
            return bytes.s16(V + 2);
        });
}
