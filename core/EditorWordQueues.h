#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>
#include <atomic>

#include "core/BoundedWordQueue.h"
#include "core/EditorEvent.h"
#include "core/EngineListeners.h"

// The two queues of words for the editor and the listeners told of them; beside the
// listeners, the cables registered with the engine (kept, never called).
//
// Threads. pushMidiWord, pushEvent: any thread but the audio thread, which must not push (a
// push takes the queue's spin lock and listenerLock, and the listeners it tells may post a
// message); the word is queued, then every listener is told on that thread. takeMidiWords,
// takeEvents: the message thread (the editor).
// addListener, removeListener, addCable, removeCable: any thread.
// wordsFromHostMidi: the ports' sender thread, once per audio block with host events; it
// tells no listener, the poll (a timer on the message thread, running while there are
// listeners) does once words came.
//
// Guards: each queue has its own spin lock (BoundedWordQueue); listenerLock covers the
// listener and cable lists and is held while the listeners are told; hostWordsWaiting is
// atomic. A queue's lock is let go before the listeners are told (see the lock table in
// ARCHITECTURE.md).
class EditorWordQueues : private juce::Timer
{
public:
    static constexpr int kMidiEventQueueSize = 4096;
    static constexpr int kEventQueueSize = 8192;

    EditorWordQueues();
    ~EditorWordQueues() override;

    void pushMidiWord(juce::uint32 word);
    void pushEvent(juce::uint64 word);
    // Both copy their queue, oldest first, and empty it.
    void takeMidiWords(juce::Array<juce::uint32>& out) { midiWords.takeAll(out); }
    void takeEvents(juce::Array<juce::uint64>& out) { events.takeAll(out); }

    void addListener(stateListener* listener);
    void removeListener(stateListener* listener);
    // A cable is kept once, however often it is added.
    void addCable(stateCable* cable);
    void removeCable(stateCable* cable);
    // Calls update_GUI_asyn on every listener, last registered first.
    void notifyListeners();

    // Queues the editor words of the host's MIDI of one block and raises one flag.
    void wordsFromHostMidi(const juce::MidiBuffer& events);
    // Tells the listeners when words from the host's MIDI came (the poll calls it).
    void deliverHostWords();

    // The editor words one host event gives: notes, controllers (all notes off also turns
    // every note of its channel off), program changes and pitch bends. The instrument's
    // messages have their own decoder (MidiCntrState::handleIncomingMidiMessage) because
    // they feed more than the editor: a controller moves its automation row, controller 32
    // holds the bank of the next program change, and all notes off, a channel mode message,
    // moves no row and shows nothing. The host's MIDI only feeds the editor, and a host may
    // end its held notes with all notes off alone, so every key of the channel goes up.
    template <typename Push> static void hostMidiWords(const juce::uint8* raw, int size, Push&& push);

private:
    // The checks read the cable list (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    // What only the checks read: whether a listener is registered (any thread) and whether
    // the poll runs (only while there are listeners; message thread).
    bool hasListeners() const;
    bool isPolling() const { return isTimerRunning(); }

    void timerCallback() override { deliverHostWords(); }

    BoundedWordQueue<juce::uint32, kMidiEventQueueSize> midiWords;
    BoundedWordQueue<juce::uint64, kEventQueueSize> events;
    // Guards the listeners and cables (see the lock table in ARCHITECTURE.md).
    mutable juce::CriticalSection listenerLock;
    juce::Array<stateListener*> listeners;
    juce::Array<stateCable*> cables;
    // Raised by the sender thread when the host's MIDI gave words; the poll lowers it.
    std::atomic<bool> hostWordsWaiting{false};

    JUCE_DECLARE_NON_COPYABLE(EditorWordQueues)
};

template <typename Push> void EditorWordQueues::hostMidiWords(const juce::uint8* raw, int size, Push&& push)
{
    if (size < 2) return;
    const juce::uint8 status = raw[0], kind = status & 0xF0, ch = status & 0x0F;
    if (status < 0x80 || status >= 0xF0) return;
    if (kind == 0x90 && size >= 3 && raw[2] > 0)
        push(makeMidiEventWord(MidiEventKind::NoteOn, ch, raw[1], raw[2]));
    else if ((kind == 0x80 || kind == 0x90) && size >= 3)
        push(makeMidiEventWord(MidiEventKind::NoteOff, ch, raw[1], 0));
    else if (kind == 0xB0 && size >= 3)
    {
        if (raw[1] == 1)
            push(makeMidiEventWord(MidiEventKind::Controller, ch, 1, raw[2]));
        else if (raw[1] != 0 && raw[1] < 128)
        {
            push(makeMidiEventWord(MidiEventKind::Controller, ch, raw[1], raw[2]));
            if (raw[1] == 123)
                for (int note = 0; note < 128; ++note)
                    push(makeMidiEventWord(MidiEventKind::NoteOff, ch, note, 0));
        }
    }
    else if (kind == 0xC0 && raw[1] < 128)
        push(makeMidiEventWord(MidiEventKind::ProgramChange, ch, 0, raw[1]));
    else if (kind == 0xE0 && size >= 3)
        push(makeMidiEventWord(MidiEventKind::PitchBend, ch, 0, raw[2] * 128 + raw[1]));
}
