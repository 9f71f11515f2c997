#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "support/VirtualMidi.h"
#include "support/EngineProbe.h"
#include "core/PluginProcessor.h"
#include "core/HandlerComp.h"
#include "core/MIDI_PORTS_Control.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
struct CountingHost : juce::AudioProcessorListener
{
    int changes = 0;
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
};

} // namespace

// The host sets every parameter once (each to a new value), with the instrument's
// output open, so every row that sends does send.
void BM_HostSetsAllParameters(benchmark::State& state)
{
    const bench::ScopedHome home;
    ScopedVirtualMidi midi;
    midi.devices.addOutput(kOut);
    TrelonAudioProcessor p;
    p.engine().openPortByName(false, kOut);
    const int count = p.getNumParameters();
    int pass = 0;
    for (auto _ : state)
    {
        const float v = (pass++ & 1) ? 0.25f : 0.75f;
        for (int row = 0; row < count; ++row)
            p.setParameter(row, v);
        p.engine().ports()->flushProgramSelects();
        state.PauseTiming();
        midi.devices.clearSent(kOut);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HostSetsAllParameters)->Unit(benchmark::kMillisecond);

// A burst of 1000 controller changes from the instrument, up to the host's
// notifications for all of them.
void BM_InstrumentControllerBurstReachesHost(benchmark::State& state)
{
    const bench::ScopedHome home;
    ScopedVirtualMidi midi;
    TrelonAudioProcessor p;
    CountingHost host;
    p.addListener(&host);
    auto& engine = p.engine();
    // 1000 controller rows: channels 1 to 16, controllers 33 to 95.
    const auto burst = [&](int value)
    {
        for (int i = 0; i < 1000; ++i)
            engine.handleIncomingMidiMessage(nullptr, juce::MidiMessage(0xB0 | (i % 16), 33 + i / 16, value));
    };
    burst(99);
    p.changeListenerCallback(&engine.handler());
    int pass = 0;
    for (auto _ : state)
    {
        host.changes = 0;
        burst(100 + (pass++ & 1)); // every row changes on every pass
        p.changeListenerCallback(&engine.handler());
        if (host.changes != 1000)
        {
            state.SkipWithError("not every change reached the host");
            break;
        }
        state.PauseTiming();
        juce::Array<juce::uint64> words;
        engine.takeEvents(words);
        state.ResumeTiming();
    }
    p.removeListener(&host);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_InstrumentControllerBurstReachesHost)->Unit(benchmark::kMicrosecond);

// The same burst with the message loop on the plug-in's own thread (a Linux VST3 host with no
// editor open): the drain leaves the 1000 reports for the host's blocks, which carry them
// (64-sample blocks, no MIDI). Against the burst told at once, timed in the same run.
void BM_InstrumentControllerBurstReachesHostInBlocks(benchmark::State& state)
{
    const bench::ScopedHome home;
    ScopedVirtualMidi midi;
    TrelonAudioProcessor p;
    CountingHost host;
    p.addListener(&host);
    auto& engine = p.engine();
    constexpr int kBlockSamples = 64;
    p.setRateAndBufferSizeDetails(48000.0, kBlockSamples);
    p.prepareToPlay(48000.0, kBlockSamples);
    juce::AudioBuffer<float> audio(2, kBlockSamples);
    juce::MidiBuffer midiIn;
    const auto burst = [&](int value)
    {
        for (int i = 0; i < 1000; ++i)
            engine.handleIncomingMidiMessage(nullptr, juce::MidiMessage(0xB0 | (i % 16), 33 + i / 16, value));
    };
    const auto now = [] { return juce::Time::getMillisecondCounterHiRes(); };
    burst(99);
    p.changeListenerCallback(&engine.handler());
    double atOnceMs = 0.0, inBlocksMs = 0.0;
    int pass = 0, blocks = 0;
    for (auto _ : state)
    {
        // The reference: told at once, the message loop the host's.
        EngineProbe::setMessageLoopIsHosts(p, true);
        host.changes = 0;
        double t0 = now();
        burst(100 + (pass++ & 1));
        p.changeListenerCallback(&engine.handler());
        atOnceMs += now() - t0;

        EngineProbe::setMessageLoopIsHosts(p, false);
        host.changes = 0;
        t0 = now();
        burst(100 + (pass++ & 1));
        p.changeListenerCallback(&engine.handler());
        while (EngineProbe::reportsWaitForBlocks(p))
        {
            audio.clear();
            p.processBlock(audio, midiIn);
            ++blocks;
        }
        inBlocksMs += now() - t0;
        if (host.changes != 1000)
        {
            state.SkipWithError("not every change reached the host");
            break;
        }
        state.PauseTiming();
        juce::Array<juce::uint64> words;
        engine.takeEvents(words);
        state.ResumeTiming();
    }
    p.removeListener(&host);
    const double iterations = juce::jmax(1.0, (double)state.iterations());
    state.counters["blocks"] = blocks / iterations;
    state.counters["told_at_once_us"] = 1000.0 * atOnceMs / iterations;
    state.counters["in_blocks_us"] = 1000.0 * inBlocksMs / iterations;
    state.counters["ratio_to_told_at_once"] = atOnceMs > 0.0 ? inBlocksMs / atOnceMs : 0.0;
}
BENCHMARK(BM_InstrumentControllerBurstReachesHostInBlocks)->Unit(benchmark::kMicrosecond);

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
