#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/EditDataClass.h"
#include "objects/subObjMltCommon.h"
#include "objects/subObjZone.h"

// The edited setup: its bytes, its common block and its sixteen zones. `lock` keeps a
// load or a zone walk whole; each sub-object guards its own bytes for its readers.
class ObjMultiClass : public juce::ChangeBroadcaster
{
public:
    static constexpr int maxZones = 16;

    ObjMultiClass();
    ~ObjMultiClass() override;

    // Makes `setup` the edited setup and splits it into its common block and zones.
    void loadSetup(const juce::MemoryBlock& setup);
    void Calculate_ZoneOffsets_OB();

    juce::MemoryBlock getEditBuffer() const { return editBuffer.getData(); }
    juce::Array<int> getZoneOffsets() const;
    juce::Array<int> getZoneLengths() const;

    subObjMltCommon common;
    juce::OwnedArray<subObjZone> zones;
    EditDataClass editBuffer;

    // Written by the receivers.
    EditDataClass info;
    std::atomic<int> receiveState{0};

    juce::CriticalSection& getLock() const { return lock; }

private:
    juce::MemoryBlock zoneBytes(int z) const;

    mutable juce::CriticalSection lock;
    juce::Array<int> zoneOffsets, zoneLengths;
};
