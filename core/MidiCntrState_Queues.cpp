#include "core/MidiCntrState.h"

void MidiCntrState::notifyStateListeners()
{
    const juce::ScopedLock sl(listenerLock);
    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked(i)->update_GUI_asyn();
}

void MidiCntrState::queueMidiEvent(juce::uint32 word)
{
    midiEventQueue.push(word);
    notifyStateListeners();
}

void MidiCntrState::queueEvent(juce::uint64 word)
{
    eventQueue.push(word);
    notifyStateListeners();
}

void MidiCntrState::hostMidiFromAudio(const juce::MidiBuffer& events)
{
    for (const auto meta : events)
        hostMidiWords(meta.data, meta.numBytes, [this](juce::uint32 word) { midiEventQueue.push(word); });
    audioWordsWaiting.store(true, std::memory_order_release);
}

void MidiCntrState::deliverAudioWords()
{
    if (audioWordsWaiting.exchange(false, std::memory_order_acq_rel)) notifyStateListeners();
}

void MidiCntrState::takeMidiEvents(juce::Array<juce::uint32>& out)
{
    midiEventQueue.takeAll(out);
}

void MidiCntrState::Update_GUI_64_as(int row, int value, int)
{
    queueEvent(makeEventWord(EventCommand::ValueChange, row, 0, 0, value));
}

void MidiCntrState::Internal_Update_MIDI_controls(juce::uint8 kind, juce::uint8 channel, juce::uint8 first,
                                                  int second)
{
    queueMidiEvent(makeMidiEventWord(kind, channel, first, second));
}

void MidiCntrState::Internal_ControlChange(int channel, int controller, int value)
{
    if (controller >= 128) return;
    queueMidiEvent(makeMidiEventWord(MidiEventKind::Controller, channel, controller, value));
}

void MidiCntrState::addToHostBuffer(const juce::MidiMessage& message, juce::uint32 nowMs)
{
    const juce::ScopedLock sl(lock);
    if (hostBoundBuffer.isEmpty()) hostBoundOrigin = nowMs;
    // Unsigned difference: correct across the counter's wrap as well.
    const juce::uint32 sinceOrigin = nowMs - hostBoundOrigin;
    const int stamp = (int)juce::jmin(sinceOrigin, (juce::uint32)std::numeric_limits<int>::max());
    hostBoundBuffer.addEvent(message, stamp);
    if (stamp > 500) hostBoundBuffer.clear(0, stamp - 500);
    hostBoundPending.store(true, std::memory_order_release);
}

void MidiCntrState::SendH_Message(const juce::MidiMessage& message)
{
    addToHostBuffer(message, juce::Time::getMillisecondCounter());
}

void MidiCntrState::SendH_ContCntr(juce::uint8 channel, juce::uint8 value, juce::uint8)
{
    if (channel > 16 || value > 127) return;
    const int ch = channel == 0 ? 0 : channel - 1;
    SendH_Message(juce::MidiMessage((juce::uint8)(0xB0 | ch), 1, value));
}

void MidiCntrState::SendH_PitchBend(juce::uint8 channel, int value)
{
    if (channel > 16) return;
    const int ch = channel == 0 ? 0 : channel - 1;
    SendH_Message(juce::MidiMessage((juce::uint8)(0xE0 | ch), value & 127, (value >> 7) & 127));
}
