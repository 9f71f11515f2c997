/*
 * Builds buffer-protocol info-request bodies, all through infoRequest, which refuses negative ids
 * and gives an empty block when bufferRequest yields none.
 */
#include "objects/FIFO_Class.h"
#include "objects/SysexMessage.h"

juce::MemoryBlock FIFO_Class::infoRequest(int objectClass, int id, int location, int part)
{
    if (id < 0) return {};
    if (auto body = SysexMessage::bufferRequest(objectClass, id, location, part)) return *body;
    return {};
}

juce::MemoryBlock FIFO_Class::ASK_PROGRAM_INFO(int id, int channel)
{
    using namespace SysexMessage;
    if (id >= 1) return infoRequest(kClassProgram, id, kStoredObject, kProgramInfoPart);
    // Any id below 1, negative ones included, goes out as id 0 with the channel as the location.
    return infoRequest(kClassProgram, 0, channel, kProgramInfoPart);
}

juce::MemoryBlock FIFO_Class::ASK_SETUP_INFO(int id)
{
    if (id >= 1)
        return infoRequest(SysexMessage::kClassSetup, id, SysexMessage::kStoredObject,
                           SysexMessage::kSetupInfoPart);
    return infoRequest(SysexMessage::kClassSetup, 0, 0, SysexMessage::kSetupInfoPart);
}

juce::MemoryBlock FIFO_Class::ASK_FX_CHAINBOX(int id)
{
    using namespace SysexMessage;
    // Id 0 uses location 0. Any other id is requested as a stored object, so a negative id reaches
    // infoRequest and is refused.
    return infoRequest(kClassFXChain, id, id != 0 ? kStoredObject : 0, kFXChainFirstBoxPart);
}
