#include "core/MidiCntrState.h"

void MidiCntrState::cc_MESSAGE(int channel, int controller, int value)
{
    if (controller == 0 || controller == 32 || !juce::isPositiveAndBelow(channel, 16) ||
        !juce::isPositiveAndBelow(controller, 128))
        return;
    const int row = 256 + channel * 128 + controller;
    if (!autoParams.contains(row) || autoParams.getValue(row) == value) return;
    setAutoParChange(row, value);
    autoParams.value.set(row, value);
    Update_GUI_64_as(row, value, 0);
}

void MidiCntrState::process_MIDI_PROGRAM(const juce::MidiMessage& message)
{
    if (message.getRawDataSize() < 2) return;
    const int c = message.getRawData()[0] & 0x0F;
    const int p = message.getRawData()[1] & 0x7F;
    programFromInstrument[(size_t)c] = (juce::uint8)p;
    const int value = bankLsbFromInstrument[(size_t)c] * 128 + p;
    if (value == combinedProgram[(size_t)c]) return;
    combinedProgram[(size_t)c] = (juce::uint16)value;
    SetVSTPROG(value, c);
    const int row = c * 16 + 11;
    if (autoParams.getValue(row) != value)
    {
        setAutoParChange(c * 16 + 14, value / 128);
        setAutoParChange(c * 16 + 15, p);
        Update_GUI_64_as(row, value, 0);
    }
}
