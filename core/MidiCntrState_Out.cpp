/*
 * Turns the engine's controller, pitch-bend and note requests into three-byte channel messages and
 * writes each one at once, alone in its own buffer, to the port manager's open output. Controller
 * and pitch-bend can also be copied to the host through SendH_ContCntr and SendH_PitchBend.
 * statusChannel maps the engine's channel 0..16 to a status nibble, and openPortByName switches
 * the input by a saved port name.
 */
#include "core/MidiCntrState.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{
// Channels 1 to 16 address MIDI channels 1 to 16; 0 means channel 1.
bool statusChannel(int channel, int& bits) noexcept
{
    // A negative channel or one above 16 sends nothing to the port. Example: channel 5 gives bits
    // 4, so a controller goes out with status 0xB4.
    if (channel < 0 || channel > 16) return false;
    bits = channel == 0 ? 0 : channel - 1;
    return true;
}
} // namespace

static void sendNow(MIDI_PORTS_Control* ports, juce::uint8 a, juce::uint8 b, juce::uint8 c)
{
    if (ports == nullptr || !ports->isOutputOpen()) return;
    juce::MidiBuffer buffer;
    buffer.addEvent(juce::MidiMessage(a, b, c), 0);
    ports->SEND_MIDI(buffer);
}

void MidiCntrState::Send_CC_Message(int channel, int value, bool toHost, bool, int)
{
    if (toHost && channel >= 0 && channel <= 16)
        SendH_ContCntr((juce::uint8)channel, (juce::uint8)(value & 127), 0);
    int bits;
    if (!statusChannel(channel, bits)) return;
    // The controller number is fixed at 1, and only the value's low seven bits are sent.
    sendNow(portManager.get(), (juce::uint8)(0xB0 | bits), 1, (juce::uint8)(value & 127));
}

void MidiCntrState::Send_PchBn_Message(int channel, int value, bool toHost, bool)
{
    if (toHost && channel >= 0 && channel <= 16) SendH_PitchBend((juce::uint8)channel, value);
    int bits;
    if (!statusChannel(channel, bits)) return;
    // The 14-bit value goes out as LSB, then MSB: 8192 gives bytes 0 and 64.
    sendNow(portManager.get(), (juce::uint8)(0xE0 | bits), (juce::uint8)(value & 127),
            (juce::uint8)((value >> 7) & 127));
}

void MidiCntrState::Send_NoteOn_Message(int channel, int note, int velocity, bool, bool)
{
    int bits;
    if (!statusChannel(channel, bits) || note < 0 || note > 127) return;
    // Velocity keeps its low byte and is capped at 127, so 300 gives 44 and -1 gives 127.
    const int v = juce::jmin(127, velocity & 0xFF);
    sendNow(portManager.get(), (juce::uint8)(0x90 | bits), (juce::uint8)note, (juce::uint8)v);
}

void MidiCntrState::Send_NoteOff_Message(int channel, int note, bool, bool)
{
    int bits;
    if (!statusChannel(channel, bits) || note < 0 || note > 127) return;
    sendNow(portManager.get(), (juce::uint8)(0x80 | bits), (juce::uint8)note, 0);
}

void MidiCntrState::openPortByName(bool isInput, const juce::String& savedName)
{
    if (portManager == nullptr) return;
    // The input is switched, never doubled; an output opened before stays open, idle.
    if (isInput) portManager->closeOpenDevice(true);
    // A name shorter than kShortestSavedPortName opens nothing, so an input closed just above
    // stays closed.
    if (savedName.length() >= kShortestSavedPortName) portManager->openByName(isInput, savedName, 0, *this);
}
