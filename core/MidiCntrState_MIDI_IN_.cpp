#include "core/MidiCntrState.h"
#include "objects/SysexMessage.h"

namespace
{
bool isRealTime(juce::uint8 b) noexcept
{
    return b >= 0xF8;
}
} // namespace

void MidiCntrState::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    if (inputGate.load()) return;
    const int size = message.getRawDataSize();
    const auto* raw = message.getRawData();
    if (size < 1 || raw == nullptr) return;
    const juce::uint8 status = raw[0];
    const juce::uint8 kind = status & 0xF0;
    const int channel = status & 0x0F;
    const bool channelMessage = status >= 0x80 && status < 0xF0;

    if (midiOptions.thruInstrumentToHost.load())
    {
        const bool bankOrModulation =
            kind == 0xB0 && size >= 2 && (raw[1] == 0 || raw[1] == 1 || raw[1] == 32);
        if (channelMessage && (kind == 0x90 || kind == 0x80 || kind == 0xC0 || bankOrModulation))
            SendH_Message(message);
        else if (status == 0xF8)
            return;
    }

    // A status byte other than real-time ends a SysEx message still being collected.
    if (channelMessage || (status > SysexMessage::kStart && status < SysexMessage::kEnd))
    {
        sysexLength = 0;
        sysexDropping = false;
    }

    // All notes off from the instrument is a channel mode message: process_MIDI_NOTES queues
    // nothing for it and no automation row takes it. The host's MIDI is decoded apart
    // (EditorWordQueues::hostMidiWords), for the editor alone, where it lets the keys go up.
    if (channelMessage && ((kind == 0x90 || kind == 0x80) || (kind == 0xB0 && size >= 2 && raw[1] == 123)))
    {
        process_MIDI_NOTES(message);
        return;
    }
    if (channelMessage && kind == 0xE0)
    {
        process_MIDI_PITCHBEND(message);
        return;
    }
    if (channelMessage && kind == 0xC0)
    {
        if (size >= 2) process_MIDI_PROGRAM(message);
        return;
    }
    if (channelMessage && kind == 0xB0)
    {
        if (size < 3) return;
        const int controller = raw[1], value = raw[2];
        if (controller == 0) return;
        if (controller == 32)
        {
            bankLsbFromInstrument[(size_t)channel] = (juce::uint8)value;
            return;
        }
        cc_MESSAGE(channel, controller, value);
        if (controller == 1)
            Internal_Update_MIDI_controls(MidiEventKind::Controller, (juce::uint8)channel, 1, value);
        return;
    }

    // SysEx: a message starting with F0 begins a new one (an unfinished one is dropped);
    // later packets continue it until F7. Real-time bytes may sit in between and are not
    // part of it; any other status byte ends it unfinished.
    if (status == SysexMessage::kStart)
    {
        sysexLength = 0;
        sysexDropping = false;
    }
    else if (sysexLength == 0 && !sysexDropping)
        return;

    for (int i = 0; i < size; ++i)
    {
        const juce::uint8 b = raw[i];
        if (isRealTime(b)) continue;
        const bool first = sysexLength == 0 && !sysexDropping;
        if (b >= 0x80 && b != SysexMessage::kEnd && !(first && b == SysexMessage::kStart))
        {
            sysexLength = 0; // a status byte cuts the message short
            sysexDropping = false;
            return;
        }
        if (!sysexDropping)
        {
            if (sysexLength >= kMaxSysexBytes)
            {
                sysexDropping = true;
                sysexLength = 0;
            }
            else
            {
                if ((size_t)sysexLength >= sysexAccumulator.getSize())
                    sysexAccumulator.setSize(juce::jmin(
                        (size_t)kMaxSysexBytes, juce::jmax((size_t)256, sysexAccumulator.getSize() * 2)));
                static_cast<juce::uint8*>(sysexAccumulator.getData())[sysexLength++] = b;
            }
        }
        if (b == SysexMessage::kEnd)
        {
            if (!sysexDropping && sysexLength >= 2)
            {
                const auto* bytes = static_cast<const juce::uint8*>(sysexAccumulator.getData());
                if (sysexMonitor) sysexMonitor(bytes, sysexLength);
                MIDIExclRec(juce::Array<unsigned char>(bytes, sysexLength));
            }
            sysexLength = 0;
            sysexDropping = false;
            return; // whatever follows F7 in the same packet is not part of it
        }
    }
}

void MidiCntrState::handlePartialSysexMessage(juce::MidiInput*, const juce::uint8*, int, double)
{
    // The MIDI layer hands over the whole message when its F7 arrives; a message still
    // collected here never got its F7, and an unfinished one is never dispatched.
    if (inputGate.load()) return;
    sysexLength = 0;
    sysexDropping = false;
}

void MidiCntrState::process_MIDI_NOTES(const juce::MidiMessage& message)
{
    const auto* raw = message.getRawData();
    if (message.getRawDataSize() < 3) return;
    const juce::uint8 kind = raw[0] & 0xF0, channel = raw[0] & 0x0F;
    if (kind == 0x90 && raw[2] > 0)
        Internal_Update_MIDI_controls(MidiEventKind::NoteOn, channel, raw[1], raw[2]);
    else if (kind == 0x80 || kind == 0x90)
        Internal_Update_MIDI_controls(MidiEventKind::NoteOff, channel, raw[1], 0);
}

void MidiCntrState::process_MIDI_PITCHBEND(const juce::MidiMessage& message)
{
    const auto* raw = message.getRawData();
    if (message.getRawDataSize() < 3) return;
    Internal_Update_MIDI_controls(MidiEventKind::PitchBend, raw[0] & 0x0F, 0, raw[2] * 128 + raw[1]);
}
