/*
 * Derives where a program's VP section starts, and reads a stored program's name and VP offset
 * through the bank's record callback.
 */
#include "objects/ObjProgramBankClass.h"

int ProgramLayout::layerCount(const ObjBytes& program)
{
    // A count byte of -3 gives 0 layers, and one of 40 gives 32.
    return juce::jlimit(0, maxLayers, program.s8(layerCountOffset));
}

int ProgramLayout::vpsStart(const ObjBytes& program)
{
    const int start = infoStart(program);
    if (const auto section = infoSection(program, start)) return start + section->length;
    return (int)program.size;
}

juce::String ObjProgramBankClass::GETNAME(int id, int) const
{
    return bank.withRecord(id,
                           [&](const juce::uint8* d, int length)
                           {
                               juce::String name;
                               if (d == nullptr || !bank.measure(id).readable()) return name;
                               // Only bytes 1 to 127 enter the name, so zero padding and high
                               // bytes are skipped.
                               for (int i = 0; i < juce::jmin(ProgramLayout::nameBytes, length); ++i)
                                   if (d[i] >= 1 && d[i] <= 127) name += (juce::juce_wchar)d[i];
                               return name;
                           });
}

int ObjProgramBankClass::OF_VPS(int id, int) const
{
    return bank.withRecord(id,
                           [&](const juce::uint8* d, int length)
                           {
                               // An absent or unreadable record answers as a layerless program
                               // would: 250 plus the info header.
                               if (d == nullptr || !bank.measure(id).readable())
                                   return ProgramLayout::firstLayerOffset + ProgramLayout::infoHeaderBytes;
                               return ProgramLayout::vpsStart(ObjBytes(d, (size_t)length));
                           });
}
