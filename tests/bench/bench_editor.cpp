#include <benchmark/benchmark.h>
#include "core/PluginProcessor.h"
#include <cstdlib>

namespace
{
// JUCE and a throw-away HOME for the editor cases.
void setUpEditorBench()
{
    static const bool done = []
    {
        const auto home =
            juce::File::getSpecialLocation(juce::File::tempDirectory)
                .getChildFile("trelon-bench-editor-" + juce::String(juce::Time::currentTimeMillis()));
        home.createDirectory();
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        unsetenv("XDG_CONFIG_HOME");
        static juce::ScopedJuceInitialiser_GUI gui;
        return true;
    }();
    juce::ignoreUnused(done);
}

// The main editor built, painted once whole at its default size, and closed.
void BM_MainEditorBuildFirstPaintClose(benchmark::State& state)
{
    setUpEditorBench();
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
