#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// A spool of outgoing SysEx messages with a cursor. Nothing fills it yet, so it stays
// idle (cursor -1) and Send returns at once; a filled spool keeps the cursor rules.
// Message thread only.
class SpoolClass
{
public:
    SpoolClass() = default;
    ~SpoolClass() = default;

    // One step: takes message `cursor`; unless held, moves the cursor on, and empties
    // the spool once it has passed the last message.
    void Send();

    int messageCount = 0;
    juce::String name;
    juce::MemoryBlock messages;
    juce::Array<int> startOffsets, endOffsets;
    juce::StringArray names;
    bool hold = false;
    int cursor = -1;
    bool active = false;

private:
    // What only the checks use (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    // The message that the last step took (empty when none).
    const juce::MemoryBlock& lastTaken() const { return taken; }

    void empty();
    juce::MemoryBlock taken;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SpoolClass)
};
