#include "objects/RL6Class.h"
#include "core/PlugBank.h"
#include "objects/SysexMessage.h"
#include "objects/qelclass.h"

void RL6Class::Dump_Print(int id, int objectClass, int location, int part, juce::MemoryBlock& data, int mode,
                          juce::MemoryBlock& out)
{
    using namespace SysexMessage;
    juce::uint8 idBytes[2];
    if (!highFirstPair(id, idBytes) || !fits7(objectClass) || !fits7(location) || !fits7(part) ||
        !fits7(mode))
    {
        out.reset();
        return;
    }
    const auto packed = qelclass::DATA_PACK(data);
    // Positions 2 and 3 keep what the block held: the sender overwrites them.
    out.setSize((size_t)kBufferHeaderBytes, true);
    auto* h = static_cast<juce::uint8*>(out.getData());
    h[0] = kStart;
    h[1] = kMaker;
    h[4] = (juce::uint8)objectClass;
    h[5] = idBytes[0];
    h[6] = idBytes[1];
    h[7] = (juce::uint8)location;
    h[8] = (juce::uint8)part;
    h[9] = 0;
    h[10] = (juce::uint8)mode;
    out.append(packed.getData(), packed.getSize());
    out.append(&kEnd, 1);
}

int RL6Class::fromASC(juce::String character)
{
    return PlugBank::fromASC(character);
}
