#include "objects/RL6Class.h"
#include "objects/ObjBytes.h"
#include "objects/qelclass.h"
#include "objects/SysexMessage.h"

namespace
{
using SysexMessage::BufferHeader;
// Where the payload starts in a kept message, and where it starts after 20 plain bytes.
constexpr int kHeader = BufferHeader::kKeptHeaderBytes;
constexpr int kAfterPlain = SysexMessage::kept(BufferHeader::kPayloadAfterPlainAt);
// The one length each fixed-size part is taken at (without F0), and what its payload gives
// the edited setup's common block.
constexpr size_t kProgramPart2Length = 118;
constexpr size_t kSetupPart0Length = 84, kSetupPart1Length = 463;
constexpr int kSetupPart0At = 23, kSetupPart0Bytes = 45; // up to the zone count
constexpr int kSetupPart1At = subObjMltCommon::zoneCountOffset + 1, kSetupPart1Bytes = 394;

// The packed payload from byte `from` to the end, unpacked.
juce::MemoryBlock payloadFrom(juce::MemoryBlock& message, int from)
{
    auto tail = qelclass::memTrimLeft(from, message);
    return qelclass::DATA_UN_PACK(tail);
}

bool holdsHeader(const juce::MemoryBlock& message)
{
    return message.getSize() > (size_t)kHeader;
}
} // namespace

void RL6Class::Receive_ROM_ProgramInfo(juce::MemoryBlock& message, int id)
{
    if (!holdsHeader(message)) return;
    auto info = payloadFrom(message, kHeader);
    const auto m = programs->bank.measure(id);
    if (!m.present() || m.start < 0) return;
    programs->editData.setData(info);
    programs->receiveId = id;
    programs->receiveState = ReceiveState::kInfo;
    programs->sendChangeMessage();
}

void RL6Class::Receive_ROM_SetupInfo(juce::MemoryBlock& message, int id)
{
    if (!holdsHeader(message)) return;
    setups->editData.setData(payloadFrom(message, kHeader));
    setups->receiveId = id;
    setups->receiveState = ReceiveState::kInfo;
    setups->sendChangeMessage();
}

void RL6Class::ReceiveBUFR_Program(juce::MemoryBlock& message, int channel, int part, int)
{
    if (!juce::isPositiveAndBelow(channel, programEdits.size()) || !holdsHeader(message)) return;
    auto& edit = *programEdits[channel];
    const auto size = message.getSize();
    switch (part)
    {
    case SysexMessage::kProgramCommonPart: // held by the instrument only
    case 1:                                // layers: the edit objects hold no layer sub-objects
        return;
    case 2:
        if (size != kProgramPart2Length) return;
        edit.receiveState = ReceiveState::kProgramPart2;
        break;
    case SysexMessage::kProgramInfoPart:
        edit.part4.setData(payloadFrom(message, kHeader));
        edit.receiveState = ReceiveState::kInfo;
        break;
    case 6:
        edit.part6.setData(payloadFrom(message, kHeader));
        edit.receiveState = ReceiveState::kProgramPart6;
        break;
    default:
        return;
    }
    edit.sendChangeMessage();
}

void RL6Class::ReceiveBUFR_Master(juce::MemoryBlock& message, int part)
{
    static constexpr int states[] = {ReceiveState::kMasterPart0, ReceiveState::kMasterPart1,
                                     ReceiveState::kMasterPart2, ReceiveState::kMasterPart3};
    if (!juce::isPositiveAndBelow(part, (int)std::size(states)) || !holdsHeader(message)) return;
    // A part shorter than the offsets its readers use is refused whole.
    if (!master->setPart(part, payloadFrom(message, kHeader))) return;
    master->receiveState = states[part];
    master->sendChangeMessage();
}

void RL6Class::ReceiveBUFR_Setup(juce::MemoryBlock& message, int part, int element)
{
    if (!holdsHeader(message)) return;
    const auto size = message.getSize();
    switch (part)
    {
    case 0:
    {
        // 20 plain bytes (the setup's name) before the packed rest of the common block.
        if (size != kSetupPart0Length) return;
        auto packed = qelclass::memTrimLeft(kAfterPlain, message);
        const auto rest = qelclass::DATA_UN_PACK(packed);
        if (rest.getSize() != (size_t)kSetupPart0Bytes) return;
        const juce::ScopedLock sl(multi->getLock());
        multi->common.writeBytes(0, static_cast<const juce::uint8*>(message.getData()) + kHeader,
                                 BufferHeader::kPlainBytes);
        multi->common.writeBytes(kSetupPart0At, rest.getData(), kSetupPart0Bytes);
        multi->receiveState = ReceiveState::kSetupCommon;
        break;
    }
    case 1:
    {
        if (size != kSetupPart1Length) return;
        auto packed = qelclass::memTrimLeft(kHeader, message);
        const auto rest = qelclass::DATA_UN_PACK(packed);
        const juce::ScopedLock sl(multi->getLock());
        if (rest.getSize() == (size_t)kSetupPart1Bytes)
            multi->common.writeBytes(kSetupPart1At, rest.getData(), kSetupPart1Bytes);
        multi->receiveState = ReceiveState::kSetupCommonRest;
        break;
    }
    case 2:
    {
        const auto common = multi->common.getCommon();
        const int zoneCount = common.getSize() > (size_t)subObjMltCommon::zoneCountOffset
                                  ? ObjBytes(common).u8(subObjMltCommon::zoneCountOffset) + 1
                                  : 1;
        if (element < 0 || element > zoneCount || element >= multi->zones.size()) return;
        const auto zone = payloadFrom(message, kHeader);
        const juce::ScopedLock sl(multi->getLock());
        multi->zones[element]->SetZone(zone, false);
        multi->receiveState = ReceiveState::kSetupZone + element;
        break;
    }
    case SysexMessage::kSetupInfoPart:
        multi->info.setData(payloadFrom(message, kHeader));
        multi->receiveState = ReceiveState::kSetupInfo;
        break;
    default:
        return;
    }
    multi->sendChangeMessage();
}

void RL6Class::ReceiveBUFR_FX_Chain(juce::MemoryBlock&, int)
{
    // The model keeps no FX chain edit buffer: an FX chain part from the instrument is
    // accepted and nothing of it is kept (unpacking it first would change nothing).
}

void RL6Class::PROGRAM_exportINFO(int id, juce::MemoryBlock& out)
{
    out.reset();
    // Only the record's own bytes: an empty slot, a record too short for its info section or
    // one whose section runs past its end exports nothing.
    programs->bank.withRecord(id,
                              [&](const juce::uint8* record, int length)
                              {
                                  if (record == nullptr) return;
                                  const ObjBytes program(record, (size_t)length);
                                  const int start = ProgramLayout::infoStart(program);
                                  if (const auto section = ProgramLayout::infoSection(program, start))
                                      out.replaceAll(record + start, (size_t)section->length);
                              });
}
