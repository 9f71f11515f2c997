#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The engine's broadcaster: its message makes the processor pass queued
// parameter changes to the host on the message thread.
class HandlerComp : public juce::ChangeBroadcaster
{
public:
    HandlerComp() = default;
};
