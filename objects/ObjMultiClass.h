#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/EditDataClass.h"
#include "objects/subObjMltCommon.h"
#include "objects/subObjZone.h"
#include <array>

// The edited setup: its bytes, its common block and its sixteen zones. `lock` keeps a
// load or a zone walk whole; each sub-object guards its own bytes for its readers.
class ObjMultiClass : public juce::ChangeBroadcaster
{
public:
    static constexpr int maxZones = 16;
    // The zone values of the preview: their group and ids.
    static constexpr int kZoneGroup = 43, kZoneStatusId = 2, kZoneLowKeyId = 17, kZoneHighKeyId = 18,
                         kZoneProgramId = 93;

    ObjMultiClass();
    ~ObjMultiClass() override;

    // Makes `setup` the edited setup and splits it into its common block and zones.
    void loadSetup(const juce::MemoryBlock& setup);
    void Calculate_ZoneOffsets_OB();

    // The number of zones a view shows: the common block's zone count, at most 16.
    int shownZoneCount() const;
    // The value a zone row's control of (group, id) shows, read under the lock so that a
    // zone arriving from the instrument is never half read; bytes past the data read 0.
    int rowValue(int zone, int group, int id) const;

    // What the zone preview shows of one zone.
    struct ZoneSummary
    {
        int program = 0, status = 0, lowKey = 0, highKey = 0;
    };
    // The shown zone count and the summaries of zones 0 to 15, taken in one hold of the lock.
    struct ZonesView
    {
        int count = 0;
        std::array<ZoneSummary, maxZones> zones{};
    };
    ZonesView zonesView() const;

    subObjMltCommon common;
    juce::OwnedArray<subObjZone> zones;
    EditDataClass editBuffer;

    // Written by the receivers.
    EditDataClass info;
    std::atomic<int> receiveState{0};

    juce::CriticalSection& getLock() const { return lock; }

private:
    // What only the checks read (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    juce::Array<int> getZoneOffsets() const;
    juce::Array<int> getZoneLengths() const;

    juce::MemoryBlock zoneBytes(int z) const;

    mutable juce::CriticalSection lock; // see the lock table in ARCHITECTURE.md
    juce::Array<int> zoneOffsets, zoneLengths;
};
