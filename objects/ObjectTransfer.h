#pragma once
#include <juce_events/juce_events.h>
#include <optional>
#include <utility>

class MidiCntrState;
class FIFO_Class;

// Fetches objects from the instrument with the object protocol: a range of ids of one
// type (or every type in turn), one request outstanding at a time, each fetched object
// replacing its record in the bank stores; or, when it takes read-backs, the single
// object the engine armed after a write. Replies reach it through the transfer hand-over.
// It needs no window: the transfer dialog drives it and shows what it reports.
// Message thread only.
class ObjectTransfer : private juce::ChangeListener
{
public:
    // What a dialog hears. Any of the calls may delete the transfer's owner: the transfer
    // does nothing after it.
    struct Listener
    {
        virtual ~Listener() = default;
        // A range (or the next type of an all-types fetch) starts with these ids.
        virtual void transferStarted(int type, int firstId, int lastId) = 0;
        // A request for the current id left, or the current id was refused.
        virtual void transferProgress() = 0;
        // The range, and the chain of types, ended.
        virtual void rangeEnded() = 0;
        // The hand-over ended a transfer this one owns.
        virtual void transferEnded() = 0;
    };

    static constexpr int kMaxChunk = 2048;

    explicit ObjectTransfer(MidiCntrState& engine);
    ~ObjectTransfer() override;

    void setListener(Listener* l) { listener = l; }
    // Takes a read-back armed without an owner (the progress-only dialog).
    void setTakesReadBacks(bool take) { takesReadBacks = take; }

    // The range a fetch of this type asks for, once the ids typed are made to fit.
    static std::pair<int, int> fittedRange(int type, int firstId, int lastId);
    // The next type of an all-types fetch, or 0 when the chain ends.
    static int chainSuccessor(int type);

    // Starts a range fetch; with chain, every following type is fetched in turn with the
    // same ids.
    void startRange(int type, int firstId, int lastId, bool chain);
    // Nothing asked for so far is acted on any more.
    void cancel();

    int firstId() const { return first; }
    int lastId() const { return last; }
    int currentId() const;
    // The name of the object being fetched, as its info reply gave it; empty when none.
    const juce::String& objectName() const { return name; }

    // A message from the hand-over, as the dispatcher keeps it (without F0).
    void RECEIVE_DATA(juce::MemoryBlock& message);
    // An object-protocol reply.
    void I_O_I_Receive(juce::MemoryBlock& message);
    // Asks for the info of object `id` of the armed transfer; past the last id the range ends.
    void Open_Object(int type, int id);
    // Asks for the next chunk of the object being fetched.
    void Get_Opened_Obj(int offset, int length);

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    FIFO_Class& handOver() const;
    // True when this transfer may act on the hand-over's transfer: it armed it, or (when
    // it takes read-backs) it takes over a read-back that nobody owns yet.
    bool ownsTransfer() const;
    void sendRequest(const std::optional<juce::MemoryBlock>& body);
    void endRange();
    void receiveInfo(const juce::uint8* m, int size);
    void receiveData(const juce::uint8* m, int size);
    void receiveRefusal(const juce::uint8* m, int size);
    void storeObject(const juce::MemoryBlock& object);
    void nextObject();
    void tellProgress();

    MidiCntrState& engine;
    Listener* listener = nullptr;
    bool takesReadBacks = false;
    int type = 0;
    bool chain = false;
    int first = 0, last = 0;
    juce::String name;
    juce::MemoryBlock nameBlock;
    juce::uint64 lastSequence = 0; // of the last hand-over message looked at
    bool seenAny = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjectTransfer)
};
