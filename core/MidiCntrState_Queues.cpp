/*
 * Front for the engine's event traffic. Words for the editor go through the shared
 * EditorWordQueues object: MIDI words as 32 bits and other events as 64 bits, handed back in
 * batches by the take calls. Messages meant for the host go into the host-bound buffer, which the
 * audio block empties.
 */
#include "core/MidiCntrState.h"
#include "core/EditorWordQueues.h"
#include "core/HostBoundMidi.h"

void MidiCntrState::queueMidiEvent(juce::uint32 word)
{
    queues->pushMidiWord(word);
}

void MidiCntrState::queueEvent(juce::uint64 word)
{
    queues->pushEvent(word);
}

void MidiCntrState::takeMidiEvents(juce::Array<juce::uint32>& out)
{
    queues->takeMidiWords(out);
}

void MidiCntrState::takeEvents(juce::Array<juce::uint64>& out)
{
    queues->takeEvents(out);
}

void MidiCntrState::Update_GUI_64_as(int row, int value, [[maybe_unused]] int third)
{
    // Only the row and the value reach the word; the third argument is unused.
    queueEvent(makeEventWord(EventCommand::ValueChange, row, 0, 0, value));
}

void MidiCntrState::Internal_Update_MIDI_controls(juce::uint8 kind, juce::uint8 channel, juce::uint8 first,
                                                  int second)
{
    queueMidiEvent(makeMidiEventWord(kind, channel, first, second));
}

void MidiCntrState::Internal_ControlChange(int channel, int controller, int value)
{
    // Controller numbers of 128 and above are dropped before they are queued.
    if (controller >= 128) return;
    queueMidiEvent(makeMidiEventWord(MidiEventKind::Controller, channel, controller, value));
}

void MidiCntrState::SendH_Message(const juce::MidiMessage& message)
{
    // Stamped under the buffer's lock: the order the adders take it in is the host's order.
    hostBoundMidi->add(message);
}

void MidiCntrState::SendH_ContCntr(juce::uint8 channel, juce::uint8 value, juce::uint8)
{
    if (channel > 16 || value > 127) return;
    // Channels 0 and 1 both map to MIDI channel 1. A channel above 16 or a value above 127 sends
    // nothing.
    const int ch = channel == 0 ? 0 : channel - 1;
    SendH_Message(juce::MidiMessage((juce::uint8)(0xB0 | ch), 1, value));
}

void MidiCntrState::SendH_PitchBend(juce::uint8 channel, int value)
{
    if (channel > 16) return;
    const int ch = channel == 0 ? 0 : channel - 1;
    // The value's low 14 bits go out as LSB, then MSB, the order a pitch-bend message expects.
    SendH_Message(juce::MidiMessage((juce::uint8)(0xE0 | ch), value & 127, (value >> 7) & 127));
}
