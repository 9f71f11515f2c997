#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "widgets/QelCont.h"
#include "widgets/Vu_Meter.h"
#include "panels/NameSlot.h"

class TrelonAudioProcessor;

// One vertical strip of the mixer: the 14 controls of a channel's mixer rows, its level
// meter and its category slot, over its part of the mixer's background.
class Mixer_Channel : public juce::Component, public QelContListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int kChannels = 16;
    static constexpr int kSlots = 14; // bound slots 0 to 13; the channel's rows 14 and 15 have no control
    static constexpr int kWidth = 58, kHeight = 582, kPitch = 61;

    explicit Mixer_Channel(TrelonAudioProcessor* processor);
    ~Mixer_Channel() override = default;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void Value_Changed(QelCont* control, unsigned long long word) override;

    TrelonAudioProcessor* processor;
    juce::Image background;
    EventQueue eventQueue;
    juce::uint8 channel = 0;
    juce::OwnedArray<QelCont> controls; // by slot
    std::unique_ptr<Vu_Meter> meter;
    std::unique_ptr<NameSlot> categorySlot;
    int slotCount = kSlots;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Mixer_Channel)
};
