#include "core/MIDI_PORTS_Control.h"
#include "objects/SysexMessage.h"

// Hands timed events from any thread to the open output without allocating on the caller's
// side: fixed slots in a lock-free ring, drained by one thread of the port manager.
class MIDI_PORTS_Control::TimedSender : private juce::Thread
{
public:
    explicit TimedSender(MIDI_PORTS_Control& o) : juce::Thread("Trelon MIDI sender"), owner(o)
    {
        startThread();
    }
    ~TimedSender() override
    {
        signalThreadShouldExit();
        wake.signal();
        stopThread(2000);
    }

    static constexpr int kMaxBytes = 32;

    // False when the event does not fit a slot or the ring is full; the caller sends it itself.
    bool push(const juce::uint8* data, int size, double atMs, bool wakeNow = true) noexcept
    {
        if (size <= 0 || size > kMaxBytes) return false;
        {
            const juce::SpinLock::ScopedLockType sl(pushLock);
            int start1, size1, start2, size2;
            fifo.prepareToWrite(1, start1, size1, start2, size2);
            if (size1 + size2 < 1) return false;
            auto& slot = slots[(size_t)(size1 > 0 ? start1 : start2)];
            slot.atMs = atMs;
            slot.size = size;
            std::memcpy(slot.bytes, data, (size_t)size);
            fifo.finishedWrite(1);
        }
        if (wakeNow) wake.signal();
        return true;
    }

    void wakeUp() noexcept { wake.signal(); }

private:
    struct Slot
    {
        double atMs = 0;
        int size = 0;
        juce::uint8 bytes[kMaxBytes]{};
    };
    static constexpr int kSlots = 4096;

    void run() override
    {
        juce::MidiBuffer one;
        while (!threadShouldExit())
        {
            wake.wait(-1);
            for (;;)
            {
                int start1, size1, start2, size2;
                fifo.prepareToRead(1, start1, size1, start2, size2);
                if (size1 + size2 < 1) break;
                const auto& slot = slots[(size_t)(size1 > 0 ? start1 : start2)];
                one.clear();
                one.addEvent(slot.bytes, slot.size, 0);
                const double at = slot.atMs;
                fifo.finishedRead(1);
                owner.withOutput([&](MidiOutPort& out) { out.sendBlockOfMessages(one, at, 1000.0); });
            }
        }
    }

    MIDI_PORTS_Control& owner;
    juce::AbstractFifo fifo{kSlots};
    std::array<Slot, kSlots> slots;
    juce::SpinLock pushLock;
    juce::WaitableEvent wake;
};

MIDI_PORTS_Control::MIDI_PORTS_Control() : timedSender(std::make_unique<TimedSender>(*this)) {}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    stopTimer();
    closeDevice(true, openInputIndex);
    closeDevice(false, openOutputIndex);
    timedSender.reset();
    detachOutput(currentOutput.load());
    inputEntries.clear();
    outputEntries.clear();
}

void MIDI_PORTS_Control::Make_Input_Devices()
{
    inputNames.clear();
    for (auto& d : MidiPortDevices::current().inputs())
        inputNames.add(d.name);
}

void MIDI_PORTS_Control::Make_Output_Devices()
{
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

void MIDI_PORTS_Control::SEND_MIDI(const juce::MidiBuffer& buffer)
{
    if (!outputOpen.load()) return;
    withOutput([&](MidiOutPort& out)
               { out.sendBlockOfMessages(buffer, (double)juce::Time::getMillisecondCounter(), 1000.0); });
}

void MIDI_PORTS_Control::sendTimed(const juce::MidiBuffer& buffer, double startMs, double sampleRate)
{
    if (!outputOpen.load() || !(sampleRate > 0.0))
        return;
    for (const auto meta : buffer)
        queueTimed(meta.data, meta.numBytes, startMs + 1000.0 * meta.samplePosition / sampleRate);
    flushTimed();
}

void MIDI_PORTS_Control::queueTimed(const juce::uint8* data, int size, double atMs)
{
    if (!outputOpen.load())
        return;
    if (timedSender != nullptr && timedSender->push(data, size, atMs, false))
        return;
    // Too long for a slot, or the ring is full: hand it over here rather than lose it.
    juce::MidiBuffer one;
    one.addEvent(data, size, 0);
    withOutput([&](MidiOutPort& out) { out.sendBlockOfMessages(one, atMs, 1000.0); });
}

void MIDI_PORTS_Control::flushTimed()
{
    if (timedSender != nullptr)
        timedSender->wakeUp();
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
    // A data byte with its top bit set would end the message early on the wire: a body
    // holding one (a program or multi number out of range) is refused, not cut.
    for (size_t i = 0; i < body.getSize(); ++i)
        if (static_cast<const juce::uint8*>(body.getData())[i] > 127) return;
    if (sysexDeviceId > 127) return;
    juce::MemoryBlock m;
    using namespace SysexMessage;
    const juce::uint8 header[] = {kStart, kMaker, kFamily, kMember, sysexDeviceId};
    m.append(header, sizeof(header));
    m.append(body.getData(), body.getSize());
    m.append(&kEnd, 1);
    Send_SYSEX(m);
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
    if (isTimerRunning()) inWindow[channel] = true;
    if (mark[channel] > 0)
    {
        inWindow[channel] = true;
        if (isTimerRunning())
        {
            startTimer(100);
            return;
        }
        startTimer(100);
    }
    mark[channel] = 1;
    sendSelect(channel);
}

void MIDI_PORTS_Control::flushProgramSelects()
{
    const juce::ScopedLock sl(selectLock);
    stopTimer();
    auto* mark = static_cast<juce::int8*>(selectMark.getData());
    for (unsigned char ch = 0; ch < 16; ++ch)
    {
        // A mark left from before the window is old news: sending it again would undo
        // whatever the instrument was told since.
        if (mark[ch] > 0 && inWindow[ch]) sendSelect(ch);
        mark[ch] = 0;
        inWindow[ch] = false;
    }
}

void MIDI_PORTS_Control::timerCallback()
{
    flushProgramSelects();
}
