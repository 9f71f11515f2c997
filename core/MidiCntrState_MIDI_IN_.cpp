#include "core/MidiCntrState.h"

void MidiCntrState::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage&)
{
    if (inputGate.load())
        return;
}

void MidiCntrState::handlePartialSysexMessage(juce::MidiInput*, const juce::uint8*, int, double)
{
    if (inputGate.load())
        return;
}
