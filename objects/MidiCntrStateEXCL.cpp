#include "core/MidiCntrState.h"
#include "objects/SysexMessage.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{
constexpr juce::uint32 kIdentifiedEvent = makeMidiEventWord(MidiEventKind::Online, 0, 0, 0);
constexpr juce::uint32 kIdentityRequestedEvent = makeMidiEventWord(MidiEventKind::Offline, 0, 0, 0);
constexpr int kIdentifiedRow = 250; // level row of channel 16
const char* const kUnknownDevice = "Connected - Device Unknown";
constexpr int kMasterProgramsPart = 3;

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
    if (n < 4) return;

    if (m[3] == 0x06)
    {
        if (m[1] != 0x7E) return;
        // Identity reply: bytes past the end read as 0.
        if (n >= 8)
        {
            auto at = [&](int i) { return i < n ? (int)m[i] : 0; };
            const int familyLow = at(6), familyHigh = at(7), memberLow = at(8), memberHigh = at(9);
            if (familyHigh == 0x40) setInstrumentName(nameByMemberHigh(memberHigh));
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
            {
                switch (h->objectClass)
                {
                case SysexMessage::kClassProgram:
                    model.ReceiveBUFR_Program(body, h->location, h->part, h->element);
                    break;
                case SysexMessage::kClassMaster:
                    model.ReceiveBUFR_Master(body, h->part);
                    break;
                case SysexMessage::kClassSetup:
                    model.ReceiveBUFR_Setup(body, h->part, h->element);
                    break;
                case SysexMessage::kClassFXChain:
                    model.ReceiveBUFR_FX_Chain(body, h->part);
                    break;
                default:
                    break;
                }
            }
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
        m[BufferHeader::kPartAt] == kMasterProgramsPart)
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
    const auto size = body.getSize();
    const auto* b = static_cast<const juce::uint8*>(body.getData());
    if (size < 6 || b[size - 1] != SysexMessage::kEnd || portManager == nullptr) return;
    // Bytes 0 to 3 are placeholders; everything from the command on goes out as it is.
    if (!SysexMessage::dataBytesAre7Bit(body, 4) || portManager->sysexDeviceId() > 127) return;
    juce::MemoryBlock out(size + 1, false);
    auto* o = static_cast<juce::uint8*>(out.getData());
    o[0] = SysexMessage::kStart;
    std::memcpy(o + 1, b, size);
    o[1] = SysexMessage::kMaker;
    o[2] = SysexMessage::kFamily;
    o[3] = SysexMessage::kMember;
    o[4] = portManager->sysexDeviceId();
    portManager->Send_SYSEX(std::move(out));
}

void MidiCntrState::getPOLL()
{
    queueMidiEvent(kIdentityRequestedEvent);
    if (portManager != nullptr) portManager->Send_SYSEX(SysexMessage::identityRequest());
}
