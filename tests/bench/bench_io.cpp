#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "support/VirtualMidi.h"
#include "core/PluginProcessor.h"

namespace
{
struct Head : juce::AudioPlayHead
{
    juce::AudioPlayHead::PositionInfo info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};

void BM_InputChannelMessages(benchmark::State& state)
{
    const bench::ScopedHome home;
    ScopedVirtualMidi midi;
    MidiCntrState engine;
    engine.thruInstrumentToHost = true;
    const juce::MidiMessage messages[] = {juce::MidiMessage(0x90, 60, 100), juce::MidiMessage(0xB0, 7, 10),
                                          juce::MidiMessage(0xB0, 1, 64), juce::MidiMessage(0x80, 60, 0),
                                          juce::MidiMessage(0xB0, 74, 20)};
    int i = 0;
    for (auto _ : state)
    {
        auto m = messages[i % 5];
        if (i % 5 == 1 || i % 5 == 4)
            m = juce::MidiMessage(0xB0, m.getControllerNumber(), i & 127); // values keep changing
        engine.handleIncomingMidiMessage(nullptr, m);
        ++i;
        if ((i & 63) == 0)
        {
            juce::Array<juce::uint32> a;
            juce::Array<juce::uint64> b;
            engine.takeMidiEvents(a);
            engine.takeEvents(b);
            const juce::ScopedLock sl(engine.lock); // as the audio block does every few ms
            engine.hostBoundBuffer.clear();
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
    std::vector<juce::uint8> dump(65536, 0x11);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    std::vector<juce::MidiMessage> packets;
    for (size_t at = 0; at < dump.size(); at += 256)
        packets.emplace_back(dump.data() + at, 256);
    for (auto _ : state)
        for (auto& p : packets)
            engine.handleIncomingMidiMessage(nullptr, p);
    state.SetBytesProcessed(state.iterations() * (int64_t)dump.size());
}
BENCHMARK(BM_InputSysex64KIn256BytePackets);

// One 512-sample block at 48 kHz with clock on and 64 thru events.
void BM_AudioBlockClockAndThru(benchmark::State& state)
{
    const bench::ScopedHome home;
    ScopedVirtualMidi midi;
    midi.devices.addOutput("Bench Out");
    TrelonAudioProcessor p;
    p.engine().openPortByName(false, "Bench Out");
    p.engine().clockOn = true;
    p.engine().thruHostToInstrument = true;
    Head head;
    head.info.setIsPlaying(true);
    head.info.setBpm(120.0);
    p.setPlayHead(&head);
    p.setRateAndBufferSizeDetails(48000, 512);
    p.prepareToPlay(48000, 512);
    juce::AudioBuffer<float> audio(2, 512);
    juce::MidiBuffer block;
    block.ensureSize(4096);
    double ppq = 0;
    for (auto _ : state)
    {
        block.clear();
        for (int i = 0; i < 64; ++i)
            block.addEvent(juce::MidiMessage(i % 2 == 0 ? 0x90 : 0x80, 60, 100), i * 8);
        head.info.setPpqPosition(ppq);
        ppq += 512 / 24000.0;
        p.processBlock(audio, block);
    }
    // The same work for a bare pass-through block, timed here so the ratio shows in the output.
    const int rounds = 2000;
    double t0 = juce::Time::getMillisecondCounterHiRes();
    for (int r = 0; r < rounds; ++r)
    {
        block.clear();
        for (int i = 0; i < 64; ++i)
            block.addEvent(juce::MidiMessage(i % 2 == 0 ? 0x90 : 0x80, 60, 100), i * 8);
        block.clear();
        benchmark::DoNotOptimize(audio.getReadPointer(0));
        benchmark::ClobberMemory();
    }
    const double bare = (juce::Time::getMillisecondCounterHiRes() - t0) / rounds;
    t0 = juce::Time::getMillisecondCounterHiRes();
    for (int r = 0; r < rounds; ++r)
    {
        block.clear();
        for (int i = 0; i < 64; ++i)
            block.addEvent(juce::MidiMessage(i % 2 == 0 ? 0x90 : 0x80, 60, 100), i * 8);
        head.info.setPpqPosition(ppq);
        ppq += 512 / 24000.0;
        p.processBlock(audio, block);
    }
    const double full = (juce::Time::getMillisecondCounterHiRes() - t0) / rounds;
    state.counters["ratio_to_bare"] = bare > 0.0 ? full / bare : 0.0;
}
BENCHMARK(BM_AudioBlockClockAndThru)->Unit(benchmark::kMicrosecond);

// The same block for a bare pass-through processor: the floor the block above is measured against.
void BM_AudioBlockBarePassThrough(benchmark::State& state)
{
    const bench::ScopedHome home;
    juce::AudioBuffer<float> audio(2, 512);
    juce::MidiBuffer block;
    block.ensureSize(4096);
    for (auto _ : state)
    {
        block.clear();
        for (int i = 0; i < 64; ++i)
            block.addEvent(juce::MidiMessage(i % 2 == 0 ? 0x90 : 0x80, 60, 100), i * 8);
        block.clear();
        benchmark::DoNotOptimize(audio.getReadPointer(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AudioBlockBarePassThrough)->Unit(benchmark::kMicrosecond);
} // namespace
