#pragma once
// Named virtual MIDI devices behind the port manager's device seam: bytes sent
// to an output are recorded with their times; a test delivers input from its own
// thread, as a driver would, including SysEx in partial packets.
#include "core/MIDI_scan.h"
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <condition_variable>
#include <thread>
#include <vector>

// The instrument's two ports as the virtual devices name them: the plug-in reads from kIn
// (the instrument's output) and writes to kOut (its input).
inline const juce::String kIn = "R5730 MIDI Out", kOut = "R5730 MIDI In";

struct SentMessage
{
    std::vector<juce::uint8> bytes;
    double scheduledMs = 0; // on the high-resolution millisecond clock
    double sentMs = 0;
};

class VirtualOutput;
class VirtualInput;

class VirtualMidiDevices : public MidiPortDevices
{
public:
    VirtualMidiDevices();
    ~VirtualMidiDevices() override;

    void addInput(const juce::String& name, const juce::String& identifier = {});
    void addOutput(const juce::String& name, const juce::String& identifier = {});
    void removeInput(const juce::String& name);
    void removeOutput(const juce::String& name);

    juce::Array<juce::MidiDeviceInfo> inputs() override;
    juce::Array<juce::MidiDeviceInfo> outputs() override;
    std::unique_ptr<MidiInPort> openInput(const juce::String& identifier,
                                          juce::MidiInputCallback* cb) override;
    std::unique_ptr<MidiOutPort> openOutput(const juce::String& identifier) override;
    // Called after each listing of the inputs (true) or outputs (false), once the list is
    // taken: what it plugs in or out shows from the next listing on, as a device plugged in
    // between two scans does.
    void onListing(std::function<void(bool inputs)> fn);

    // What left through the output with this name (any instance opened on it).
    std::vector<SentMessage> sent(const juce::String& outputName);
    void clearSent(const juce::String& outputName);
    // Waits until at least n messages left the output, or the time runs out. On the message
    // thread both waits run its loop meanwhile: what leaves may wait for a turn of it.
    bool waitForSent(const juce::String& outputName, size_t n, int timeoutMs);
    // Waits until every message handed to the output so far has left, however far ahead
    // its time was, or the time runs out (0: only looks).
    bool waitUntilDelivered(const juce::String& outputName, int timeoutMs);
    // Called on the output's sending thread for every message that leaves. Returns once
    // no call of the function it replaces is running (so never call it from inside one).
    void onSend(const juce::String& outputName, std::function<void(const SentMessage&)> fn);

    // Delivers to the input with this name, if it is open and started.
    bool deliver(const juce::String& inputName, const juce::MidiMessage& message);
    bool deliverPartial(const juce::String& inputName, const juce::uint8* data, int size);
    bool isInputOpen(const juce::String& inputName);
    int openOutputCount(const juce::String& outputName);

private:
    friend class VirtualOutput;
    friend class VirtualInput;
    struct Device
    {
        juce::MidiDeviceInfo info;
        std::vector<SentMessage> sent;
        std::function<void(const SentMessage&)> onSend;
        VirtualInput* openIn = nullptr;
        int openOuts = 0;
        // Handed to an open output, not yet left (atomic: outputs count without the lock).
        std::shared_ptr<std::atomic<int>> queued = std::make_shared<std::atomic<int>>(0);
    };
    Device* find(std::vector<Device>& list, const juce::String& name);
    Device* findId(std::vector<Device>& list, const juce::String& id);
    void record(const juce::String& id, SentMessage m);
    juce::Array<juce::MidiDeviceInfo> listing(bool inputs);

    std::recursive_mutex mutex;
    std::condition_variable_any changed;
    std::vector<Device> ins, outs;
    int sendCallsInFlight = 0;              // onSend functions running now, guarded by mutex
    std::function<void(bool)> afterListing; // guarded by mutex
};

// Installs a set of virtual devices for the life of the object.
struct ScopedVirtualMidi
{
    VirtualMidiDevices devices;
    ScopedVirtualMidi();
    ~ScopedVirtualMidi();
};
