#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/StpSelListener.h"

class MidiCntrState;

// The setup (multi) selector: the setup grid, its LCD and the 16-zone preview.
class StpSelClass : public juce::Component
{
public:
    explicit StpSelClass(MidiCntrState& engine);
    ~StpSelClass() override;

    // Added once, under the list's lock.
    void addStpSelListener(StpSelListener* listener);
    // Lists every present setup for the channel's words (bank mode 4, parameter 0).
    void Populate(int channel, int kind);
    // Takes the rectangle and shows itself in front; writes no panel code.
    void StpShowMe(int x, int y, int w, int h);

    MidiCntrState& engine;
    int channel = 0, kind = 0;
    int bankMode = 0, bankParam = 0;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    juce::Array<StpSelListener*> listeners;
    juce::CriticalSection listenerLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StpSelClass)
};
