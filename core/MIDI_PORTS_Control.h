#pragma once
#include <juce_audio_devices/juce_audio_devices.h>
#include "core/MIDI_scan.h"

// One system MIDI device; destroying the entry closes what it holds (output first).
class MidiDeviceListEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry(juce::MidiDeviceInfo info) : deviceInfo(std::move(info)) {}
    ~MidiDeviceListEntry() override
    {
        outDevice.reset();
        inDevice.reset();
    }

    juce::MidiDeviceInfo deviceInfo;
    std::unique_ptr<MidiInPort> inDevice;
    std::shared_ptr<MidiOutPort> outDevice;
};

class MIDI_PORTS_Control : private juce::Timer
{
public:
    MIDI_PORTS_Control();
    ~MIDI_PORTS_Control() override;

    void Make_Input_Devices();
    void Make_Output_Devices();
    void updateDeviceList(bool isInput);
    void closeDevice(bool isInput, int index);

    // Opening lives here; the engine's open_Device calls it with itself as the callback.
    void openDevice(bool isInput, int index, juce::MidiInputCallback* callback);

    void SEND_MIDI(const juce::MidiBuffer& buffer);
    void Send_BUFFER_AFTER(const juce::MidiBuffer& buffer, int delayMs, double sampleRate);
    void Send_SYSEX(juce::MemoryBlock message);
    void SEND_VLM_SYSEX(const juce::MemoryBlock& body);
    void send_Program_Change(unsigned char channel, unsigned char bank, unsigned char program);

    // The open output, or null: a snapshot that stays valid while the caller holds it.
    std::shared_ptr<MidiOutPort> openOutput() const;

    int openOutputIndex = -1;
    int openInputIndex = -1;
    juce::ReferenceCountedArray<MidiDeviceListEntry> inputEntries, outputEntries;
    juce::StringArray inputNames, outputNames;
    std::atomic<bool> inputOpen{false}, outputOpen{false};
    unsigned char sysexDeviceId = 0;
    juce::MemoryBlock selectBank{16, true}, selectProgram{16, true}, selectMark{16, true};

private:
    void timerCallback() override;
    void sendBlock(const juce::MidiBuffer& buffer, double startMs, double rate);

    mutable juce::SpinLock outputLock; // guards the open output seen by sends
    std::shared_ptr<MidiOutPort> currentOutput;
    juce::CriticalSection selectLock;  // guards the program-select bytes and marks

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_PORTS_Control)
};
