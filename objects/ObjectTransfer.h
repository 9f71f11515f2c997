#pragma once
#include <juce_events/juce_events.h>
#include <optional>
#include <utility>
#include "objects/SysexMessage.h"
#include "objects/DataMBHolderClass.h"

class MidiCntrState;
class FIFO_Class;

// Fetches objects from the instrument with the object protocol: a range of ids of one
// type (or every type in turn), one request outstanding at a time, each fetched object
// replacing its record in the bank stores; or, in its read-back mode, the single object
// the engine armed after a write. It alone listens to the transfer hand-over and reads its
// slot, and it alone sets and clears the engine's transfer-running flag: while a transfer
// is open every maker message from the instrument comes to the hand-over. It needs no
// window: the transfer dialog, the write dialog and the setup info panel drive it and
// hear what it reports. Message thread only.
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
        // The hand-over ended a transfer this one owns (a read-back is done).
        virtual void transferEnded() = 0;
        // A message from the instrument reached the hand-over while this transfer is open.
        virtual void instrumentAnswered() {}
    };

    static constexpr int kMaxChunk = 2048;

    explicit ObjectTransfer(MidiCntrState& engine);
    // Closes the transfer when it is open; a transfer armed here ends with it.
    ~ObjectTransfer() override;

    void setListener(Listener* l) { listener = l; }
    // Read-back mode: takes a read-back armed without an owner.
    void setTakesReadBacks(bool take) { takesReadBacks = take; }

    // Opens the transfer: the engine's transfer-running flag is set until close.
    void open();
    void close();

    // Read-back mode for a written program (class 2) or setup (11): opens the transfer and
    // has the engine arm the hand-over for `id` and ask for it.
    void readBack(int objectClass, int id);

    // The highest id a fetch may ask for: the last slot of a program or setup bank image holds
    // no object, while the FX chain bank has one slot more.
    static constexpr int kLastProgramOrSetupId = DataMBHolderClass::slotsInImage - 1,
                         kLastFXChainId = DataMBHolderClass::slotsInImage;
    // The range a fetch of this type asks for, once the ids typed are made to fit.
    static std::pair<int, int> fittedRange(int type, int firstId, int lastId);
    // The next type of an all-types fetch, or 0 when the chain ends.
    static int chainSuccessor(int type);

    // Starts a range fetch; with chain, every following type is fetched in turn with the
    // same ids.
    void startRange(int type, int firstId, int lastId, bool chain);
    // Nothing asked for so far is acted on any more.
    void cancel();

    int currentId() const;
    // The name of the object being fetched, as its info reply gave it; empty when none.
    const juce::String& objectName() const { return name; }

    // A message from the hand-over, as the dispatcher keeps it (without F0). Buffer-protocol
    // replies that reach it during a transfer go to the hand-over's FIFO_Class receivers.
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
    void receiveInfo(const SysexMessage::ObjectReply::Info& reply);
    void receiveData(const SysexMessage::ObjectReply::Data& reply);
    void receiveRefusal(const SysexMessage::ObjectReply::Refusal& reply);
    void storeObject(const juce::MemoryBlock& object);
    void nextObject();
    void tellProgress();

    MidiCntrState& engine;
    Listener* listener = nullptr;
    bool takesReadBacks = false;
    bool opened = false;
    int type = 0;
    bool chain = false;
    int first = 0, last = 0;
    juce::String name;
    juce::MemoryBlock nameBlock;
    juce::uint64 lastSequence = 0; // of the last hand-over message looked at
    bool seenAny = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjectTransfer)
};
