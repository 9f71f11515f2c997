#pragma once
#include <juce_events/juce_events.h>

// The engine's reports of files that could not be written. Each report goes to the log
// (in release builds too) and is kept, so an editor opened later still shows the last one;
// an open editor hears of it as a change message. Any thread may report.
class FileReport : public juce::ChangeBroadcaster
{
public:
    void report(const juce::String& text)
    {
        juce::Logger::writeToLog("Trelon: " + text);
        {
            const juce::ScopedLock sl(lock);
            lastText = text;
        }
        sendChangeMessage();
    }

    // The last report; empty while every write succeeded.
    juce::String last() const
    {
        const juce::ScopedLock sl(lock);
        return lastText;
    }

private:
    juce::CriticalSection lock; // lastText (see the lock table in ARCHITECTURE.md)
    juce::String lastText;
};
