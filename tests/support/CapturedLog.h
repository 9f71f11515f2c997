#pragma once
#include <juce_core/juce_core.h>

// Takes the log lines for its lifetime.
struct CapturedLog : juce::Logger
{
    CapturedLog() { juce::Logger::setCurrentLogger(this); }
    ~CapturedLog() override { juce::Logger::setCurrentLogger(nullptr); }
    void logMessage(const juce::String& message) override
    {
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
    juce::CriticalSection lock; // guards lines
    juce::StringArray lines;
};
