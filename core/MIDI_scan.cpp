/*
 * Wraps JUCE's MidiInput and MidiOutput behind the MidiInPort, MidiOutPort and MidiPortDevices
 * interfaces, and chooses which set of devices is in use. current() returns an installed
 * replacement when there is one, and otherwise one system set built on first use. The open calls
 * return null on an empty identifier, on a missing input callback, or when JUCE fails to open the
 * device, so callers test the returned pointer rather than the device.
 */
#include "core/MIDI_scan.h"

namespace
{
class SystemOutPort final : public MidiOutPort
{
public:
    explicit SystemOutPort(std::unique_ptr<juce::MidiOutput> o) : out(std::move(o)) {}
    void startBackgroundThread() override { out->startBackgroundThread(); }
    void sendBlockOfMessages(const juce::MidiBuffer& buffer, double startMs, double sampleRate) override
    {
        out->sendBlockOfMessages(buffer, startMs, sampleRate);
    }
    void sendMessageNow(const juce::MidiMessage& m) override { out->sendMessageNow(m); }

private:
    std::unique_ptr<juce::MidiOutput> out;
};

class SystemInPort final : public MidiInPort
{
public:
    explicit SystemInPort(std::unique_ptr<juce::MidiInput> i) : in(std::move(i)) {}
    void start() override { in->start(); }
    void stop() override { in->stop(); }

private:
    std::unique_ptr<juce::MidiInput> in;
};

class SystemDevices final : public MidiPortDevices
{
public:
    juce::Array<juce::MidiDeviceInfo> inputs() override { return juce::MidiInput::getAvailableDevices(); }
    juce::Array<juce::MidiDeviceInfo> outputs() override { return juce::MidiOutput::getAvailableDevices(); }

    std::unique_ptr<MidiInPort> openInput(const juce::String& id, juce::MidiInputCallback* cb) override
    {
        // An empty identifier or a null callback returns null without asking the system, so null
        // is the only failure result the caller sees.
        if (id.isEmpty() || cb == nullptr) return nullptr;
        auto in = juce::MidiInput::openDevice(id, cb);
        return in != nullptr ? std::make_unique<SystemInPort>(std::move(in)) : nullptr;
    }

    std::unique_ptr<MidiOutPort> openOutput(const juce::String& id) override
    {
        if (id.isEmpty()) return nullptr;
        auto out = juce::MidiOutput::openDevice(id);
        return out != nullptr ? std::make_unique<SystemOutPort>(std::move(out)) : nullptr;
    }
};

// Not owned, and read on every current() call: an install or a reset to nullptr takes effect on
// the next lookup, and the installed object must outlive its use.
std::atomic<MidiPortDevices*> installed{nullptr};
} // namespace

MidiPortDevices& MidiPortDevices::current()
{
    if (auto* d = installed.load()) return *d;
    // A function-local static, built only the first time nothing is installed, and kept until the
    // program ends.
    static SystemDevices system;
    return system;
}

void MidiPortDevices::install(MidiPortDevices* devices)
{
    installed.store(devices);
}
