/*
 * Runs the benchmarks with HOME pointed at a freshly made temporary folder, so dataFolder resolves
 * inside it. An unrecognised argument ends the run with status 1 before that folder is made. The
 * JUCE initialiser is scoped so it is torn down before the folder is deleted.
 */
#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace
{
juce::File& homeFolder()
{
    static juce::File folder;
    return folder;
}
} // namespace

juce::File bench::dataFolder()
{
    return homeFolder().getChildFile("Trelon R5730");
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    homeFolder() = juce::File::getSpecialLocation(juce::File::tempDirectory)
                       .getChildFile("trelon-bench-home-" +
                                     juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()));
    homeFolder().createDirectory();
    setenv("HOME", homeFolder().getFullPathName().toRawUTF8(), 1);
    // With XDG_CONFIG_HOME unset, lookups that follow the XDG rules fall back to the new HOME.
    unsetenv("XDG_CONFIG_HOME");

    {
        const juce::ScopedJuceInitialiser_GUI gui;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    homeFolder().deleteRecursively();
    return 0;
}
