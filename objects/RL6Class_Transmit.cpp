/*
 * Builds an outgoing BufferMessage in `out`: a header of class, id, location, part and mode, then
 * the packed `data` and F7. A field that does not fit its bytes leaves `out` empty instead.
 * fromASC hands its conversion on to PlugBank.
 */
#include "objects/RL6Class.h"
#include "core/PlugBank.h"
#include "objects/SysexMessage.h"
#include "objects/qelclass.h"

void RL6Class::Dump_Print(int id, int objectClass, int location, int part, juce::MemoryBlock& data, int mode,
                          juce::MemoryBlock& out)
{
    using namespace SysexMessage;
    juce::uint8 idBytes[2];
    // The id travels as a high-first pair, so 300 becomes 2, 44; a value outside 0 to 16383 is
    // refused.
    if (!highFirstPair(id, idBytes) || !fits7(objectClass) || !fits7(location) || !fits7(part) ||
        !fits7(mode))
    {
        out.reset();
        return;
    }
    const auto packed = qelclass::DATA_PACK(data);
    // Positions 2 and 3 keep what the block held: the sender overwrites them.
    out.setSize((size_t)BufferHeader::kKeptHeaderBytes, true);
    auto* h = static_cast<juce::uint8*>(out.getData());
    h[0] = kStart;
    h[1] = kMaker;
    h[kept(BufferHeader::kClassAt)] = (juce::uint8)objectClass;
    h[kept(BufferHeader::kIdAt)] = idBytes[0];
    h[kept(BufferHeader::kIdAt) + 1] = idBytes[1];
    h[kept(BufferHeader::kLocationAt)] = (juce::uint8)location;
    h[kept(BufferHeader::kPartAt)] = (juce::uint8)part;
    h[kept(BufferHeader::kElementAt)] = 0;
    h[kept(BufferHeader::kModeAt)] = (juce::uint8)mode;
    out.append(packed.getData(), packed.getSize());
    out.append(&kEnd, 1);
}

int RL6Class::fromASC(juce::String character)
{
    return PlugBank::fromASC(character);
}
