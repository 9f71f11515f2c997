/*
 * Steps through a filled spool one message at a time. Send copies the current message into `taken`
 * and moves on, and empty clears the spool once the cursor has passed the end.
 */
#include "objects/SpoolClass.h"

void SpoolClass::empty()
{
    messageCount = 0;
    cursor = 0;
    active = false;
    startOffsets.clear();
    endOffsets.clear();
    messages.reset();
    names.clear();
}

void SpoolClass::Send()
{
    if (cursor < 0) return;
    if (cursor >= messageCount)
    {
        empty();
        return;
    }
    // Offsets that do not lie inside the spool take nothing.
    const auto size = (int)messages.getSize();
    const int from = juce::jlimit(0, size, startOffsets[cursor]);
    const int to = juce::jlimit(from, size, endOffsets[cursor]);
    taken = juce::MemoryBlock(static_cast<const char*>(messages.getData()) + from, (size_t)(to - from));
    // When held, the cursor stays put, so the next Send takes the same message again.
    if (hold) return;
    if (++cursor >= messageCount) empty();
}
