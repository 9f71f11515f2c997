#pragma once
#include <juce_core/juce_core.h>
#include "support/AllowedAssertions.h"

// Takes the log lines for its lifetime; assertion failures still go to the logger it
// replaced (support/AllowedAssertions.h), which it puts back.
struct CapturedLog : juce::Logger
{
    CapturedLog() : previous(juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger(this); }
    ~CapturedLog() override { juce::Logger::setCurrentLogger(previous); }
    void logMessage(const juce::String& message) override
    {
        if (auto* judge = dynamic_cast<AllowedAssertions*>(previous);
            judge && AllowedAssertions::isAssertion(message))
            return judge->logMessage(message);
        const juce::ScopedLock sl(lock);
        lines.add(message);
    }
    bool mentions(const juce::File& file) const
    {
        const juce::ScopedLock sl(lock);
        for (auto& l : lines)
            if (l.contains(file.getFullPathName())) return true;
        return false;
    }
    void clear()
    {
        const juce::ScopedLock sl(lock);
        lines.clear();
    }
    juce::Logger* const previous;
    juce::CriticalSection lock; // guards lines
    juce::StringArray lines;
};
