#include "objects/ObjProgramBankClass.h"

int ProgramLayout::layerCount(const ObjBytes& program)
{
    return juce::jlimit(0, 32, program.s8(layerCountOffset));
}

int ProgramLayout::infoStart(const ObjBytes& program)
{
    const int L = layerCount(program);
    // A 32-layer program keeps its info section one byte earlier than the rule gives.
    return L == 32 ? 10425 : firstLayerOffset + layerBytes * L;
}

int ProgramLayout::sectionLength(const ObjBytes& bytes, juce::int64 start)
{
    // Only the low bytes of the count and the name lengths are read: at most 255
    // entries of at most 263 bytes, so the walk is bounded whatever the data hold.
    const int count = bytes.u8(start + 3);
    int p = 3;
    for (int i = 0; i < count; ++i)
        p += 8 + bytes.u8(start + p + 8);
    return p + 1;
}

juce::String ObjProgramBankClass::GETNAME(int id, int) const
{
    return bank.withRecord(id,
                           [&](const juce::uint8* d, int length)
                           {
                               juce::String name;
                               if (d == nullptr || bank.measure(id).span < 50) return name;
                               for (int i = 0; i < juce::jmin(20, length); ++i)
                                   if (d[i] >= 1 && d[i] <= 127) name += (juce::juce_wchar)d[i];
                               return name;
                           });
}

int ObjProgramBankClass::OF_VPS(int id, int) const
{
    return bank.withRecord(id,
                           [&](const juce::uint8* d, int length)
                           {
                               if (d == nullptr || bank.measure(id).span < 50)
                                   return ProgramLayout::firstLayerOffset + 4;
                               return ProgramLayout::vpsStart(ObjBytes(d, (size_t)length));
                           });
}
