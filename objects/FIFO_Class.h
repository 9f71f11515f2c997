#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/SpoolClass.h"

// The state of an object transfer. Armed and advanced on the message thread.
struct TransferState
{
    static constexpr int kRangeReceive = 786;
    static constexpr int kSingleReadBack = 787;

    int lastId = 0;
    int firstId = 0;
    int mode = 0;
    bool active = false;
    int currentId = 0;
    int type = 0;
    int offset = 0;
    int totalSize = 0;
    juce::MemoryBlock accumulator;
    // The dialog that armed the transfer and alone acts on its replies; null for a
    // read-back armed by the engine, which the first progress-only dialog takes over.
    // It stays after the transfer ends, so the end is told to its owner only.
    const void* owner = nullptr;
};

// The one-slot hand-over of object-transfer messages from the MIDI input thread to the
// message thread. The input thread replaces the slot and posts a change message; the
// listeners (ObjectTransfer alone) read the latest message with the state word. One lock
// covers the slot, the state word and the transfer state, so a reader always gets a whole
// message and the word that came with it, however the two threads interleave.
class FIFO_Class : public juce::ChangeBroadcaster
{
public:
    static constexpr int kMessageWaiting = 2012;
    static constexpr int kTransferEnded = 13;

    FIFO_Class() = default;
    ~FIFO_Class() override;

    SpoolClass spool;

    // Input thread: keeps a copy of `message` (a maker message without its F0, up to
    // and including F7), sets the state word to kMessageWaiting and sends the change message.
    void RECEIVE_DATA(juce::MemoryBlock& message);

    // Any thread: copies of the slot, the state word and the slot's sequence number, taken
    // together. The sequence grows by one with every message handed over, so a reader can
    // tell a new message from one it has seen.
    void readSlot(juce::MemoryBlock& message, int& stateWord, juce::uint64& sequence) const;

    // The source bytes from `from` up to, not including, `to`; positions are clamped to
    // the source, so a bad pair gives an empty or shorter block, never a read outside.
    static juce::MemoryBlock GetArray(juce::MemoryBlock& source, int from, int to);

    // Buffer-protocol info requests, as bodies for MidiCntrState::SEND_velm_SYSEX.
    // An id that does not fit two 7-bit bytes (above 16383), a negative id or a channel
    // outside 0 to 127 gives an empty block, which the sender refuses.
    static juce::MemoryBlock ASK_PROGRAM_INFO(int id, int channel);
    static juce::MemoryBlock ASK_SETUP_INFO(int id);
    static juce::MemoryBlock ASK_FX_CHAINBOX(int id);

    // Where an object transfer hands the buffer-protocol replies that reach it while it
    // runs (the engine's own receivers do not see them then). They keep the bookkeeping
    // below and nothing else: no object of the model changes and nothing is sent. Nothing
    // in the plug-in reads the bookkeeping; the checks do, through EngineProbe.
    // A program or setup part flips the resend toggle.
    void ReceiveBUFR_Program(juce::MemoryBlock& message, int channel, int part, int element);
    void ReceiveBUFR_Setup(juce::MemoryBlock& message, int part, int element);
    // Keeps a copy of the last master message.
    void ReceiveBUFR_Master(juce::MemoryBlock& message, int part);
    // Keeps the box number (the part byte) of an FX chain reply.
    void ReceiveROMCur(juce::MemoryBlock& message);
    // A buffer message no receiver above takes: the resend toggle goes back to off.
    void SendAgain();

    // Transfer state (message thread).
    TransferState getTransfer() const;
    // Arms a transfer: active, the mode, type, first and current id = firstId, offset 0,
    // no total size and an empty accumulator, owned by `owner`.
    void armTransfer(int mode, int type, int firstId, int lastId, const void* owner = nullptr);
    // True when `who` owns the transfer; with takeUnowned, an active transfer that has
    // no owner yet becomes `who`'s.
    bool claimTransfer(const void* who, bool takeUnowned);
    // Quietly ends the transfer when `who` owns it and it is active: replies still on
    // their way then find nobody to act on them. No state word, no change message.
    // With forget, `who` also stops being the owner (it is going away).
    void disarmTransfer(const void* who, bool forget = false);
    // Ends the transfer: inactive, total size 0, state word 13, change message.
    void endTransfer();
    // Runs f(TransferState&) under the lock, for the transfer dialog's steps.
    template <typename F> auto modifyTransfer(F&& f)
    {
        const juce::ScopedLock sl(lock);
        return f(transfer);
    }

private:
    // The checks' view of the bookkeeping (tests/support/EngineProbe.h).
    friend struct EngineProbe;

    static juce::MemoryBlock infoRequest(int objectClass, int id, int location, int part);
    void copySlot(juce::MemoryBlock& message) const; // under the lock

    mutable juce::CriticalSection lock; // see the lock table in ARCHITECTURE.md
    juce::MemoryBlock slot;
    TransferState transfer;
    int stateWord = 0;
    juce::uint64 sequence = 0;
    bool resend = false;
    juce::MemoryBlock lastMaster;
    int fxBox = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FIFO_Class)
};
