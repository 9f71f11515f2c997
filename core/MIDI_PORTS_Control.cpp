#include "core/MIDI_PORTS_Control.h"

MIDI_PORTS_Control::MIDI_PORTS_Control() = default;

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    stopTimer();
    closeDevice(true, openInputIndex);
    closeDevice(false, openOutputIndex);
    {
        const juce::SpinLock::ScopedLockType sl(outputLock);
        currentOutput.reset();
    }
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

void MIDI_PORTS_Control::updateDeviceList(bool isInput)
{
    auto devices = isInput ? MidiPortDevices::current().inputs() : MidiPortDevices::current().outputs();
    auto& list = isInput ? inputEntries : outputEntries;

    bool same = list.size() == devices.size();
    for (int i = 0; same && i < devices.size(); ++i)
        same = list[i]->deviceInfo.name == devices[i].name && list[i]->deviceInfo.identifier == devices[i].identifier;
    if (same)
        return;

    juce::ReferenceCountedArray<MidiDeviceListEntry> fresh;
    for (auto& d : devices)
    {
        MidiDeviceListEntry::Ptr reuse;
        for (auto* e : list)
            if (e->deviceInfo.name == d.name && e->deviceInfo.identifier == d.identifier)
            {
                reuse = e;
                break;
            }
        fresh.add(reuse != nullptr ? reuse : MidiDeviceListEntry::Ptr(new MidiDeviceListEntry(d)));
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
        if (index < 0 || index >= inputEntries.size())
            return;
        auto* e = inputEntries[index].get();
        e->inDevice.reset();
        e->inDevice = MidiPortDevices::current().openInput(e->deviceInfo.identifier, callback);
        if (e->inDevice == nullptr)
            return;
        inputOpen = true;
        e->inDevice->start();
        openInputIndex = index;
        return;
    }

    Make_Output_Devices();
    openOutputIndex = -1;
    outputOpen = false;
    {
        const juce::SpinLock::ScopedLockType sl(outputLock);
        currentOutput.reset();
    }
    if (index < 0 || index >= outputEntries.size())
        return;
    auto* e = outputEntries[index].get();
    std::shared_ptr<MidiOutPort> out = MidiPortDevices::current().openOutput(e->deviceInfo.identifier);
    e->outDevice = out;
    if (out == nullptr)
        return;
    out->startBackgroundThread();
    {
        const juce::SpinLock::ScopedLockType sl(outputLock);
        currentOutput = out;
    }
    outputOpen = true;
    openOutputIndex = index;
}

void MIDI_PORTS_Control::closeDevice(bool isInput, int index)
{
    auto& list = isInput ? inputEntries : outputEntries;
    if (index < 0 || index >= list.size())
        return;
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
        {
            const juce::SpinLock::ScopedLockType sl(outputLock);
            if (currentOutput == e->outDevice)
                currentOutput.reset();
        }
        e->outDevice.reset();
        outputOpen = false;
    }
}

std::shared_ptr<MidiOutPort> MIDI_PORTS_Control::openOutput() const
{
    if (!outputOpen.load())
        return nullptr;
    const juce::SpinLock::ScopedLockType sl(outputLock);
    return currentOutput;
}

void MIDI_PORTS_Control::sendBlock(const juce::MidiBuffer& buffer, double startMs, double rate)
{
    if (auto out = openOutput())
        out->sendBlockOfMessages(buffer, startMs, rate);
}

void MIDI_PORTS_Control::SEND_MIDI(const juce::MidiBuffer& buffer)
{
    if (!outputOpen.load())
        return;
    sendBlock(buffer, (double) juce::Time::getMillisecondCounter(), 1000.0);
}

void MIDI_PORTS_Control::Send_BUFFER_AFTER(const juce::MidiBuffer& buffer, int delayMs, double sampleRate)
{
    if (!outputOpen.load())
        return;
    sendBlock(buffer, juce::Time::getMillisecondCounterHiRes() + delayMs, sampleRate);
}

void MIDI_PORTS_Control::Send_SYSEX(juce::MemoryBlock message)
{
    if (!outputOpen.load() || message.getSize() == 0)
        return;
    juce::MidiBuffer b;
    b.addEvent(message.getData(), (int) message.getSize(), 0);
    SEND_MIDI(b);
}

void MIDI_PORTS_Control::SEND_VLM_SYSEX(const juce::MemoryBlock& body)
{
    juce::MemoryBlock m;
    const uint8_t header[] = {0xF0, 0x07, 0x46, 0x07, sysexDeviceId};
    m.append(header, sizeof(header));
    m.append(body.getData(), body.getSize());
    const uint8_t end = 0xF7;
    m.append(&end, 1);
    Send_SYSEX(m);
}

void MIDI_PORTS_Control::send_Program_Change(unsigned char channel, unsigned char bank, unsigned char program)
{
    if (channel > 15)
        return;
    const juce::ScopedLock sl(selectLock);
    static_cast<uint8_t*>(selectBank.getData())[channel] = bank;
    static_cast<uint8_t*>(selectProgram.getData())[channel] = program;
    auto* mark = static_cast<int8_t*>(selectMark.getData());
    if (mark[channel] > 0)
    {
        if (isTimerRunning())
        {
            startTimer(100);
            return;
        }
        startTimer(100);
    }
    mark[channel] = 1;
    const uint8_t body[] = {0x20, channel, bank, program};
    SEND_VLM_SYSEX(juce::MemoryBlock(body, sizeof(body)));
}

void MIDI_PORTS_Control::timerCallback()
{
    stopTimer();
    const juce::ScopedLock sl(selectLock);
    auto* mark = static_cast<int8_t*>(selectMark.getData());
    for (uint8_t ch = 0; ch < 16; ++ch)
        if (mark[ch] > 0)
        {
            const uint8_t body[] = {0x20, ch, static_cast<uint8_t*>(selectBank.getData())[ch],
                                    static_cast<uint8_t*>(selectProgram.getData())[ch]};
            SEND_VLM_SYSEX(juce::MemoryBlock(body, sizeof(body)));
            mark[ch] = 0;
        }
}
