// Hosted create+destroy of the plug-in against a bare pass-through plug-in, both loaded
// by the test host the way a DAW loads them, in one run.
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#if defined(TRELON_TEST_HOST) && defined(TRELON_BARE_BUNDLE)
namespace
{
// Runs once, since it is registered with Iterations(1). It starts the test host with a count of 15
// and both bundles, and reads what the host prints. Then it turns the text from
// "create_destroy_ms" to the end of that line into key/value pairs.
void BM_HostedCreateDestroy(benchmark::State& state)
{
    const bench::ScopedHome home;
    juce::StringPairArray figures;
    for (auto _ : state)
    {
        juce::ChildProcess host;
        const juce::StringArray command{TRELON_TEST_HOST, "--time-create-destroy", "15", TRELON_PLUGIN_BUNDLE,
                                        TRELON_BARE_BUNDLE};
        if (!host.start(command))
        {
            state.SkipWithError("the test host did not start");
            return;
        }
        const auto output = host.readAllProcessOutput();
        host.waitForProcessToFinish(60000);
        // Splits on spaces, so "create_destroy_ms 12 reference_create_destroy_ms 3" gives two
        // pairs. If the number of words is odd, the last word has no value and is dropped by the
        // loop's bound.
        auto words =
            juce::StringArray::fromTokens(output.fromFirstOccurrenceOf("create_destroy_ms", true, false)
                                              .upToFirstOccurrenceOf("\n", false, false),
                                          " ", {});
        for (int i = 0; i + 1 < words.size(); i += 2)
            figures.set(words[i], words[i + 1]);
        // A nonzero exit code or a missing reference figure ends the benchmark with the host's
        // whole output attached.
        if (host.getExitCode() != 0 || figures["reference_create_destroy_ms"].isEmpty())
        {
            state.SkipWithError(("the test host gave no figures: " + output).toRawUTF8());
            return;
        }
    }
    const auto number = [&](const char* key) { return figures[key].getDoubleValue(); };
    state.counters["plugin_ms"] = number("create_destroy_ms");
    state.counters["bare_ms"] = number("reference_create_destroy_ms");
    // The 1e-9 floor keeps a zero or missing reference from dividing by zero. A missing plug-in
    // figure reads as 0, so its ratio comes out as 0.
    state.counters["ratio_to_bare"] =
        number("create_destroy_ms") / juce::jmax(1e-9, number("reference_create_destroy_ms"));
    state.counters["destroy_ratio_to_bare"] =
        number("destroy_ms") / juce::jmax(1e-9, number("reference_destroy_ms"));
    state.counters["files_written_unchanged"] = number("files_written_unchanged");
}
} // namespace
BENCHMARK(BM_HostedCreateDestroy)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif
