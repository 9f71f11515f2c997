/*
 * Implements FIFO_Class's hand-over slot and transfer state, with every access under the one lock.
 * The input thread swaps a fresh copy into the slot, bumps the sequence and notifies listeners
 * outside the lock. Readers take the slot, the word and the sequence together. Arming, claiming,
 * disarming and ending all edit the same TransferState, while the buffer-reply receivers touch
 * only the bookkeeping fields.
 */
#include "objects/FIFO_Class.h"
#include "objects/SysexMessage.h"

FIFO_Class::~FIFO_Class()
{
    removeAllChangeListeners();
}

void FIFO_Class::RECEIVE_DATA(juce::MemoryBlock& message)
{
    juce::MemoryBlock copy(message); // allocated outside the lock
    {
        const juce::ScopedLock sl(lock);
        slot.swapWith(copy);
        stateWord = kMessageWaiting;
        ++sequence;
    }
    sendChangeMessage(); // the old slot is released here, outside the lock
}

void FIFO_Class::readSlot(juce::MemoryBlock& message, int& word, juce::uint64& seq) const
{
    const juce::ScopedLock sl(lock);
    copySlot(message);
    word = stateWord;
    seq = sequence;
}

void FIFO_Class::copySlot(juce::MemoryBlock& message) const
{
    // MemoryBlock's assignment copies from a null buffer when the source is empty.
    if (slot.isEmpty())
        message.reset();
    else
        message = slot;
}

juce::MemoryBlock FIFO_Class::GetArray(juce::MemoryBlock& source, int from, int to)
{
    // Sizes beyond int range are capped so the clamps work in int. For example, size 10, from 8,
    // to 3 gives a = 8 and b = 8, so the result is an empty block.
    const int size = (int)juce::jmin<size_t>(source.getSize(), (size_t)std::numeric_limits<int>::max());
    const int a = juce::jlimit(0, size, from);
    const int b = juce::jlimit(a, size, to);
    if (a == b) return {};
    return juce::MemoryBlock(static_cast<const char*>(source.getData()) + a, (size_t)(b - a));
}

void FIFO_Class::ReceiveBUFR_Program(juce::MemoryBlock&, int, int, int)
{
    const juce::ScopedLock sl(lock);
    resend = !resend;
}

void FIFO_Class::ReceiveBUFR_Setup(juce::MemoryBlock&, int, int)
{
    const juce::ScopedLock sl(lock);
    resend = !resend;
}

void FIFO_Class::ReceiveBUFR_Master(juce::MemoryBlock& message, int)
{
    juce::MemoryBlock copy(message); // allocated outside the lock
    const juce::ScopedLock sl(lock);
    lastMaster.swapWith(copy);
}

void FIFO_Class::ReceiveROMCur(juce::MemoryBlock& message)
{
    if (const auto h = SysexMessage::BufferHeader::read(message))
    {
        const juce::ScopedLock sl(lock);
        fxBox = h->part;
    }
}

void FIFO_Class::SendAgain()
{
    const juce::ScopedLock sl(lock);
    resend = false;
}

TransferState FIFO_Class::getTransfer() const
{
    const juce::ScopedLock sl(lock);
    return transfer;
}

void FIFO_Class::armTransfer(int mode, int type, int firstId, int lastId, const void* owner)
{
    // `old` is declared before the lock, so it is destroyed after the lock is released; it takes
    // the previous accumulator, which is then freed outside the lock.
    juce::MemoryBlock old;
    const juce::ScopedLock sl(lock);
    transfer.owner = owner;
    transfer.totalSize = 0;
    transfer.accumulator.swapWith(old);
    transfer.active = true;
    transfer.mode = mode;
    transfer.type = type;
    transfer.firstId = firstId;
    transfer.currentId = firstId;
    transfer.lastId = lastId;
    transfer.offset = 0;
}

void FIFO_Class::endTransfer()
{
    {
        const juce::ScopedLock sl(lock);
        transfer.active = false;
        transfer.totalSize = 0;
        // State word 13 tells a reader of readSlot that the transfer ended, not that a message is
        // waiting.
        stateWord = kTransferEnded;
    }
    sendChangeMessage();
}

bool FIFO_Class::claimTransfer(const void* who, bool takeUnowned)
{
    const juce::ScopedLock sl(lock);
    // The current owner keeps its claim even when the transfer is inactive; a null `who` never
    // matches here.
    if (who != nullptr && transfer.owner == who) return true;
    if (!takeUnowned || !transfer.active || transfer.owner != nullptr) return false;
    transfer.owner = who;
    return true;
}

void FIFO_Class::disarmTransfer(const void* who, bool forget)
{
    juce::MemoryBlock old;
    const juce::ScopedLock sl(lock);
    if (who == nullptr || transfer.owner != who) return;
    // Forget clears the owner even for a transfer that already ended, because the active check
    // comes only after it.
    if (forget) transfer.owner = nullptr;
    if (!transfer.active) return;
    transfer.active = false;
    transfer.totalSize = 0;
    transfer.accumulator.swapWith(old);
}
