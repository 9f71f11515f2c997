#include "support/EditorProbe.h"
#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "core/PluginProcessor.h"
#include "core/PluginEditor.h"
#include "editor/MainComp.h"
#include "panels/ChMixerComp.h"
#include "core/EditorWordQueues.h"

namespace
{
// The main editor built, painted once whole at its default size, and closed.
void BM_MainEditorBuildFirstPaintClose(benchmark::State& state)
{
    const bench::ScopedHome home;
    TrelonAudioProcessor processor;
    juce::Image canvas(juce::Image::ARGB, 1028, 730, true);
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
        {
            juce::Graphics g(canvas);
            editor->paintEntireComponent(g, true);
        }
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(0); // closed panels go on this turn
    }
}
BENCHMARK(BM_MainEditorBuildFirstPaintClose)->Unit(benchmark::kMillisecond);

// A full editor queue (notes, controllers, bends and value changes, as a burst from the MIDI
// thread leaves it) drained in one message-thread call. Reported per word, with the ratio to
// only queueing and taking the same words, timed in the same run.
void BM_EditorDrainsAFullQueue(benchmark::State& state)
{
    const bench::ScopedHome home;
    TrelonAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
    auto& main = *EditorProbe::mainComp(dynamic_cast<TrelonAudioProcessorEditor&>(*editor));
    auto& engine = processor.engine();
    constexpr int words = EditorWordQueues::kEventQueueSize;
    const auto fill = [&engine]
    {
        for (int i = 0; i < words; ++i)
        {
            if (i % 2 == 0) engine.Update_GUI_64_as(AutoParamTable::mixerRow(i % 16, 1 + i % 10), i % 128, 0);
            if (i % 2 == 1 && i / 2 < EditorWordQueues::kMidiEventQueueSize)
            {
                const int kinds[] = {MidiEventKind::NoteOn, MidiEventKind::Controller,
                                     MidiEventKind::PitchBend};
                engine.queueMidiEvent(makeMidiEventWord(kinds[i % 3], i % 16, 1, i % 128));
            }
        }
    };
    juce::Array<juce::uint32> midiWords;
    juce::Array<juce::uint64> eventWords;
    double bare = 0.0, full = 0.0;
    for (auto _ : state)
    {
        auto t0 = juce::Time::getMillisecondCounterHiRes();
        fill();
        engine.takeMidiEvents(midiWords);
        engine.takeEvents(eventWords);
        bare += juce::Time::getMillisecondCounterHiRes() - t0;
        t0 = juce::Time::getMillisecondCounterHiRes();
        fill();
        main.drainQueues();
        full += juce::Time::getMillisecondCounterHiRes() - t0;
    }
    state.SetItemsProcessed(state.iterations() * words);
    state.counters["us_per_word"] = full * 1000.0 / ((double)state.iterations() * words);
    state.counters["ratio_to_queue_only"] = bare > 0.0 ? full / bare : 0.0;
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(0);
}
BENCHMARK(BM_EditorDrainsAFullQueue)->Unit(benchmark::kMillisecond);

// A burst of 16 x 14 mixer row changes, as the instrument's program changes leave them in
// the engine's editor queue, drained by the editor into the strips on the message thread.
// Measured against the floor: the same 224 values handed straight to the strip controls
// with a ready text.
void BM_MixerBurstReachesTheStrips(benchmark::State& state)
{
    const bench::ScopedHome home;
    TrelonAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
    auto& main = *EditorProbe::mainComp(dynamic_cast<TrelonAudioProcessorEditor&>(*editor));
    auto& engine = processor.engine();
    auto& mixer = main.getMixer();
    constexpr int kChannels = 16, kSlots = 14, kChanges = kChannels * kSlots;
    auto* messages = juce::MessageManager::getInstance();

    int round = 0;
    const auto burst = [&]
    {
        ++round;
        for (int c = 0; c < kChannels; ++c)
            for (int k = 0; k < kSlots; ++k)
                if (k != AutoParamTable::kSlotProgram)
                    engine.Update_GUI_64_as(AutoParamTable::mixerRow(c, k), (round + c + k) % 2, 0);
                else
                    engine.Update_GUI_64_as(AutoParamTable::mixerRow(c, k), 1 + round % 2, 0);
        // The last row of the burst shows its new value once the editor has drained it all.
        const int last = (round + kChannels - 1 + kSlots - 1) % 2;
        while (mixer.controlFor(kChannels - 1, kSlots - 1)->value() != last)
            messages->runDispatchLoopUntil(0);
    };
    const auto plain = [&]
    {
        ++round;
        for (int c = 0; c < kChannels; ++c)
            for (int k = 0; k < kSlots; ++k)
                mixer.controlFor(c, k)->ValueHasChanged((round + c + k) % 2, "ON");
    };
    const auto timeOf = [](const auto& work, int rounds)
    {
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        for (int r = 0; r < rounds; ++r)
            work();
        return (juce::Time::getMillisecondCounterHiRes() - t0) / rounds;
    };

    for (auto _ : state)
        burst();
    state.SetItemsProcessed(state.iterations() * kChanges);

    const int rounds = 50;
    const double floorMs = timeOf(plain, rounds);
    const double burstMs = timeOf(burst, rounds);
    state.counters["us_per_change"] = burstMs * 1000.0 / kChanges;
    state.counters["ratio_to_plain_show"] = floorMs > 0.0 ? burstMs / floorMs : 0.0;
    editor.reset();
    messages->runDispatchLoopUntil(0);
}
BENCHMARK(BM_MixerBurstReachesTheStrips)->Unit(benchmark::kMicrosecond);
} // namespace
