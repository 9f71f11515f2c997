#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

class MidiCntrState;

// The write dialog: writes the edited program (type 11) or setup (type 114) of a channel to
// a numbered slot of the instrument. Its words go to the owner through its queue and a
// change message.
class WriteSnd : public juce::Component, public juce::ChangeBroadcaster
{
public:
    WriteSnd(MidiCntrState& engine, int type, int channel);
    ~WriteSnd() override;

    MidiCntrState& engine;
    EventQueue events;
    int type, channel;
    int tag = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WriteSnd)
};
