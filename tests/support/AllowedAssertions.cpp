#include "support/AllowedAssertions.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>

namespace
{
// The places the list allows: each line's first word, comments (from '#') and blank lines aside.
std::set<juce::String> readList(const juce::File& file)
{
    std::set<juce::String> places;
    juce::StringArray lines;
    file.readLines(lines);
    for (const auto& line : lines)
    {
        const auto entry = line.upToFirstOccurrenceOf("#", false, false).trim();
        if (entry.isNotEmpty()) places.insert(entry.upToFirstOccurrenceOf(" ", false, false));
    }
    return places;
}
} // namespace

AllowedAssertions::AllowedAssertions(std::set<juce::String> allowedPlaces) : allowed(std::move(allowedPlaces))
{
}

void AllowedAssertions::install()
{
    const juce::File list(TRELON_ALLOWED_ASSERTIONS);
    if (!list.existsAsFile())
    {
        std::cerr << "The list of allowed assertions is missing: " << list.getFullPathName() << std::endl;
        std::exit(1);
    }
    // Never deleted: assertions at the program's end (JUCE's leak detector) still come here.
    static auto* logger = new AllowedAssertions(readList(list));
    juce::Logger::setCurrentLogger(logger);
    std::atexit([] { logger->report(); });
}

void AllowedAssertions::logMessage(const juce::String& message)
{
    if (!isAssertion(message))
    {
        juce::Logger::outputDebugString(message); // where JUCE writes it without a logger
        return;
    }
    const auto place = message.fromFirstOccurrenceOf(kPrefix, false, false).trim();
    if (allowed.count(place) != 0)
    {
        const std::lock_guard<std::mutex> g(lock);
        ++seen[place];
        return;
    }
    std::cerr << message << std::endl;
    ADD_FAILURE() << message << " (not in tests/allowed-assertions.txt)";
}

void AllowedAssertions::report()
{
    const std::lock_guard<std::mutex> g(lock);
    for (const auto& [place, count] : seen)
        std::cerr << "allowed assertion failure " << place << ": " << count << std::endl;
}
