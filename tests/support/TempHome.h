#pragma once
#include <functional>
#include <gtest/gtest.h>
#include "support/WaitFor.h"
#include <juce_events/juce_events.h>
#include <cstdlib>

// Points HOME at a fresh temporary folder for one test, so every data file
// the plug-in reads or writes lies there.
class TempHome
{
public:
    TempHome()
    {
        if (const char* h = std::getenv("HOME")) previous = h;
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("trelon-home-" +
                                   juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()));
        folder.createDirectory();
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~TempHome()
    {
        setenv("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }
    const juce::File& path() const { return folder; }
    juce::File dataFolder() const { return folder.getChildFile("Trelon R5730"); }

private:
    juce::File folder;
    juce::String previous;
};

// A test with its own HOME.
class HomeTest : public ::testing::Test
{
protected:
    TempHome home;
};
