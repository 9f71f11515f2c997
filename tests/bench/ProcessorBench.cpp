#include "BenchSupport.h"
#include "core/PluginProcessor.h"
#include <benchmark/benchmark.h>

// Start-up and shutdown of the plug-in: the engine comes up, and on the way down every
// data file is written.
static void ProcessorConstructDestroy(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto processor = std::make_unique<TrelonAudioProcessor>();
        benchmark::DoNotOptimize(processor.get());
        processor.reset();
    }
    if (!bench::dataFolder().getChildFile("preset bank.r5730arrbank").existsAsFile())
        state.SkipWithError("shutdown wrote no bank file");
}
BENCHMARK(ProcessorConstructDestroy)->Unit(benchmark::kMillisecond);

// Opening and closing the editor of a running instance.
static void EditorOpenClose(benchmark::State& state)
{
    TrelonAudioProcessor processor;
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
        benchmark::DoNotOptimize(editor.get());
        editor.reset();
    }
}
BENCHMARK(EditorOpenClose)->Unit(benchmark::kMillisecond);
