#include "objects/ObjectTransfer.h"
#include "core/MidiCntrState.h"
#include "objects/SysexMessage.h"
#include "objects/qelclass.h"
#include <algorithm>
#include <tuple>

namespace
{
using SysexMessage::ObjectReply;

// True when the reply names the object being fetched.
bool namesCurrent(int type, int id, const TransferState& t)
{
    return type == t.type && id == t.currentId;
}

// The highest id a fetch of the type may ask for; 0 for a type whose range is not bounded.
int highestFetchedId(int t)
{
    if (t == kObjProgram || t == kObjSetup) return ObjectTransfer::kLastProgramOrSetupId;
    if (t == kObjFXChain) return ObjectTransfer::kLastFXChainId;
    return 0;
}
} // namespace

ObjectTransfer::ObjectTransfer(MidiCntrState& e) : engine(e)
{
    handOver().addChangeListener(this);
}

ObjectTransfer::~ObjectTransfer()
{
    handOver().removeChangeListener(this);
    // A transfer armed here ends with it: no reply may look for it later.
    handOver().disarmTransfer(this, true);
    close();
}

void ObjectTransfer::open()
{
    opened = true;
    engine.setTransferRunning(true);
}

void ObjectTransfer::close()
{
    if (!opened) return;
    opened = false;
    engine.setTransferRunning(false);
}

void ObjectTransfer::readBack(int objectClass, int id)
{
    setTakesReadBacks(true);
    open(); // before the request: whatever the instrument answers comes to the hand-over
    engine.Get_Written_Obj(objectClass, id);
    // Taken at once, not at the first answer: a cancel before any answer must find it.
    handOver().claimTransfer(this, true);
}

FIFO_Class& ObjectTransfer::handOver() const
{
    return engine.rl6().transfer();
}

bool ObjectTransfer::ownsTransfer() const
{
    return handOver().claimTransfer(this, takesReadBacks);
}

int ObjectTransfer::currentId() const
{
    return handOver().getTransfer().currentId;
}

int ObjectTransfer::chainSuccessor(int t)
{
    switch (t)
    {
    case kObjProgram:
        return kObjAlgorithm;
    case kObjAlgorithm:
        return kObjFXChain;
    case kObjFXChain:
        return kObjSetup;
    case kObjSetup:
        return kObjKeymap;
    case kObjKeymap:
        return kObjSample;
    case kObjSample:
        return kObjIntonation;
    case kObjIntonation:
        return kObjShiftPattern;
    case kObjShiftPattern:
        return kObjVelocityPattern;
    case kObjVelocityPattern:
        return kObjSong;
    default:
        return 0;
    }
}

std::pair<int, int> ObjectTransfer::fittedRange(int t, int firstId, int lastId)
{
    const int highest = highestFetchedId(t);
    if (highest > 0)
    {
        // The first id stops one short of the highest, the last at it.
        firstId = juce::jmin(firstId, highest - 1);
        lastId = juce::jmin(lastId, highest);
    }
    firstId = juce::jmax(firstId, 1);
    lastId = juce::jmax(lastId, firstId);
    return {firstId, lastId};
}

void ObjectTransfer::startRange(int newType, int firstId, int lastId, bool newChain)
{
    type = newType;
    chain = newChain;
    std::tie(first, last) = fittedRange(type, firstId, lastId);
    if (listener != nullptr) listener->transferStarted(type, first, last);

    static constexpr int fetchable[] = {kObjIntonation,   kObjSong,           kObjKeymap,  kObjAlgorithm,
                                        kObjFXPreset,     kObjSetup,          kObjFXChain, kObjSample,
                                        kObjShiftPattern, kObjVelocityPattern};
    const int fetchType = std::find(std::begin(fetchable), std::end(fetchable), type) != std::end(fetchable)
                              ? type
                              : (int)kObjProgram;
    handOver().armTransfer(TransferState::kRangeReceive, fetchType, first, last, this);
    Open_Object(fetchType, first);
}

void ObjectTransfer::cancel()
{
    handOver().disarmTransfer(this);
}

void ObjectTransfer::sendRequest(const std::optional<juce::MemoryBlock>& body)
{
    if (body) engine.SEND_velm_SYSEX(*body);
}

void ObjectTransfer::Open_Object(int t, int id)
{
    if (!ownsTransfer()) return;
    const auto transfer = handOver().getTransfer();
    if (!transfer.active) return;
    if (id <= transfer.lastId)
    {
        // An id the request cannot carry ends the range: asking would address another object.
        if (auto request = SysexMessage::objectInfoRequest(t, id))
        {
            sendRequest(request);
            return;
        }
    }
    endRange();
}

void ObjectTransfer::endRange()
{
    const int mode = handOver().getTransfer().mode;
    handOver().endTransfer();
    handOver().modifyTransfer([](TransferState& s) { s.currentId = 0; });
    if (mode != TransferState::kRangeReceive) return; // a read-back ends with the state word alone

    if (const int next = chainSuccessor(type); chain && next != 0)
    {
        startRange(next, first, last, true);
        return;
    }
    if (listener != nullptr) listener->rangeEnded(); // may delete this transfer: nothing after it
}

void ObjectTransfer::Get_Opened_Obj(int offset, int length)
{
    const auto t = handOver().modifyTransfer(
        [offset](TransferState& s)
        {
            s.offset = offset;
            return std::make_pair(s.type, s.currentId);
        });
    tellProgress();
    sendRequest(SysexMessage::objectDataRequest(t.first, t.second, offset, length));
}

void ObjectTransfer::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &handOver()) return;
    juce::MemoryBlock message;
    int word = 0;
    juce::uint64 sequence = 0;
    handOver().readSlot(message, word, sequence);
    if (word == FIFO_Class::kMessageWaiting && message.getSize() > 0)
    {
        // Each message is acted on once, however many change messages reach this transfer.
        if (seenAny && sequence == lastSequence) return;
        seenAny = true;
        lastSequence = sequence;
        if (opened && listener != nullptr) listener->instrumentAnswered();
        if (ownsTransfer()) RECEIVE_DATA(message);
    }
    else if (word == FIFO_Class::kTransferEnded && listener != nullptr &&
             handOver().claimTransfer(this, false))
        listener->transferEnded(); // may delete this transfer: nothing after it
}

void ObjectTransfer::RECEIVE_DATA(juce::MemoryBlock& message)
{
    const auto command = ObjectReply(message).command();
    if (command == SysexMessage::kObjectCommand || command == SysexMessage::kObjectCommandB)
    {
        I_O_I_Receive(message);
        return;
    }
    // A buffer-protocol reply: while a transfer runs it goes to the hand-over's own
    // receivers, which keep their bookkeeping and change nothing of the model.
    const auto h = SysexMessage::BufferHeader::read(message);
    if (!h) return;
    auto& f = handOver();
    SysexMessage::routeByClass(
        message, *h, f, [&] { f.ReceiveROMCur(message); }, [&] { f.SendAgain(); });
}

void ObjectTransfer::I_O_I_Receive(juce::MemoryBlock& message)
{
    const ObjectReply reply(message);
    const auto sub = reply.subCommand();
    if (!sub.has_value() || !handOver().getTransfer().active) return;
    switch (*sub)
    {
    case SysexMessage::kInfoReply:
        if (const auto info = reply.info()) receiveInfo(*info);
        break;
    case SysexMessage::kDataReply:
        if (const auto data = reply.data()) receiveData(*data);
        break;
    case SysexMessage::kRefusal:
        if (const auto refusal = reply.refusal()) receiveRefusal(*refusal);
        break;
    default:
        break; // acknowledgements and anything else
    }
}

void ObjectTransfer::receiveInfo(const ObjectReply::Info& reply)
{
    const auto t = handOver().getTransfer();
    if (!namesCurrent(reply.type, reply.id, t)) return; // a late answer to an earlier request
    const int size = reply.size;

    name.clear();
    nameBlock.setSize(ObjectReply::kNameLength, true);
    auto* block = static_cast<juce::uint8*>(nameBlock.getData());
    for (int i = 0; i < ObjectReply::kNameLength; ++i)
    {
        const juce::uint8 c = i < reply.nameBytes && reply.name[i] >= 0x14 && reply.name[i] <= 0x7F
                                  ? reply.name[i]
                                  : (juce::uint8)' ';
        name += (juce::juce_wchar)c;
        block[i] = c;
    }

    const bool fetching = t.mode == TransferState::kRangeReceive || t.mode == TransferState::kSingleReadBack;
    handOver().modifyTransfer(
        [size, fetching](TransferState& s)
        {
            s.accumulator.reset();
            if (fetching) s.totalSize = size;
        });
    if (!fetching) return;
    if (size <= 0)
    {
        // Nothing to fetch: asking for no bytes would wait for an answer that adds nothing.
        nextObject();
        return;
    }
    Get_Opened_Obj(0, juce::jmin(size, kMaxChunk));
}

void ObjectTransfer::receiveData(const ObjectReply::Data& reply)
{
    const auto t = handOver().getTransfer();
    if (!namesCurrent(reply.type, reply.id, t) || reply.offset != t.offset) return;
    if (t.totalSize <= 0) return; // nothing is stored and nothing more is asked for
    const int length = reply.length;
    const auto chunk = qelclass::DATA_UN_PACK(reply.packed, (size_t)reply.packedSize);
    const int chunkSize = (int)chunk.getSize();

    juce::MemoryBlock object;
    bool complete = true;
    int have = 0;
    handOver().modifyTransfer(
        [&](TransferState& s)
        {
            if (s.totalSize > chunkSize)
            {
                const int room = s.totalSize - (int)s.accumulator.getSize();
                const int take = juce::jmin(length, chunkSize, room);
                if (take > 0) s.accumulator.append(chunk.getData(), (size_t)take);
                have = (int)s.accumulator.getSize();
                if (have < s.totalSize)
                    complete = false;
                else
                    object = s.accumulator;
            }
            else
                object = chunk;
        });
    if (!complete)
    {
        Get_Opened_Obj(have, juce::jmin(kMaxChunk, t.totalSize - have));
        return;
    }

    if (length <= (int)object.getSize() + 1) storeObject(object);

    if (t.mode == TransferState::kRangeReceive)
        nextObject();
    else if (t.mode == TransferState::kSingleReadBack)
        handOver().endTransfer();
}

void ObjectTransfer::storeObject(const juce::MemoryBlock& object)
{
    const auto t = handOver().getTransfer();
    auto* store = engine.rl6().storeFor(t.type);
    if (store == nullptr) return;
    juce::MemoryBlock payload;
    if (t.type != kObjAlgorithm) payload.append(nameBlock.getData(), nameBlock.getSize());
    payload.append(object.getData(), object.getSize());
    store->bank.ReplaceItem(t.currentId, payload); // an id without a slot in the bank is not stored
}

void ObjectTransfer::receiveRefusal(const ObjectReply::Refusal& reply)
{
    const auto t = handOver().getTransfer();
    if (!namesCurrent(reply.type, reply.id, t)) return;
    if (reply.reason == SysexMessage::kRefusedBadTypeOrId)
    {
        // The instrument has no such object: neither has the bank any more.
        name.clear();
        nameBlock.reset();
        if (auto* store = engine.rl6().storeFor(t.type);
            store != nullptr && store->bank.recordLength(t.currentId) > 0)
            store->bank.RemoveItem(t.currentId);
    }
    // Any refusal is the instrument's last word on this object: go on with the next.
    tellProgress();
    nextObject();
}

void ObjectTransfer::nextObject()
{
    const auto next = handOver().modifyTransfer(
        [](TransferState& s)
        {
            ++s.currentId;
            return std::make_pair(s.type, s.currentId);
        });
    Open_Object(next.first, next.second);
}

void ObjectTransfer::tellProgress()
{
    if (listener != nullptr) listener->transferProgress();
}
