/*
 * Each push queues its word and then tells every listener on the pushing thread, while words from
 * the host's MIDI are queued silently and announced later by a 10 ms timer on the message thread.
 * That timer runs only while at least one listener is registered, and it announces only when the
 * sender thread has raised hostWordsWaiting. The listener and cable lists share listenerLock,
 * which stays held while listeners are told.
 */
#include "core/EditorWordQueues.h"

namespace
{
// Often enough that the editor follows the host's notes as the screen refreshes.
constexpr int kHostWordsPollMs = 10;
} // namespace

EditorWordQueues::EditorWordQueues() = default;

EditorWordQueues::~EditorWordQueues()
{
    // Stops the poll before the queues and lists it reads are destroyed.
    stopTimer();
}

void EditorWordQueues::pushMidiWord(juce::uint32 word)
{
    midiWords.push(word);
    notifyListeners();
}

void EditorWordQueues::pushEvent(juce::uint64 word)
{
    events.push(word);
    notifyListeners();
}

void EditorWordQueues::addListener(stateListener* listener)
{
    const juce::ScopedLock sl(listenerLock);
    listeners.addIfNotAlreadyThere(listener);
    // The poll runs only while someone listens: a plug-in with its editor closed wakes no one.
    if (!isTimerRunning()) startTimer(kHostWordsPollMs);
}

void EditorWordQueues::removeListener(stateListener* listener)
{
    const juce::ScopedLock sl(listenerLock);
    listeners.removeAllInstancesOf(listener);
    // Removing the last listener stops the poll, and the next addListener starts it again.
    if (listeners.isEmpty()) stopTimer();
}

bool EditorWordQueues::hasListeners() const
{
    const juce::ScopedLock sl(listenerLock);
    return !listeners.isEmpty();
}

void EditorWordQueues::addCable(stateCable* cable)
{
    const juce::ScopedLock sl(listenerLock);
    cables.addIfNotAlreadyThere(cable);
}

void EditorWordQueues::removeCable(stateCable* cable)
{
    const juce::ScopedLock sl(listenerLock);
    cables.removeAllInstancesOf(cable);
}

void EditorWordQueues::notifyListeners()
{
    const juce::ScopedLock sl(listenerLock);
    // The lock is re-entrant, so a listener may remove itself from update_GUI_asyn; that shifts
    // only entries above i, which the backward loop has already visited.
    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked(i)->update_GUI_asyn();
}

void EditorWordQueues::wordsFromHostMidi(const juce::MidiBuffer& hostEvents)
{
    for (const auto meta : hostEvents)
        hostMidiWords(meta.data, meta.numBytes, [this](juce::uint32 word) { midiWords.push(word); });
    hostWordsWaiting.store(true, std::memory_order_release);
}

void EditorWordQueues::deliverHostWords()
{
    // The exchange reads and lowers the flag in one step, so a raise between the read and the
    // clear is not lost, and several blocks between polls give one notification.
    if (hostWordsWaiting.exchange(false, std::memory_order_acq_rel)) notifyListeners();
}
