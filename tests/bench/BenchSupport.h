#pragma once
#include <juce_events/juce_events.h>
#include <cstdlib>

// The whole benchmark run uses one fresh HOME, so the plug-in's data folder lies in a
// temporary folder and no real user's files are touched.
namespace bench
{
// The data folder the plug-in writes into during this run.
juce::File dataFolder();

// A fresh HOME of its own for one benchmark, so what it reads and writes is not left by
// another; the run's HOME comes back, and the folder goes, when it ends.
class ScopedHome
{
public:
    ScopedHome()
    {
        folder.createDirectory();
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~ScopedHome()
    {
        setenv("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }
    const juce::File& path() const { return folder; }

private:
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("trelon-bench-" + juce::String::toHexString(
                                                                juce::Random::getSystemRandom().nextInt64()));
    juce::String previous = juce::SystemStats::getEnvironmentVariable("HOME", {});

    JUCE_DECLARE_NON_COPYABLE(ScopedHome)
};
} // namespace bench
