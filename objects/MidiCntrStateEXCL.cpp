#include "core/MidiCntrState.h"
#include "objects/SysexMessage.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{
constexpr juce::uint32 kIdentifiedEvent = makeMidiEventWord(MidiEventKind::Online, 0, 0, 0);
constexpr juce::uint32 kIdentityRequestedEvent = makeMidiEventWord(MidiEventKind::Offline, 0, 0, 0);
// The row the identification is told on: the level row of channel 16.
constexpr int kIdentifiedRow = AutoParamTable::mixerRow(15, AutoParamTable::kSlotLevel);
const char* const kUnknownDevice = "Connected - Device Unknown";
// The family high byte whose instruments are named by their member high byte.
constexpr int kNamedByMemberFamilyHigh = 0x40;

// The name for family high byte 0x40, by the member high byte.
juce::String nameByMemberHigh(int memberHigh)
{
    switch (memberHigh)
    {
    case 10:
        return "VELMARCK RL6NB";
    case 11:
        return "VELMARCK NQ2";
    case 15:
        return "VELMARCK RL6X";
    case 16:
        return "VELMARCK NQ3";
    case 19:
        return "VELMARCK MOVAN";
    case 64:
        return "VELMARCK RL6";
    default:
        return kUnknownDevice;
    }
}

// The name by the family low byte; empty when that byte names no family.
juce::String nameByFamilyLow(int familyLow, int memberLow)
{
    switch (familyLow)
    {
    case 0x41:
        return memberLow == 3 ? "RL8 SE" : memberLow == 1 ? "VELMARCK BRISO" : kUnknownDevice;
    case 0x42:
        return memberLow == 1 ? "VELMARCK BRISO SE" : kUnknownDevice;
    case 0x44:
        return memberLow == 3 ? "VELMARCK NQ7" : kUnknownDevice;
    case 0x46:
        return memberLow == 2   ? "VELMARCK R6910"
               : memberLow == 7 ? "VELMARCK R5730/61"
               : memberLow == 3 ? "VELMARCK RL8 SE"
                                : kUnknownDevice;
    default:
        return {};
    }
}
} // namespace

juce::String MidiCntrState::instrumentName() const
{
    const juce::ScopedLock sl(instrumentNameLock);
    return instrumentNameText;
}

void MidiCntrState::setInstrumentName(const juce::String& name)
{
    const juce::ScopedLock sl(instrumentNameLock);
    instrumentNameText = name;
}

void MidiCntrState::MIDIExclRec(juce::Array<unsigned char> message)
{
    const int n = message.size();
    const auto* m = message.getRawDataPointer();
    // Up to wire 3: what tells an identity reply and a maker message.
    if (n <= SysexMessage::IdentityReply::kSubIdAt) return;

    namespace Identity = SysexMessage::IdentityReply;
    if (m[Identity::kSubIdAt] == SysexMessage::kGeneralInformation)
    {
        if (m[Identity::kUniversalAt] != SysexMessage::kUniversalNonRealTime) return;
        // Identity reply: bytes past the end read as 0.
        if (n >= Identity::kShortestRead)
        {
            auto at = [&](int i) { return i < n ? (int)m[i] : 0; };
            const int familyLow = at(Identity::kFamilyLowAt), familyHigh = at(Identity::kFamilyHighAt),
                      memberLow = at(Identity::kMemberLowAt), memberHigh = at(Identity::kMemberHighAt);
            if (familyHigh == kNamedByMemberFamilyHigh) setInstrumentName(nameByMemberHigh(memberHigh));
            if (auto name = nameByFamilyLow(familyLow, memberLow); name.isNotEmpty()) setInstrumentName(name);
        }
        Send_PARAM(kIdentifiedRow, -1, 0, 0.0);
        queueMidiEvent(kIdentifiedEvent);
        return;
    }

    if (m[2] != SysexMessage::kFamily || m[3] != SysexMessage::kMember) return;
    juce::MemoryBlock body(m + 1, (size_t)(n - 1)); // without F0
    using SysexMessage::BufferHeader;

    if (transferRunning.load())
    {
        model.transfer().RECEIVE_DATA(body);
        return;
    }
    const SysexMessage::ObjectReply reply(body);
    const auto command = reply.command();
    if (!reply.subCommand().has_value()) return; // no command and body to read

    if (*command == SysexMessage::kObjectCommand)
        model.transfer().RECEIVE_DATA(body);
    else if (*command != SysexMessage::kObjectCommandB)
        if (const auto h = BufferHeader::read(body); h && h->mode == SysexMessage::kModeData && h->hasPayload)
        {
            if (h->location != SysexMessage::kStoredObject)
                SysexMessage::routeByClass(
                    body, *h, model, [&] { model.ReceiveBUFR_FX_Chain(body, h->part); }, [] {});
            else if (h->objectClass == SysexMessage::kClassSetup && h->part == SysexMessage::kSetupInfoPart)
                model.Receive_ROM_SetupInfo(body, h->id);
            else if (h->objectClass == SysexMessage::kClassProgram &&
                     h->part == SysexMessage::kProgramInfoPart)
                model.Receive_ROM_ProgramInfo(body, h->id);
        }

    // The master's part 3 holds the channels' programs: a message that reaches the element
    // byte is enough.
    if (*command == SysexMessage::kClassMaster &&
        body.getSize() > (size_t)SysexMessage::kept(BufferHeader::kElementAt) &&
        m[BufferHeader::kPartAt] == SysexMessage::kMasterProgramsPart)
        Update_Master_VolP();
}

void MidiCntrState::Update_Master_VolP()
{
    for (int c = 0; c < 16; ++c)
    {
        const auto program = model.masterObject().channelProgram(c);
        if (!program.has_value()) continue; // part 3 does not reach this channel
        const int row = AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram);
        int current = paramTable.contains(row) ? paramTable.getValue(row) : 1;
        if (current < 2) current = 1;
        if (*program != current) PARAM_A_CHANGE(row, *program, false);
    }
}

void MidiCntrState::SEND_velm_SYSEX(juce::MemoryBlock body)
{
    // Four placeholders, the command, F7: the frame takes the placeholders' place and gives
    // its own F7, so everything from the command up to F7 goes out as it is.
    constexpr size_t kPlaceholders = SysexMessage::kHeaderBytes - 1, kShortest = kPlaceholders + 2;
    const auto size = body.getSize();
    const auto* b = static_cast<const juce::uint8*>(body.getData());
    if (size < kShortest || b[size - 1] != SysexMessage::kEnd || portManager == nullptr) return;
    const size_t commandToEnd = size - kPlaceholders - 1; // without F7
    if (auto message = SysexMessage::frame(portManager->sysexDeviceId(), b + kPlaceholders, commandToEnd))
        portManager->Send_SYSEX(std::move(*message));
}

void MidiCntrState::getPOLL()
{
    queueMidiEvent(kIdentityRequestedEvent);
    if (portManager != nullptr) portManager->Send_SYSEX(SysexMessage::identityRequest());
}
