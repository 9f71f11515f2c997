#pragma once
// What a host hears from a processor: the parameter changes it is told and the gestures begun
// and ended, in order, from whichever thread tells it. No test framework: the benchmark and
// the test host record with it too.
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>
#include <functional>
#include <mutex>
#include <ostream>
#include <utility>
#include <vector>

struct HostRecorder : juce::AudioProcessorListener
{
    struct Change
    {
        int row;
        float value;
        bool operator==(const Change& o) const { return row == o.row && value == o.value; }
    };
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        const std::lock_guard<std::mutex> g(m);
        changes.push_back({index, value});
        if (onChange) onChange(index, value);
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.programChanged) ++programsChanged;
    }
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        const std::lock_guard<std::mutex> g(m);
        gestures.push_back(index);
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        const std::lock_guard<std::mutex> g(m);
        gestureEnds.push_back(index);
    }
    std::vector<int> takeGestureEnds()
    {
        const std::lock_guard<std::mutex> g(m);
        return std::exchange(gestureEnds, {});
    }
    std::vector<Change> takeChanges()
    {
        const std::lock_guard<std::mutex> g(m);
        return std::exchange(changes, {});
    }
    std::vector<int> takeGestures()
    {
        const std::lock_guard<std::mutex> g(m);
        return std::exchange(gestures, {});
    }
    bool heard(int row)
    {
        const std::lock_guard<std::mutex> g(m);
        for (const auto& c : changes)
            if (c.row == row) return true;
        return false;
    }

    std::function<void(int, float)> onChange; // runs inside the notification
    std::atomic<int> programsChanged{0};      // the host told to read the programs again
    std::mutex m;
    std::vector<Change> changes;
    std::vector<int> gestures;
    std::vector<int> gestureEnds;
};

inline std::ostream& operator<<(std::ostream& os, const HostRecorder::Change& c)
{
    return os << "(" << c.row << ", " << c.value << ")";
}
