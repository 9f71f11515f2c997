// Seeded mutation runs (support/MutationRun.h) of every outside input through its check
// (support/InputChecks.h): tests/fuzz_corpus/<kind> as it is, with what the fuzz targets
// found, then mutants of it.
#include "support/Bytes.h"
#include "support/MutationRun.h"
#include "support/TempHome.h"
#include "support/CapturedLog.h"
#include "support/InputChecks.h"
#include "core/PluginProcessor.h"

#include <map>

namespace
{
// Mutants per kind, out of TRELON_FUZZ_ITERATIONS (20000 by default): the checks that go
// through files and the processor cost more per input.
int mutantsOf(const std::string& kind)
{
    static const std::map<std::string, int> perMille = {
        {"settings", 30}, {"ports", 30}, {"bankimage", 10}, {"bankfile", 10}, {"library", 20},
        {"hoststate", 6}, {"fxb", 6},    {"fxp", 10},       {"midiin", 100},
    };
    const auto it = perMille.find(kind);
    return (int)((juce::int64)mutation::envInt("TRELON_FUZZ_ITERATIONS", 20000) *
                 (it != perMille.end() ? it->second : 5) / 1000);
}

struct InputFuzz : ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(InputFuzz, CorpusAndMutants)
{
    TempHome home;
    CapturedLog log;
    TrelonAudioProcessor processor;
    const auto kind = GetParam();
    auto check = InputChecks::make(kind, processor);
    ASSERT_NE(check, nullptr);
    MUTATION_RUN(kind.c_str(), mutantsOf(kind),
                 [&](const Bytes& input, int)
                 {
                     const auto why = check->run(input.data(), input.size());
                     if (!why.empty()) ADD_FAILURE() << kind << ": " << why;
                     return why.empty();
                 });
    check.reset();
    EXPECT_TRUE(waitForPostedMessages());
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputFuzz, ::testing::ValuesIn(InputChecks::kinds()),
                         [](const ::testing::TestParamInfo<std::string>& kind) { return kind.param; });
