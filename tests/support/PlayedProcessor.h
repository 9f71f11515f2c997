#pragma once
// A processor a host plays: the virtual MIDI devices with the instrument's output port, which
// it opens when the test says, and a play head whose transport the test sets.
#include "support/TempHome.h"
#include "support/Bytes.h"
#include "support/EngineProbe.h"
#include "support/ScriptedPlayHead.h"
#include "support/VirtualMidi.h"
#include "core/PluginProcessor.h"
#include "core/MIDI_PORTS_Control.h"
#include <ostream>

// A message of a MIDI buffer at its sample position.
struct Timed
{
    int sample;
    Bytes bytes;
    bool operator==(const Timed& o) const { return sample == o.sample && bytes == o.bytes; }
};

inline std::ostream& operator<<(std::ostream& os, const Timed& t)
{
    os << t.sample << ":";
    for (auto b : t.bytes)
        os << " " << std::hex << (int)b << std::dec;
    return os;
}

inline std::vector<Timed> events(const juce::MidiBuffer& b)
{
    std::vector<Timed> r;
    for (const auto m : b)
        r.push_back({m.samplePosition, bytesOf(m)});
    return r;
}

struct PlayedProcessor : HomeTest
{
    ScopedVirtualMidi midi;
    std::unique_ptr<TrelonAudioProcessor> p;
    ScriptedPlayHead head;

    PlayedProcessor()
    {
        midi.devices.addOutput(kOut);
        p = std::make_unique<TrelonAudioProcessor>();
        p->setPlayHead(&head);
    }
    ~PlayedProcessor() override { p.reset(); }

    MidiCntrState& engine() { return p->engine(); }
    void openOutput() { engine().openPortByName(false, kOut); }
    void prepare(double rate, int n)
    {
        p->setRateAndBufferSizeDetails(rate, n);
        p->prepareToPlay(rate, n);
    }
    // What reached the instrument, once at least n messages have and every block handed over
    // so far has left.
    std::vector<SentMessage> sentMessages(size_t n = 0)
    {
        EXPECT_TRUE(midi.devices.waitForSent(kOut, n, kWaitDeadlineMs)) << n << " messages";
        EXPECT_TRUE(EngineProbe::waitForAudioBlocks(*engine().ports(), kWaitDeadlineMs));
        EXPECT_TRUE(midi.devices.waitUntilDelivered(kOut, kWaitDeadlineMs));
        return midi.devices.sent(kOut);
    }
    // The same messages' bytes.
    std::vector<Bytes> sent(size_t n = 0)
    {
        std::vector<Bytes> r;
        for (auto& s : sentMessages(n))
            r.push_back(s.bytes);
        return r;
    }
};
