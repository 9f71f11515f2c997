#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

class MidiCntrState;

// The virtual parameter table window of one channel's program. Its words go to the owner
// through its queue and a change message.
class VinfoPclass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit VinfoPclass(MidiCntrState& engine);
    ~VinfoPclass() override;

    MidiCntrState& engine;
    EventQueue events;
    int channel = 0;
    int contentWidth = 950, contentX = 0;
    bool shown = false;
    juce::Rectangle<int> savedBounds;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VinfoPclass)
};
