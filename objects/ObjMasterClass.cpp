/*
 * Keeps the master object's four parts as raw byte blocks, each starting as 200 zeroed bytes.
 * setPart copies a part outside the lock and only swaps it in under the lock. The readers take the
 * same lock and read fixed offsets through ObjBytes.
 */
#include "objects/ObjMasterClass.h"
#include "objects/ObjBytes.h"

ObjMasterClass::ObjMasterClass()
{
    for (auto& b : buffers)
        b.setSize(initialBytes, true);
}

int ObjMasterClass::bufferOf(int part)
{
    // Parts are stored out of order: part 2 in buffer 0, part 1 in buffer 1, part 0 in buffer 2
    // and part 3 in buffer 3.
    switch (part)
    {
    case 2:
        return 0;
    case 1:
        return 1;
    case 0:
        return 2;
    case 3:
        return 3;
    default:
        return -1;
    }
}

bool ObjMasterClass::setPart(int part, const juce::MemoryBlock& data)
{
    const int b = bufferOf(part);
    if (b < 0) return false;
    if ((part == 0 && data.getSize() < (size_t)part0MinBytes) ||
        (part == 3 && data.getSize() < (size_t)part3MinBytes))
        return false;
    juce::MemoryBlock copy(data);
    const juce::ScopedLock sl(lock);
    buffers[b].swapWith(copy);
    return true;
}

juce::MemoryBlock ObjMasterClass::getPart(int part) const
{
    const int b = bufferOf(part);
    if (b < 0) return {};
    const juce::ScopedLock sl(lock);
    return buffers[b];
}

std::optional<int> ObjMasterClass::channelProgram(int channel) const
{
    if (!juce::isPositiveAndBelow(channel, 16)) return std::nullopt;
    const juce::ScopedLock sl(lock);
    const ObjBytes b(buffers[3]);
    // Example: channel 2's program is the 16-bit word at bytes 18 and 19.
    if (!b.has(channel * 8 + 3)) return std::nullopt;
    return b.u16(channel * 8 + 2);
}

std::optional<int> ObjMasterClass::part0Word() const
{
    const juce::ScopedLock sl(lock);
    const ObjBytes b(buffers[2]);
    if (!b.has(24)) return std::nullopt;
    return b.u16(23);
}
