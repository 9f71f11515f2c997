#pragma once
// In a build with assertions (TRELON_ASSERTIONS), every JUCE assertion failure reaches
// juce::Logger. The test program's logger fails the running test on one that
// tests/allowed-assertions.txt does not list, and prints it as JUCE does, which CTest also
// fails on; one that the list allows is only counted. The same list serves the tests that
// run other programs (tests/check-assertions.sh).
#include <juce_core/juce_core.h>
#include <map>
#include <mutex>
#include <set>

class AllowedAssertions : public juce::Logger
{
public:
    // Reads the list; installs itself as JUCE's logger until the end of the program.
    static void install();

    // Whether a log line is one of JUCE's assertion failures.
    static bool isAssertion(const juce::String& message) { return message.startsWith(kPrefix); }

    void logMessage(const juce::String& message) override;

private:
    // What juce::logAssertion writes before the file name and line.
    static constexpr const char* kPrefix = "JUCE Assertion failure in ";

    explicit AllowedAssertions(std::set<juce::String> allowedPlaces);
    // Prints how often each allowed failure was seen.
    void report();

    const std::set<juce::String> allowed; // "File.cpp:123", as JUCE names the place
    std::mutex lock;                      // guards seen
    std::map<juce::String, int> seen;
};
