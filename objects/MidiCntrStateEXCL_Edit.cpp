/*
 * Turns parameter edits into seven control-change messages each, and sends object writes and
 * read-back requests as SysEx. Send_XPN packs five address bytes and a biased value, split into
 * two 7-bit halves, as channel, controller and data triples, and sendEdit sends them as one MIDI
 * buffer. Before sending, EditParameter may replace the value. For some addresses the new value is
 * a byte of the channel's edit buffer, which it changes in place under the edit's lock.
 */
#include "core/MidiCntrState.h"
#include "objects/SysexMessage.h"
#include "core/MIDI_PORTS_Control.h"
#include "objects/XpnMessage.h"
#include "objects/ObjProgramBankClass.h"

namespace
{
// Sends the seven controllers of an edit at once, in order.
void sendEdit(MIDI_PORTS_Control* ports, const juce::Array<unsigned char>& triples)
{
    // Without an open output port nothing is sent and no error is reported.
    if (ports == nullptr || !ports->isOutputOpen()) return;
    juce::MidiBuffer buffer;
    // Only whole triples are sent, so a trailing one or two bytes are dropped.
    for (int i = 0; i + 2 < triples.size(); i += 3)
    {
        // Channel bytes above 15 are clamped to 15; 0xB0 plus the channel is a control-change
        // status.
        const int channel = juce::jmin(15, (int)triples[i]);
        buffer.addEvent(juce::MidiMessage((juce::uint8)(0xB0 + channel), (juce::uint8)(triples[i + 1] & 127),
                                          (juce::uint8)(triples[i + 2] & 127)),
                        0);
    }
    ports->SEND_MIDI(buffer);
}

// Bit (F - 1) of a cached byte is the field that selector F edits; a control that sends
// the value 1 flips it.
juce::uint8 flipField(juce::uint8 previous, int fieldSelector)
{
    // Example: selector 3 flips bit 2, so a cached 0x05 becomes 0x01 and a cached 0x01 becomes
    // 0x05.
    return (juce::uint8)(previous ^ (1u << (fieldSelector - 1)));
}
} // namespace

void MidiCntrState::Write_Obj(int objectClass, int id, int location, juce::String name)
{
    if (id < 1 || portManager == nullptr) return;
    // Shorter names are padded to 16 characters with spaces; longer ones keep only their first 16,
    // since only those are read.
    while (name.length() < 16)
        name += " ";
    juce::uint8 codes[16];
    for (int i = 0; i < 16; ++i)
    {
        const int code = RL6Class::fromASC(name.substring(i, i + 1));
        // Codes 128 to 159 have no 7-bit form on the wire: such a character is a blank.
        codes[i] = (juce::uint8)(code <= 127 ? code : 32);
    }
    if (auto message =
            SysexMessage::objectWrite(portManager->sysexDeviceId(), objectClass, id, location, codes))
        portManager->Send_SYSEX(*message);
}

void MidiCntrState::Get_Written_Obj(int objectClass, int id)
{
    if (id <= 0 || (objectClass != SysexMessage::kClassProgram && objectClass != SysexMessage::kClassSetup))
        return;
    const int type = objectClass == SysexMessage::kClassProgram ? kObjProgram : kObjSetup;
    // An id the request cannot carry is refused before the hand-over is armed, so no
    // read-back waits for a reply that cannot come.
    auto request = SysexMessage::objectInfoRequest(type, id);
    if (!request) return;
    // The transfer is armed for the single id before the request goes out, so a reply never finds
    // it unarmed.
    model.transfer().armTransfer(TransferState::kSingleReadBack, type, id, id);
    SEND_velm_SYSEX(*request);
}

juce::Array<unsigned char> MidiCntrState::Send_XPN(int channel, int address1, int address2, int address3,
                                                   int address4, int address5, int value)
{
    using namespace XpnMessage;
    // Example: a biased value of 300 goes out as high part 2 (300 >> 7) and low part 44 (300 &
    // 127).
    const int v = value + kValueBias;
    const int data[7] = {address1, address2, address3, address4, address5, v >> 7, v};
    static constexpr int controllers[7] = {
        kAddressControllers[0], kAddressControllers[1], kAddressControllers[2], kAddressControllers[3],
        kAddressControllers[4], kValueHighController,   kValueLowController};
    juce::Array<unsigned char> out;
    // The output is seven triples, 21 bytes; the channel byte is not masked here because sendEdit
    // clamps it.
    out.ensureStorageAllocated(21);
    for (int i = 0; i < 7; ++i)
    {
        out.add((unsigned char)channel);
        out.add((unsigned char)controllers[i]);
        out.add((unsigned char)(data[i] & 127));
    }
    return out;
}

void MidiCntrState::EditParameter(unsigned char fieldSelector, unsigned char a1, unsigned char channel,
                                  unsigned char a2, unsigned char a3, unsigned char a4, unsigned char a5,
                                  int value)
{
    const int F = fieldSelector;
    // Channels 16 and up have no edit buffer, so every cached read below yields 0.
    auto* edit = channel < 16 ? model.programEdit(channel) : nullptr;

    // Reads byte n of the channel's edit buffer (0 when not held), and writes it (skipped
    // when not held), under the edit object's lock.
    auto cachedByte = [&](int n, auto&& change) -> int
    {
        if (edit == nullptr) return 0;
        const juce::ScopedLock sl(edit->getLock());
        return edit->editBuffer.modify(
            [&](juce::MemoryBlock& b)
            {
                // An offset past the buffer changes nothing and reads as 0.
                if ((size_t)n >= b.getSize()) return 0;
                auto& byte = static_cast<juce::uint8*>(b.getData())[n];
                byte = change(byte);
                return (int)byte;
            });
    };
    auto keep = [](juce::uint8 b) { return b; };

    using namespace XpnMessage;
    using L = ProgramLayout;
    const Address address{a1, a2, a3, a4, a5};
    // The parameter at whatever element the control edits.
    auto atAnyElement = [&](Address a)
    {
        // Copying the control's a2 into the compared address makes the match ignore a2.
        a.a2 = address.a2;
        return address == a;
    };
    auto flipUpTo = [&](int selectors)
    { return [F, selectors](juce::uint8 b) { return F >= 1 && F <= selectors ? flipField(b, F) : b; }; };

    if (F != kNoCachedByte)
    {
        if (address == kMasterTempo)
        {
            // A nonzero value sends 0. Zero sends the master tempo word divided by
            // kTempoHundredths, or kFallbackTempo when the word is smaller or not held.
            if (value != 0)
                value = 0;
            else
            {
                const int tempo = model.masterObject().part0Word().value_or(0);
                value = tempo < kTempoHundredths ? kFallbackTempo : tempo / kTempoHundredths;
            }
        }
        else if (a1 == kProgramFamily)
        {
            // Only the negating selector on kSignReversed changes the sign. The other branches
            // send the cached byte after their change, so the controller carries the whole byte
            // rather than the control's value.
            if (F == kNegatingSelector && address == kSignReversed)
                value = -value;
            else if (value == 1 && address == kInsertOutput)
                value = cachedByte(L::outputSwitchesOffset, flipUpTo(kOutputSwitchSelectors));
            else if (value == 1 && address == kCommonSwitches)
                value = cachedByte(L::commonSwitchesOffset, flipUpTo(kCommonSwitchSelectors));
            else if (atAnyElement(kAux1Level) || atAnyElement(kAux2Level))
            {
                const int n = atAnyElement(kAux1Level) ? L::aux1SendOffset : L::aux2SendOffset;
                const int v = value;
                value = cachedByte(n,
                                   [&](juce::uint8 b)
                                   {
                                       // The send byte holds its level in bits 0 to 6 and its
                                       // output in bit 7. With a cached 0x85, level 0x10 gives
                                       // 0x90 and output 0 gives 0x05; other selectors send the
                                       // byte unchanged.
                                       if (F == kSendLevelSelector)
                                           return (juce::uint8)((b & 0x80) | (v & 0x7F));
                                       if (F == kSendOutputSelector)
                                           return (juce::uint8)((b & 0x7F) | ((v & 1) << 7));
                                       return keep(b);
                                   });
            }
        }
    }
    sendEdit(portManager.get(), Send_XPN(channel, a1, a2, a3, a4, a5, value));
}

void MidiCntrState::SEND_NRPN_ANY(unsigned char channel, unsigned char address5, int value)
{
    sendEdit(portManager.get(), Send_XPN(channel, XpnMessage::kProgramFamily, 0, 0, 0, address5, value));
}
