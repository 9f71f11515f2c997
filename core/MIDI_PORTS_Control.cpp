#include "core/MIDI_PORTS_Control.h"
#include "objects/SysexMessage.h"
#include "core/LockFreeRings.h"
#include "core/CycleClock.h"
#include <cmath>

// The sender thread: hands what the audio thread queued to the open output, a batch per
// device call, runs the engine's queued work and keeps the program-select window's time.
class MIDI_PORTS_Control::TimedSender : private juce::Thread
{
    // A block's record: this head, then the host's events.
    struct Head
    {
        double nowMs, rate;
        juce::uint64 count; // when not 0, the block's time is the cycle counter's
        ClockTransport transport;
        juce::int32 delayMs, numSamples;
        bool clock, clockOn, thru;
    };
    using Ring = RecordRing<Head, kTimedRingBytes>;

public:
    explicit TimedSender(MIDI_PORTS_Control& o) : juce::Thread("Trelon MIDI sender"), owner(o)
    {
        batch.ensureSize(kBatchEvents * 48);
        staging.ensureSize(kTimedRingBytes);
        startThread();
    }
    ~TimedSender() override
    {
        signalThreadShouldExit();
        wake.signal();
        stopThread(2000);
    }

    bool push(const AudioBlock& b) noexcept
    {
        const int hostBytes = b.host != nullptr ? b.host->data.size() : 0;
        if (!b.clock && hostBytes == 0) return false;
        if (ring.push(Head{b.nowMs, b.sampleRate, b.count, b.transport, b.delayMs, b.numSamples, b.clock,
                           b.clockOn, b.thru},
                      hostBytes > 0 ? b.host->data.begin() : nullptr, hostBytes))
            return true;
        // Counting walks the block, but only when it was refused.
        dropped.fetch_add(hostBytes > 0 ? b.host->getNumEvents() : 0, std::memory_order_relaxed);
        return false;
    }
    void wakeUp() noexcept { wake.signal(); }
    // The block's time: the cycle counter once its rate is known, the clock until then.
    void stamp(AudioBlock& b) const noexcept
    {
        if (cycles.rate() > 0.0)
            b.count = CycleClock::now();
        else
            b.nowMs = juce::Time::getMillisecondCounterHiRes();
    }
    // Wakes the sender only when it would not come by itself in time to hand over an event
    // of the block due dueAfterMs after it: while MIDI flows it comes every kPollMs anyway,
    // so a stream with a delay of kPollMs + kLateMarginMs or more costs the producer no
    // system call. Called after each block queued.
    void wakeUpFor(const AudioBlock& b, double dueAfterMs) noexcept
    {
        // A block queued within kFlowingMs / 2 of the one before finds the sender flowing
        // (it saw the one before, or was woken for it), so it comes within kPollMs: known
        // from the producer's own notes, without reading the line the sender writes.
        const bool counted = b.count != 0;
        const double at = counted ? (double)b.count : b.nowMs;
        const double perMs = counted ? cycles.rate() : 1.0;
        const bool flowing = producer.counted == counted && perMs > 0.0 && at >= producer.lastQueuedAt &&
                             at - producer.lastQueuedAt < kFlowingMs / 2 * perMs;
        producer.lastQueuedAt = at;
        producer.counted = counted;
        if (flowing && dueAfterMs >= kPollMs + kLateMarginMs) return;
        // Otherwise by the time the sender published; pairs with its fence.
        std::atomic_thread_fence(std::memory_order_seq_cst);
        const double comes = counted ? comesByItselfAtCount.load(std::memory_order_relaxed)
                                     : comesByItselfAtMs.load(std::memory_order_relaxed);
        if (at + (dueAfterMs - kLateMarginMs) * perMs < comes) wake.signal();
    }
    juce::int64 droppedEvents() const noexcept { return dropped.load(std::memory_order_relaxed); }
    // Times a wait ended on a post rather than on its own time.
    juce::int64 wakesByPost() const noexcept { return postWakes.load(std::memory_order_relaxed); }
    // Asleep until woken: nothing came for a while and no select window is open.
    bool sleepsUntilWoken() const noexcept
    {
        return comesByItselfAtMs.load(std::memory_order_relaxed) == kNever;
    }
    bool waitForHandOver(int timeoutMs)
    {
        const size_t target = ring.writePosition();
        wake.signal();
        return waitUntil([&] { return handedUpTo.load(std::memory_order_acquire) >= target; }, timeoutMs);
    }

    void setWork(std::function<void()> fn) { replace(work, std::move(fn)); }
    void setSink(std::function<void(const juce::MidiBuffer&)> fn) { replace(sink, std::move(fn)); }
    void setClockSource(ClockSource fn) { replace(clockSource, std::move(fn)); }

private:
    // Events handed to the device in one call; a batch spans at most kMaxSpanMs, so every
    // offset fits the buffer's sample positions at one position per nanosecond.
    static constexpr int kBatchEvents = 512;
    static constexpr double kPositionsPerMs = 1.0e6, kMaxSpanMs = 2000.0;
    // While events came within kFlowingMs the sender also wakes every kPollMs by itself; a
    // producer whose event is due within kLateMarginMs of that wakes it at once.
    static constexpr double kPollMs = kSenderPollMs, kLateMarginMs = 4.0, kFlowingMs = 1000.0;
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    void run() override
    {
        juce::int64 droppedSeen = 0;
        double lastEventMs = -kNever;
        while (!threadShouldExit())
        {
            CycleClock::Pair pair;
            if (CycleClock::readPair(pair)) cycles.observe(pair);
            const double now = pair.ms;
            double left = owner.closeWindowIfDue(now);
            if (now - lastEventMs < kFlowingMs) left = left < 0.0 ? kPollMs : juce::jmin(left, kPollMs);
            comesByItselfAtMs.store(left < 0.0 ? kNever : now + left, std::memory_order_relaxed);
            // While the counter's rate is unknown nobody uses counts; had one just learnt it,
            // it wakes the sender, which is never too late.
            const double perMs = cycles.rate();
            comesByItselfAtCount.store(left < 0.0 || !(perMs > 0.0) ? kNever
                                                                    : (double)pair.count + left * perMs,
                                       std::memory_order_relaxed);
            // Pairs with the producer's fence: either it sees the time just published, or
            // the sender sees its event here and does not sleep.
            std::atomic_thread_fence(std::memory_order_seq_cst);
            if (ring.isEmpty() && wake.wait(left)) postWakes.fetch_add(1, std::memory_order_relaxed);
            // Awake: the ring is looked at again before any sleep, so no producer need wake it.
            comesByItselfAtMs.store(-kNever, std::memory_order_relaxed);
            comesByItselfAtCount.store(-kNever, std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_seq_cst);
            if (threadShouldExit()) break;
            {
                const juce::ScopedLock sl(workLock);
                if (work) work();
            }
            if (handOver()) lastEventMs = juce::Time::getMillisecondCounterHiRes();
            if (const auto d = droppedEvents(); d != droppedSeen)
            {
                DBG("Trelon: the audio thread's MIDI ring was full; " << (d - droppedSeen)
                                                                      << " events dropped");
                droppedSeen = d;
            }
        }
    }

    // Everything queued, in the order queued, each at its own time; true when there was any.
    bool handOver()
    {
        Head h{};
        int size = 0;
        bool any = false;
        double base = 0.0;
        int count = 0;
        const auto send = [&]
        {
            if (count == 0) return;
            owner.withOutput([&](MidiOutPort& out)
                             { out.sendBlockOfMessages(batch, base, 1000.0 * kPositionsPerMs); });
            batch.clear();
            count = 0;
        };
        // A batch starts at its first event's time and spans at most kMaxSpanMs forward.
        // Within a batch equal times keep their order; across batches the device's own
        // arithmetic may put them an ulp apart either way, so an event that must not come
        // before `notBefore` and starts a batch comes a nanosecond after it. The time given.
        const auto add = [&](const juce::uint8* data, int numBytes, double atMs, double notBefore)
        {
            if (count > 0 && (atMs < base || atMs - base > kMaxSpanMs || count >= kBatchEvents)) send();
            if (count == 0)
            {
                atMs = juce::jmax(atMs, notBefore + 1.0 / kPositionsPerMs);
                base = atMs;
            }
            batch.addEvent(data, numBytes, (int)std::llround((atMs - base) * kPositionsPerMs));
            ++count;
            return atMs;
        };
        while (ring.pop(h, bytes.data(), size))
        {
            any = true;
            double blockMs = h.nowMs;
            if (h.count != 0)
            {
                blockMs = cycles.msOf(h.count, CycleClock::pairNow());
            }
            const double start = blockMs + h.delayMs;
            if (h.clock)
            {
                const juce::ScopedLock sl(workLock);
                const auto* clock =
                    clockSource ? clockSource(h.transport, h.rate, h.numSamples, h.clockOn) : nullptr;
                if (clock != nullptr && h.rate > 0.0)
                    for (const auto meta : *clock)
                        if (meta.numBytes >= 1)
                            add(meta.data, meta.numBytes, start + 1000.0 * meta.samplePosition / h.rate,
                                -kNever);
            }
            if (size <= 0) continue;
            midiBufferFrom(bytes.data(), size, staging);
            if (h.thru && h.rate > 0.0)
                for (const auto meta : staging)
                {
                    if (meta.numBytes < 1 || heldBackFromThru(meta.data, meta.numBytes)) continue;
                    const double due =
                        juce::jmax(lastThruMs, start + 1000.0 * juce::jmax(0, meta.samplePosition) / h.rate);
                    lastThruMs = add(meta.data, meta.numBytes, due, lastThruMs);
                }
            const juce::ScopedLock sl(workLock);
            if (sink) sink(staging);
        }
        send();
        handedUpTo.store(ring.readPosition(), std::memory_order_release);
        return any;
    }

    MIDI_PORTS_Control& owner;
    // Each on its own line: what only the producer writes, what the sender writes every
    // time it wakes (read by a producer only for an event due soon), and the counter's
    // rate, which the sender writes seldom and every block reads.
    struct ProducerNotes
    {
        double lastQueuedAt = -kNever; // the last block queued: its count, or its ms
        bool counted = false;
    };
    alignas(64) ProducerNotes producer;
    // By when the sender looks at the ring again by itself, on the high-resolution clock
    // and on the cycle counter: minus infinity while it is awake, infinity while it sleeps
    // until woken.
    alignas(64) std::atomic<double> comesByItselfAtMs{-kNever};
    std::atomic<double> comesByItselfAtCount{-kNever};
    alignas(64) CycleClock cycles;
    WakeSignal wake;
    Ring ring;
    std::array<juce::uint8, (size_t)Ring::capacity> bytes{};
    juce::MidiBuffer batch, staging;
    double lastThruMs = 0.0; // the latest time a forwarded event was given
    std::atomic<juce::int64> dropped{0}, postWakes{0};
    std::atomic<size_t> handedUpTo{0}; // the ring's read position once its records were handed over
    // work, sink and clockSource; the sender holds it while one runs (see the lock table in
    // ARCHITECTURE.md).
    juce::CriticalSection workLock;
    std::function<void()> work;
    std::function<void(const juce::MidiBuffer&)> sink;
    ClockSource clockSource;
    // Swaps a callback in under workLock, so no call of the old one is running once it
    // returns; the old one is let go outside the lock.
    template <typename Fn> void replace(Fn& slot, Fn fn)
    {
        {
            const juce::ScopedLock sl(workLock);
            std::swap(slot, fn);
        }
    }
};

MIDI_PORTS_Control::MIDI_PORTS_Control() : timedSender(std::make_unique<TimedSender>(*this)) {}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    closeOpenDevice(true);
    closeOpenDevice(false);
    timedSender.reset();
    detachOutput(currentOutput.load());
    const juce::ScopedLock sl(deviceLock);
    inputEntries.clear();
    outputEntries.clear();
}

void MIDI_PORTS_Control::Make_Input_Devices()
{
    const juce::ScopedLock sl(deviceLock);
    inputNames.clear();
    for (auto& d : MidiPortDevices::current().inputs())
        inputNames.add(d.name);
}

void MIDI_PORTS_Control::Make_Output_Devices()
{
    const juce::ScopedLock sl(deviceLock);
    outputNames.clear();
    for (auto& d : MidiPortDevices::current().outputs())
        outputNames.add(d.name);
}

void MIDI_PORTS_Control::detachOutput(MidiOutPort* dying)
{
    if (dying == nullptr) return;
    auto* expected = dying;
    if (currentOutput.compare_exchange_strong(expected, nullptr)) outputOpen = false;
    while (sendersInside.load() > 0)
        std::this_thread::yield();
}

void MIDI_PORTS_Control::updateDeviceList(bool isInput)
{
    auto devices = isInput ? MidiPortDevices::current().inputs() : MidiPortDevices::current().outputs();
    const juce::ScopedLock sl(deviceLock);
    auto& list = isInput ? inputEntries : outputEntries;

    bool same = list.size() == devices.size();
    for (int i = 0; same && i < devices.size(); ++i)
        same = list[i]->deviceInfo.name == devices[i].name &&
               list[i]->deviceInfo.identifier == devices[i].identifier;
    if (same) return;

    juce::ReferenceCountedArray<MidiDeviceListEntry> fresh;
    for (auto& d : devices)
    {
        MidiDeviceListEntry::Ptr reuse;
        for (auto* e : list)
            if (e->deviceInfo.name == d.name && e->deviceInfo.identifier == d.identifier &&
                !fresh.contains(e))
            {
                reuse = e;
                break;
            }
        fresh.add(reuse != nullptr ? reuse : MidiDeviceListEntry::Ptr(new MidiDeviceListEntry(d)));
    }
    // An entry that leaves the list closes its devices; senders must let go of it first.
    for (auto* e : list)
        if (!fresh.contains(e))
        {
            if (!isInput)
                detachOutput(e->outDevice.get());
            else if (e->inDevice != nullptr)
                e->inDevice->stop();
        }
    list.swapWith(fresh);
}

void MIDI_PORTS_Control::openDevice(bool isInput, int index, juce::MidiInputCallback* callback)
{
    const juce::ScopedLock sl(deviceLock);
    if (isInput)
    {
        openInputIndex = -1;
        inputOpen = false;
        Make_Input_Devices();
        if (index < 0 || index >= inputEntries.size()) return;
        auto* e = inputEntries[index].get();
        if (e->inDevice != nullptr) e->inDevice->stop();
        e->inDevice.reset();
        e->inDevice = MidiPortDevices::current().openInput(e->deviceInfo.identifier, callback);
        if (e->inDevice == nullptr) return;
        inputOpen = true;
        e->inDevice->start();
        openInputIndex = index;
        return;
    }

    Make_Output_Devices();
    openOutputIndex = -1;
    outputOpen = false;
    if (index < 0 || index >= outputEntries.size()) return;
    auto* e = outputEntries[index].get();
    detachOutput(e->outDevice.get());
    e->outDevice.reset();
    e->outDevice = MidiPortDevices::current().openOutput(e->deviceInfo.identifier);
    if (e->outDevice == nullptr) return;
    e->outDevice->startBackgroundThread();
    currentOutput = e->outDevice.get();
    outputOpen = true;
    openOutputIndex = index;
}

void MIDI_PORTS_Control::closeDevice(bool isInput, int index)
{
    const juce::ScopedLock sl(deviceLock);
    auto& list = isInput ? inputEntries : outputEntries;
    if (index < 0 || index >= list.size()) return;
    auto* e = list[index].get();
    if (isInput)
    {
        if (e->inDevice != nullptr)
        {
            e->inDevice->stop();
            e->inDevice.reset();
            inputOpen = false;
        }
        return;
    }
    if (e->outDevice != nullptr)
    {
        const bool wasCurrent = currentOutput.load() == e->outDevice.get();
        detachOutput(e->outDevice.get());
        e->outDevice.reset();
        if (wasCurrent) outputOpen = false;
    }
}

void MIDI_PORTS_Control::closeOpenDevice(bool isInput)
{
    const juce::ScopedLock sl(deviceLock);
    closeDevice(isInput, isInput ? openInputIndex : openOutputIndex);
}

bool MIDI_PORTS_Control::openByName(bool isInput, const juce::String& name, int occurrence,
                                    MIDI_OUTListener& opener)
{
    const juce::ScopedLock sl(deviceLock);
    updateDeviceList(isInput);
    const auto& entries = isInput ? inputEntries : outputEntries;
    int index = -1;
    for (int i = 0, seen = 0; i < entries.size() && index < 0; ++i)
        if (entries[i]->deviceInfo.name == name && seen++ == occurrence) index = i;
    if (index < 0) return false;
    opener.open_Device(isInput, index);
    return isInput ? inputOpen.load() : outputOpen.load();
}

bool MIDI_PORTS_Control::choosePort(bool isInput, const juce::StringArray& offered, int position,
                                    MIDI_OUTListener& opener)
{
    const juce::ScopedLock sl(deviceLock);
    closeOpenDevice(isInput);
    (isInput ? openInputIndex : openOutputIndex) = -1;
    if (position <= 0 || position >= offered.size()) return false;
    int occurrence = 0;
    for (int i = 1; i < position; ++i)
        if (offered[i] == offered[position]) ++occurrence;
    return openByName(isInput, offered[position], occurrence, opener);
}

juce::StringArray MIDI_PORTS_Control::scannedNames(bool isInput) const
{
    const juce::ScopedLock sl(deviceLock);
    return isInput ? inputNames : outputNames;
}

int MIDI_PORTS_Control::openPositionInScan(bool isInput) const
{
    const juce::ScopedLock sl(deviceLock);
    const auto& entries = isInput ? inputEntries : outputEntries;
    const auto& scanned = isInput ? inputNames : outputNames;
    const int open = isInput ? openInputIndex : openOutputIndex;
    if (!juce::isPositiveAndBelow(open, entries.size())) return -1;
    juce::StringArray listed;
    for (auto* e : entries)
        listed.add(e->deviceInfo.name);
    if (listed == scanned) return open;
    return scanned.indexOf(entries[open]->deviceInfo.name);
}

void MIDI_PORTS_Control::SEND_MIDI(const juce::MidiBuffer& buffer)
{
    if (!outputOpen.load()) return;
    withOutput([&](MidiOutPort& out)
               { out.sendBlockOfMessages(buffer, (double)juce::Time::getMillisecondCounter(), 1000.0); });
}

void MIDI_PORTS_Control::sendTimed(const juce::MidiBuffer& buffer, double startMs, double sampleRate)
{
    if (!outputOpen.load() || !(sampleRate > 0.0) || buffer.isEmpty()) return;
    withOutput([&](MidiOutPort& out) { out.sendBlockOfMessages(buffer, startMs, sampleRate); });
}

TRELON_AUDIO_PATH bool MIDI_PORTS_Control::queueAudioBlock(const AudioBlock& block) noexcept
{
    return timedSender != nullptr && timedSender->push(block);
}

bool MIDI_PORTS_Control::heldBackFromThru(const juce::uint8* data, int size) noexcept
{
    // Every message passes but controllers other than bank select (0, 32) and the wheel (1).
    return size >= 1 && (data[0] & 0xF0) == 0xB0 && data[0] < 0xF0 &&
           (size < 2 || (data[1] != 0 && data[1] != 1 && data[1] != 32));
}

void MIDI_PORTS_Control::flushTimed() noexcept
{
    if (timedSender != nullptr) timedSender->wakeUp();
}

TRELON_AUDIO_PATH void MIDI_PORTS_Control::stampAudioBlock(AudioBlock& block) const noexcept
{
    if (timedSender != nullptr)
        timedSender->stamp(block);
    else
        block.nowMs = juce::Time::getMillisecondCounterHiRes();
}

TRELON_AUDIO_PATH void MIDI_PORTS_Control::flushAudioBlock(const AudioBlock& block,
                                                           double dueAfterMs) noexcept
{
    if (timedSender != nullptr) timedSender->wakeUpFor(block, dueAfterMs);
}

bool MIDI_PORTS_Control::waitForAudioBlocks(int timeoutMs)
{
    return timedSender == nullptr || timedSender->waitForHandOver(timeoutMs);
}

juce::int64 MIDI_PORTS_Control::senderWakesByPost() const noexcept
{
    return timedSender != nullptr ? timedSender->wakesByPost() : 0;
}

bool MIDI_PORTS_Control::senderSleepsUntilWoken() const noexcept
{
    return timedSender != nullptr && timedSender->sleepsUntilWoken();
}

juce::int64 MIDI_PORTS_Control::droppedTimedEvents() const noexcept
{
    return timedSender != nullptr ? timedSender->droppedEvents() : 0;
}

void MIDI_PORTS_Control::setSenderWork(std::function<void()> work)
{
    if (timedSender != nullptr) timedSender->setWork(std::move(work));
}

void MIDI_PORTS_Control::setHostMidiSink(std::function<void(const juce::MidiBuffer&)> sink)
{
    if (timedSender != nullptr) timedSender->setSink(std::move(sink));
}

void MIDI_PORTS_Control::setClockSource(ClockSource source)
{
    if (timedSender != nullptr) timedSender->setClockSource(std::move(source));
}

void MIDI_PORTS_Control::Send_BUFFER_AFTER(const juce::MidiBuffer& buffer, int delayMs, double sampleRate)
{
    if (!outputOpen.load()) return;
    sendTimed(buffer, juce::Time::getMillisecondCounterHiRes() + delayMs, sampleRate);
}

void MIDI_PORTS_Control::Send_SYSEX(juce::MemoryBlock message)
{
    if (!outputOpen.load() || message.getSize() == 0) return;
    juce::MidiBuffer b;
    b.addEvent(message.getData(), (int)message.getSize(), 0);
    SEND_MIDI(b);
}

void MIDI_PORTS_Control::SEND_VLM_SYSEX(const juce::MemoryBlock& body)
{
    // A body holding a data byte with its top bit set (a program or multi number out of
    // range) is refused by the frame, not cut.
    if (auto m =
            SysexMessage::frame(deviceId, static_cast<const juce::uint8*>(body.getData()), body.getSize()))
        Send_SYSEX(std::move(*m));
}

void MIDI_PORTS_Control::sendSelect(unsigned char channel)
{
    const int bank = static_cast<juce::uint8*>(selectBank.getData())[channel];
    const int program = static_cast<juce::uint8*>(selectProgram.getData())[channel];
    // Each number travels in its own data byte: one that does not fit is refused, not
    // carried into the other.
    if (bank > 127 || program > 127) return;
    if (auto body = SysexMessage::programSelectBody(channel, bank * 128 + program)) SEND_VLM_SYSEX(*body);
}

void MIDI_PORTS_Control::send_Program_Change(unsigned char channel, unsigned char bank, unsigned char program)
{
    if (channel > 15) return;
    const juce::ScopedLock sl(selectLock);
    static_cast<juce::uint8*>(selectBank.getData())[channel] = bank;
    static_cast<juce::uint8*>(selectProgram.getData())[channel] = program;
    auto* mark = static_cast<juce::int8*>(selectMark.getData());
    const bool windowOpen = isCoalescing();
    if (windowOpen) inWindow[channel] = true;
    if (mark[channel] > 0)
    {
        inWindow[channel] = true;
        // Opened or restarted: the window always ends kSelectWindowMs after this select.
        windowEndsMs = juce::Time::getMillisecondCounterHiRes() + kSelectWindowMs;
        flushTimed();
        if (windowOpen) return;
    }
    mark[channel] = 1;
    sendSelect(channel);
}

void MIDI_PORTS_Control::flushProgramSelects()
{
    const juce::ScopedLock sl(selectLock);
    auto* mark = static_cast<juce::int8*>(selectMark.getData());
    for (unsigned char ch = 0; ch < 16; ++ch)
    {
        // A mark left from before the window is old news: sending it again would undo
        // whatever the instrument was told since.
        if (mark[ch] > 0 && inWindow[ch]) sendSelect(ch);
        mark[ch] = 0;
        inWindow[ch] = false;
    }
    // Closed once its selects are at the output: whoever sees it closed finds them there.
    windowEndsMs = 0.0;
}

double MIDI_PORTS_Control::closeWindowIfDue(double nowMs)
{
    const double ends = windowEndsMs.load();
    if (ends <= 0.0) return -1.0;
    if (nowMs < ends) return ends - nowMs;
    const juce::ScopedLock sl(selectLock);
    // A select may have restarted the window since it was read.
    if (const double again = windowEndsMs.load();
        again > 0.0 && juce::Time::getMillisecondCounterHiRes() < again)
        return again - juce::Time::getMillisecondCounterHiRes();
    flushProgramSelects();
    return -1.0;
}
