#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "support/VirtualMidi.h"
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

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
