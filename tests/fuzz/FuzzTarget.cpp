// One libFuzzer target for one kind of outside input, TRELON_FUZZ_KIND, run through the
// check the suite runs on its corpus (support/InputChecks.h). scripts/fuzz.sh builds and
// runs it; a check that answers a fault aborts, so libFuzzer keeps the input.
#include "support/InputChecks.h"
#include "core/PluginProcessor.h"
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace juce
{
// The message loop's one step (juce_events): runs one pending message, false when none waits.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
struct QuietLog : juce::Logger
{
    void logMessage(const juce::String&) override {}
};

// Made once for the whole run: HOME pointed at a fresh folder (TRELON_FUZZ_HOME, else a
// temporary one), JUCE, the processor and the check.
struct World
{
    juce::File home;
    juce::ScopedJuceInitialiser_GUI juceUp;
    QuietLog log;
    std::unique_ptr<TrelonAudioProcessor> processor;
    std::unique_ptr<InputChecks::Check> check;

    explicit World(juce::File folder) : home(std::move(folder))
    {
        juce::Logger::setCurrentLogger(&log);
        processor = std::make_unique<TrelonAudioProcessor>();
        check = InputChecks::make(TRELON_FUZZ_KIND, *processor);
    }
};

World* world = nullptr;

juce::File freshHome()
{
    if (const char* given = std::getenv("TRELON_FUZZ_HOME"))
    {
        const juce::File folder(given);
        folder.deleteRecursively();
        folder.createDirectory();
        return folder;
    }
    char name[] = "/tmp/trelon-fuzz-home-XXXXXX";
    return juce::File(mkdtemp(name) != nullptr ? juce::String(name) : juce::String("/tmp/trelon-fuzz-home"));
}

// Change messages, timers and asynchronous updates the input left waiting.
void runPendingMessages()
{
    for (int i = 0; i < 256 && juce::dispatchNextMessageOnSystemQueue(true); ++i)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    auto home = freshHome();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    world = new World(home);
    if (world->check == nullptr)
    {
        std::fprintf(stderr, "no check for the kind \"%s\"\n", TRELON_FUZZ_KIND);
        std::abort();
    }
    std::atexit([] { world->home.deleteRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const juce::uint8* data, size_t size)
{
    const auto why = world->check->run(data, size);
    runPendingMessages();
    if (!why.empty())
    {
        std::fprintf(stderr, "%s: %s\n", TRELON_FUZZ_KIND, why.c_str());
        std::abort();
    }
    return 0;
}
