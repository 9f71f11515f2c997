#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>
#include <memory>
#include <vector>
#include "../support/WaitFor.h"

// A small VST3 host: loads the built bundle the way a DAW does and checks what it sees.
// Each check lives in a table; later work adds checks with HOST_CHECK in any tests/host/*.cpp.
namespace host
{

// The hosting side hands parameter sets made off its message thread to the plug-in's
// controller on a 60 Hz timer, later than to its processor. Waits for a round of it: no set
// made before the call lands on the controller after it.
inline bool waitForHandOverOfSets()
{
    constexpr int kHandOverRoundMs = 1000 / 60 + 1;
    return waitForTimerRound(kHandOverRoundMs);
}

// What every check gets: the bundle, its description and fresh instances of it.
class Session
{
public:
    explicit Session(const juce::File& bundle);

    const juce::File& bundle() const noexcept { return bundleFile; }
    // Null when the bundle holds no VST3 class (every check then fails on it).
    const juce::PluginDescription* description() const;
    // A fresh instance, prepared as a host would before use; null (with the reason) on failure.
    std::unique_ptr<juce::AudioPluginInstance> createInstance(juce::String& error);

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

private:
    juce::File bundleFile;
    juce::AudioPluginFormatManager formats;
    juce::OwnedArray<juce::PluginDescription> found;
};

// A check's findings: every failed expectation adds a line.
class Result
{
public:
    void expect(bool ok, const juce::String& what)
    {
        if (!ok) failures.add(what);
    }

    template <typename A, typename B>
    void expectEqual(const A& actual, const B& expected, const juce::String& what)
    {
        if (!(actual == expected))
            failures.add(what + ": got \"" + juce::String(actual) + "\", expected \"" +
                         juce::String(expected) + "\"");
    }

    void fail(const juce::String& what) { failures.add(what); }
    bool passed() const noexcept { return failures.isEmpty(); }

    juce::StringArray failures;
};

using CheckFunction = std::function<void(Session&, Result&)>;

struct Check
{
    juce::String name;
    CheckFunction run;
};

// Checks in the order they were registered.
std::vector<Check>& checks();

struct RegisterCheck
{
    RegisterCheck(const char* name, CheckFunction function)
    {
        checks().push_back({name, std::move(function)});
    }
};

// Times hosted create+destroy of `plugin` against `reference` and prints the figures (0 on success).
int timeCreateDestroy(int rounds, const juce::File& plugin, const juce::File& reference);

// Shared helpers.
std::unique_ptr<juce::AudioPluginInstance> instanceOrFail(Session& session, Result& result);
// Parameters JUCE's VST3 wrapper adds on its own: hidden "MIDI CC" ones that carry host
// controllers as MIDI, a bypass and a program parameter.
bool isWrapperParameter(const juce::AudioPluginInstance& p, const juce::AudioProcessorParameter& param);
// The plug-in's own parameters in host order, wrapper parameters left out.
juce::Array<juce::AudioProcessorParameter*> ownParameters(const juce::AudioPluginInstance& p);
// The wrapper's program parameter, through which the live program names can be read.
juce::AudioProcessorParameter* programParameter(const juce::AudioPluginInstance& p);

// The plug-in's own value of each row, from the live state in its saved state; empty when
// there is none.
juce::Array<int> pluginRows(juce::AudioPluginInstance& p);

} // namespace host

#define HOST_CHECK(function, name)                                                                           \
    static void function(host::Session&, host::Result&);                                                     \
    static const host::RegisterCheck function##Registration(name, function);                                 \
    static void function(host::Session& session, host::Result& result)
