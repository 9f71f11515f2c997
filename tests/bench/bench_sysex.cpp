/*
 * Times a 2048-byte chunk two ways. The first is a full round trip: a dump is built and sent out a
 * virtual MIDI output, then captured there. It is fed back in as incoming MIDI and unpacked into
 * channel 1's program edit object. The second is a bare qelclass pack and unpack. Both report
 * throughput as 2048 payload bytes per iteration.
 */
#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "support/VirtualMidi.h"
#include "core/MidiCntrState.h"
#include "objects/qelclass.h"

namespace
{
juce::MemoryBlock chunk2048()
{
    juce::MemoryBlock data(2048, false);
    auto* d = static_cast<juce::uint8*>(data.getData());
    // 31 is odd, so each run of 256 bytes holds every byte value once; e.g. i = 9 gives 286,
    // stored as 30.
    for (int i = 0; i < 2048; ++i)
        d[i] = (juce::uint8)(i * 31 + 7);
    return data;
}

// Build the dump, pack it, send it through the device seam, take what left the port,
// hand it to the engine's input as the instrument would, and let the dispatcher unpack
// it into channel 1's program edit object.
void BM_SysexObjectChunkRoundTrip(benchmark::State& state)
{
    const bench::ScopedHome home;
    ScopedVirtualMidi midi;
    midi.devices.addOutput("Bench SysEx Out");
    MidiCntrState engine;
    engine.openPortByName(false, "Bench SysEx Out");
    auto data = chunk2048();
    for (auto _ : state)
    {
        juce::MemoryBlock body;
        RL6Class::Dump_Print(0, 2, 0, 4, data, 1, body);
        engine.SEND_velm_SYSEX(body);
        midi.devices.waitForSent("Bench SysEx Out", 1, 1000);
        const auto sent = midi.devices.sent("Bench SysEx Out");
        // Cleared each pass so that front() is always this pass's message, not one left from an
        // earlier pass.
        midi.devices.clearSent("Bench SysEx Out");
        if (sent.empty())
        {
            state.SkipWithError("nothing left the port");
            break;
        }
        const auto& bytes = sent.front().bytes;
        engine.handleIncomingMidiMessage(nullptr, juce::MidiMessage(bytes.data(), (int)bytes.size()));
        benchmark::DoNotOptimize(
            engine.rl6().programEdit(0)->part4.withData([](const auto& b) { return b.getSize(); }));
    }
    // The content is compared once, after the timed loop, so the check adds nothing to the time
    // per iteration.
    if (engine.rl6().programEdit(0)->part4.getData() != data) state.SkipWithError("chunk changed on the way");
    state.SetBytesProcessed((int64_t)state.iterations() * 2048);
}
BENCHMARK(BM_SysexObjectChunkRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_SysexPackUnpack2048(benchmark::State& state)
{
    auto data = chunk2048();
    for (auto _ : state)
    {
        auto packed = qelclass::DATA_PACK(data);
        benchmark::DoNotOptimize(qelclass::DATA_UN_PACK(packed));
    }
    state.SetBytesProcessed((int64_t)state.iterations() * 2048);
}
BENCHMARK(BM_SysexPackUnpack2048);
} // namespace
