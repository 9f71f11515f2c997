#pragma once
// The system MIDI devices as the port manager sees them. The product goes
// through JUCE's MidiInput / MidiOutput; tests install their own devices.
#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

// An opened output: timed sending of whole buffers, as JUCE's background thread does.
class MidiOutPort
{
public:
    virtual ~MidiOutPort() = default;
    virtual void startBackgroundThread() = 0;
    // Each event leaves at startMs + 1000 * samplePosition / sampleRate
    // (on the high-resolution millisecond clock).
    virtual void sendBlockOfMessages(const juce::MidiBuffer& buffer, double startMs, double sampleRate) = 0;
    virtual void sendMessageNow(const juce::MidiMessage& message) = 0;
};

// An opened input; it delivers to the callback it was opened with once started.
class MidiInPort
{
public:
    virtual ~MidiInPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

class MidiPortDevices
{
public:
    virtual ~MidiPortDevices() = default;
    virtual juce::Array<juce::MidiDeviceInfo> inputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> outputs() = 0;
    virtual std::unique_ptr<MidiInPort> openInput(const juce::String& identifier,
                                                  juce::MidiInputCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutPort> openOutput(const juce::String& identifier) = 0;

    // The devices in use: the system's, unless a test installed its own.
    static MidiPortDevices& current();

private:
    // What only the checks use (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    // Installs a replacement (not owned); nullptr restores the system's devices.
    static void install(MidiPortDevices* devices);
};
