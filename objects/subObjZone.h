#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/EditDataClass.h"

// The positions that one walk over a zone finds (offsets from the buffer's start).
struct ZoneWalk
{
    juce::int64 firstControl = 0, q = 0, firstSwitch = 0, r = 0, u = 0, anchor = 0, end = 0;
    juce::int64 controlCount = 0, switchCount = 0;
    bool rotated = false;

    // Walks the zone that starts at `base` in data[0, size). Bytes outside the data
    // read as 0, and a list that runs past the data's end stops there, so counts in
    // outside input can neither read out of bounds nor loop for long. When a zone's
    // first controller entry names controller 1, its first three entries are rotated
    // in place (A, B, C become B, C, A).
    static ZoneWalk walk(juce::uint8* data, juce::int64 size, juce::int64 base);
};

// One zone of the edited setup.
class subObjZone
{
public:
    subObjZone() = default;
    ~subObjZone() = default;

    void SetZone(const juce::MemoryBlock& zone, bool = false);

    int r_MULTI_PAR_VALUE_Zone_Control(int id) const;
    int r_MULTI_PAR_VALUE_Zone_Switch(int id) const;

    juce::MemoryBlock getBytes() const { return bytes.getData(); }
    int getUPlus5() const;
    int getAnchorPlus45() const;

private:
    // What only the checks read (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    bool isLoaded() const { return loaded.load(); }
    int getAnchor() const;
    int getControlBase() const;
    int getControlCount() const;
    int getSwitchCount() const;

    mutable juce::CriticalSection lock; // see the lock table in ARCHITECTURE.md
    std::atomic<bool> loaded{false};
    EditDataClass bytes;
    int uPlus5 = 0, anchor = 0, anchorPlus45 = 0, firstSwitch = 0, controlBase = 35, controlCount = 0,
        switchCount = 0;
};
