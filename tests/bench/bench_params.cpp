#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "support/HostRecorder.h"
#include "support/VirtualMidi.h"
#include "support/EngineProbe.h"
#include "core/PluginProcessor.h"
#include "core/HandlerComp.h"
#include "core/MIDI_PORTS_Control.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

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

namespace
{
// A processor the instrument sends bursts of 1000 controller changes to (channels 1 to 16,
// controllers 33 to 95), each burst changing every row; the host records what it hears.
struct ControllerBursts
{
    const bench::ScopedHome home;
    ScopedVirtualMidi midi;
    TrelonAudioProcessor p;
    HostRecorder host;
    int pass = 0;

    static constexpr int kChanges = 1000;

    ControllerBursts()
    {
        p.addListener(&host);
        send(99);
        drain();
    }
    ~ControllerBursts() { p.removeListener(&host); }

    void send() { send(100 + (pass++ & 1)); }
    void send(int value)
    {
        host.takeChanges();
        for (int i = 0; i < kChanges; ++i)
            p.engine().handleIncomingMidiMessage(nullptr,
                                                 juce::MidiMessage(0xB0 | (i % 16), 33 + i / 16, value));
    }
    // The change message's drain: reports what the burst queued.
    void drain() { p.changeListenerCallback(&p.engine().handler()); }
    // Whether the host heard the whole burst; takes what it heard.
    bool heardAll() { return host.takeChanges().size() == (size_t)kChanges; }
    // The editor's words the burst queued, out of the way.
    void dropWords()
    {
        juce::Array<juce::uint64> words;
        p.engine().takeEvents(words);
    }
};
} // namespace

// A burst of 1000 controller changes from the instrument, up to the host's
// notifications for all of them.
void BM_InstrumentControllerBurstReachesHost(benchmark::State& state)
{
    ControllerBursts rig;
    for (auto _ : state)
    {
        rig.send();
        rig.drain();
        if (!rig.heardAll())
        {
            state.SkipWithError("not every change reached the host");
            break;
        }
        state.PauseTiming();
        rig.dropWords();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ControllerBursts::kChanges);
}
BENCHMARK(BM_InstrumentControllerBurstReachesHost)->Unit(benchmark::kMicrosecond);

// The same burst with the message loop on the plug-in's own thread (a Linux VST3 host with no
// editor open): the drain leaves the 1000 reports for the host's blocks, which carry them
// (64-sample blocks, no MIDI). Against the burst told at once, timed in the same run.
void BM_InstrumentControllerBurstReachesHostInBlocks(benchmark::State& state)
{
    ControllerBursts rig;
    constexpr int kBlockSamples = 64;
    rig.p.setRateAndBufferSizeDetails(48000.0, kBlockSamples);
    rig.p.prepareToPlay(48000.0, kBlockSamples);
    juce::AudioBuffer<float> audio(2, kBlockSamples);
    juce::MidiBuffer midiIn;
    const auto now = [] { return juce::Time::getMillisecondCounterHiRes(); };
    double atOnceMs = 0.0, inBlocksMs = 0.0;
    int blocks = 0;
    for (auto _ : state)
    {
        // The reference: told at once, the message loop the host's.
        EngineProbe::setMessageLoopIsHosts(rig.p, true);
        double t0 = now();
        rig.send();
        rig.drain();
        atOnceMs += now() - t0;
        const bool atOnce = rig.heardAll();

        EngineProbe::setMessageLoopIsHosts(rig.p, false);
        t0 = now();
        rig.send();
        rig.drain();
        while (EngineProbe::reportsWaitForBlocks(rig.p))
        {
            audio.clear();
            rig.p.processBlock(audio, midiIn);
            ++blocks;
        }
        inBlocksMs += now() - t0;
        if (!atOnce || !rig.heardAll())
        {
            state.SkipWithError("not every change reached the host");
            break;
        }
        state.PauseTiming();
        rig.dropWords();
        state.ResumeTiming();
    }
    const double iterations = juce::jmax(1.0, (double)state.iterations());
    state.counters["blocks"] = blocks / iterations;
    state.counters["told_at_once_us"] = 1000.0 * atOnceMs / iterations;
    state.counters["in_blocks_us"] = 1000.0 * inBlocksMs / iterations;
    state.counters["ratio_to_told_at_once"] = atOnceMs > 0.0 ? inBlocksMs / atOnceMs : 0.0;
}
BENCHMARK(BM_InstrumentControllerBurstReachesHostInBlocks)->Unit(benchmark::kMicrosecond);

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
