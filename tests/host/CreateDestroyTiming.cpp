#include "HostChecks.h"
#include <algorithm>
#include <iostream>

// Times hosted create+destroy of the plug-in against a reference bundle loaded the same
// way, in alternating rounds, and counts the data files a destroy with nothing changed
// wrote. Prints one line of figures for the benchmark program to read.
namespace host
{
namespace
{
double median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The plug-in's data folder: beside the user application-data folder.
juce::File dataFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getSiblingFile("Trelon R5730");
}

const juce::Time kLongAgo(2001, 0, 1, 12, 0);

struct Timing
{
    std::vector<double> createDestroy, destroy;
};

bool oneRound(Session& session, Timing& timing)
{
    juce::String error;
    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    auto instance = session.createInstance(error);
    if (instance == nullptr)
    {
        std::cout << "FAIL " << session.bundle().getFullPathName() << ": " << error << std::endl;
        return false;
    }
    const auto t1 = juce::Time::getMillisecondCounterHiRes();
    instance.reset();
    const auto t2 = juce::Time::getMillisecondCounterHiRes();
    timing.createDestroy.push_back(t2 - t0);
    timing.destroy.push_back(t2 - t1);
    return true;
}
} // namespace

int timeCreateDestroy(int rounds, const juce::File& plugin, const juce::File& reference)
{
    Session mine(plugin), bare(reference);
    Timing warm, mineTiming, bareTiming;
    // The first round of each loads its module, and the plug-in's makes its data files.
    if (!oneRound(mine, warm) || !oneRound(bare, warm)) return 1;

    juce::Array<juce::File> files = dataFolder().findChildFiles(juce::File::findFiles, false);
    for (auto& f : files)
        f.setLastModificationTime(kLongAgo);

    for (int r = 0; r < rounds; ++r)
        if (!oneRound(mine, mineTiming) || !oneRound(bare, bareTiming)) return 1;

    int written = 0;
    for (auto& f : dataFolder().findChildFiles(juce::File::findFiles, false))
        if (!files.contains(f) || f.getLastModificationTime() != kLongAgo) ++written;

    const auto mineAll = median(mineTiming.createDestroy), bareAll = median(bareTiming.createDestroy);
    const auto mineDestroy = median(mineTiming.destroy), bareDestroy = median(bareTiming.destroy);
    std::cout << "create_destroy_ms " << mineAll << " reference_create_destroy_ms " << bareAll
              << " destroy_ms " << mineDestroy << " reference_destroy_ms " << bareDestroy << " data_files "
              << files.size() << " files_written_unchanged " << written << std::endl;
    return 0;
}
} // namespace host
