#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/SettingsPositions.h"

class QelLabel;
class RateSlider;

// The latency part of the MIDI set-up panel: the host's sample rate and the delay added to
// MIDI for the instrument, one per sample rate, or under Logic a buffer range (USER, SMALL,
// MEDIUM, LARGE) with one USER delay. It edits a copy of the engine's values and sends a
// change message after each edit. Message thread only.
class MIDI_Sync : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    // The user delay table's entry that serves every sample rate under Logic.
    static constexpr int kLogicEntry = 6;

    MIDI_Sync();
    ~MIDI_Sync() override;

    // Takes a copy of the engine's latency values.
    void Load(bool hostIsLogic, int preset, int rateIndex, const juce::Array<int>& delays);

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    static juce::String presetText(int preset);
    static juce::String rateText(int rateIndex);

    std::unique_ptr<QelLabel> presetLabel, rateLabel;
    std::unique_ptr<RateSlider> slider;
    std::unique_ptr<juce::Label> delayCaption;
    int hostIsLogic = 0;
    int latencyPreset = 0;
    int rateIndex = 0;
    juce::Array<int> userDelays;

private:
    void choosePreset(int chosen);
    void setDelay(int entry, int ms);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_Sync)
};
