#pragma once
#include <juce_audio_devices/juce_audio_devices.h>
#include <atomic>
#include <array>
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
    std::unique_ptr<MidiOutPort> outDevice;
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

    // Timed sending without allocation on the caller's thread (the audio thread): each
    // event leaves at startMs + 1000 * samplePosition / sampleRate on the high-resolution
    // millisecond clock. Events are handed to the device by the port manager's own thread.
    void sendTimed(const juce::MidiBuffer& buffer, double startMs, double sampleRate);
    // One event for the time given; flushTimed hands everything queued to the sending thread.
    void queueTimed(const juce::uint8* data, int size, double atMs);
    void flushTimed();

    bool isOutputOpen() const noexcept { return outputOpen.load(); }
    // True while a program select waits for the coalescing window to close.
    bool isCoalescing() const { return isTimerRunning(); }
    // Ends the coalescing window now, as the timer does when it expires.
    void flushProgramSelects();

    int openOutputIndex = -1;
    int openInputIndex = -1;
    juce::ReferenceCountedArray<MidiDeviceListEntry> inputEntries, outputEntries;
    juce::StringArray inputNames, outputNames;
    std::atomic<bool> inputOpen{false}, outputOpen{false};
    unsigned char sysexDeviceId = 0;
    juce::MemoryBlock selectBank{16, true}, selectProgram{16, true}, selectMark{16, true};

private:
    void timerCallback() override;
    void sendSelect(unsigned char channel);

    // Runs fn with the open output; a closing thread waits until no sender is inside,
    // so a send sees the old or the new output, never a released one.
    template <typename Fn> void withOutput(Fn&& fn)
    {
        sendersInside.fetch_add(1);
        if (auto* out = currentOutput.load(); out != nullptr && outputOpen.load()) fn(*out);
        sendersInside.fetch_sub(1);
    }
    void detachOutput(MidiOutPort* dying);

    std::atomic<MidiOutPort*> currentOutput{nullptr};
    std::atomic<int> sendersInside{0};

    // Program selects: a select sent at once marks its channel; a further select while
    // marked opens (or extends) the 100 ms window. Only channels selected while the window
    // is open are sent again when it closes.
    std::array<bool, 16> inWindow{};
    juce::CriticalSection selectLock;

    class TimedSender;
    std::unique_ptr<TimedSender> timedSender;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_PORTS_Control)
};
