#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "core/PluginProcessor.h"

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
} // namespace
