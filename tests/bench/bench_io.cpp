/*
 * Feeds an engine's MIDI input handler in two ways: short channel messages one at a time, and a 64
 * KB sysex dump cut into 256-byte packets. A virtual MIDI setup and a scoped home folder last for
 * the whole benchmark. The channel benchmark takes the engine's queued words every 64 messages so
 * its queues never fill. It reports messages per second, and the sysex benchmark reports bytes per
 * second.
 */
#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "support/VirtualMidi.h"
#include "core/PluginProcessor.h"

namespace
{
// Cycles through five messages in turn: note on 60, controllers 7 and 1, note off 60 and
// controller 74. The engine's thru from instrument to host is on.
void BM_InputChannelMessages(benchmark::State& state)
{
    const bench::ScopedHome home;
    ScopedVirtualMidi midi;
    MidiCntrState engine;
    engine.options().thruInstrumentToHost = true;
    const juce::MidiMessage messages[] = {juce::MidiMessage(0x90, 60, 100), juce::MidiMessage(0xB0, 7, 10),
                                          juce::MidiMessage(0xB0, 1, 64), juce::MidiMessage(0x80, 60, 0),
                                          juce::MidiMessage(0xB0, 74, 20)};
    int i = 0;
    for (auto _ : state)
    {
        auto m = messages[i % 5];
        // Positions 1 and 4 (controllers 7 and 74) get a new value each time. For example, i = 6
        // gives position 1, which becomes controller 7 with value 6.
        if (i % 5 == 1 || i % 5 == 4)
            m = juce::MidiMessage(0xB0, m.getControllerNumber(), i & 127); // values keep changing
        engine.handleIncomingMidiMessage(nullptr, m);
        ++i;
        // Runs when the low six bits of i are zero, which is once every 64 messages. It empties
        // the MIDI and editor queues and the host-bound buffer.
        if ((i & 63) == 0)
        {
            juce::Array<juce::uint32> a;
            juce::Array<juce::uint64> b;
            engine.takeMidiEvents(a);
            engine.takeEvents(b);
            engine.clearHostBound(); // the audio block empties it every block
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InputChannelMessages);

void BM_InputSysex64KIn256BytePackets(benchmark::State& state)
{
    const bench::ScopedHome home;
    ScopedVirtualMidi midi;
    MidiCntrState engine;
    // Builds a 65536-byte dump that starts with F0 and ends with F7. Cut every 256 bytes, this
    // gives 256 packets. Only the first packet starts with F0 and only the last ends with F7.
    std::vector<juce::uint8> dump(65536, 0x11);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    std::vector<juce::MidiMessage> packets;
    for (size_t at = 0; at < dump.size(); at += 256)
        packets.emplace_back(dump.data() + at, 256);
    for (auto _ : state)
        for (auto& p : packets)
            engine.handleIncomingMidiMessage(nullptr, p);
    // Each iteration counts as the whole dump, whatever size the packets are.
    state.SetBytesProcessed(state.iterations() * (int64_t)dump.size());
}
BENCHMARK(BM_InputSysex64KIn256BytePackets);

} // namespace
