#pragma once
#include <juce_events/juce_events.h>

// The whole benchmark run uses one fresh HOME, so the plug-in's data folder lies in a
// temporary folder and no real user's files are touched.
namespace bench
{
// The data folder the plug-in writes into during this run.
juce::File dataFolder();
} // namespace bench
