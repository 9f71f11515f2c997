#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/ObjMultiClass.h"

class ParameterAccess;
class VlmCont;
class ZoneKeyClass;

// The veil over a zone that does not play: dims its row and takes its clicks.
class courtain : public juce::Component, public juce::ChangeBroadcaster
{
public:
    courtain() = default;
    void mouseDown(const juce::MouseEvent&) override { sendChangeMessage(); }
    void paint(juce::Graphics& g) override;
    void resized() override {}
};

// The sixteen zone rows of the edited setup: program, key range as two boxes and a bar, and
// a veil over zones that are not active. Its boxes write their edits straight to the
// instrument; what it shows comes only from `refresh`. Message thread only.
class ZonesArray : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int kRows = ObjMultiClass::maxZones;
    static constexpr int kRowHeight = 28;
    // What the edits address: parameter class 5 on MIDI channel 1, element = zone, last byte.
    static constexpr int kZoneClass = 5;
    static constexpr int kStatusByte = 0, kProgramByte = 14, kLowKeyByte = 15, kHighKeyByte = 16;
    static constexpr int kActiveStatus = 2;
    static constexpr int kHighestProgram = 8191, kHighestKey = 127;
    // Value text kinds: a program's number and name, a note name, a zone status.
    static constexpr int kProgramText = 2100, kNoteText = 777, kStatusText = 327;
    static constexpr juce::uint32 kBackground = 0xFF161616, kNumberColour = 0xFFDDDDDD, kVeil = 0x99000000;
    // Where a veil rests while its row plays, and where it covers its row.
    static inline const juce::Rectangle<int> kVeilAway{-10, -10, 5, 5};
    static juce::Rectangle<int> veilPlace(int row) { return {25, kRowHeight * row + 8, 564, 26}; }

    explicit ZonesArray(ParameterAccess& engine);
    ~ZonesArray() override;

    void mouseDown(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics&) override {}
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Shows the zones of the edited multi, read in one hold of its guard.
    void refresh(const ObjMultiClass& multi);
    // Makes every row's controls visible, as before the first refresh.
    void showAllRows();

    // How many rows the edited setup uses.
    int zoneCount() const noexcept { return zoneCount_; }
    // Where the owner lays the rows out; the rows never read it.
    juce::Rectangle<int> storedBounds() const noexcept { return storedBounds_; }
    void setStoredBounds(juce::Rectangle<int> r) noexcept { storedBounds_ = r; }
    const juce::OwnedArray<courtain>& veils() const noexcept { return veils_; }
    const juce::OwnedArray<VlmCont>& lowKeys() const noexcept { return lowKeys_; }
    const juce::OwnedArray<VlmCont>& highKeys() const noexcept { return highKeys_; }
    const juce::OwnedArray<VlmCont>& programs() const noexcept { return programs_; }
    const juce::OwnedArray<VlmCont>& statuses() const noexcept { return statuses_; }
    const juce::OwnedArray<ZoneKeyClass>& bars() const noexcept { return bars_; }

private:
    void makeRow(int row);
    void setRowVisible(int row, bool visible);
    void showBar(int row);

    ParameterAccess& engine_;
    int selectedRow_ = -1; // the row whose veil was clicked last; -1 before any
    int zoneCount_ = 1;
    juce::Rectangle<int> storedBounds_;
    juce::OwnedArray<courtain> veils_;
    juce::OwnedArray<VlmCont> lowKeys_, highKeys_, programs_, statuses_;
    juce::OwnedArray<ZoneKeyClass> bars_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZonesArray)
};
