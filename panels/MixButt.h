#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "panels/NameSlot.h"

// The header bar of the mixer: the channel titles and one program slot per channel.
class MixButt : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int kWidth = 944, kHeight = 62, kSlotY = 18;

    MixButt();
    ~MixButt() override = default;

    void paint(juce::Graphics& g) override;
    void resized() override {}

    juce::OwnedArray<NameSlot> slots; // channel order

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MixButt)
};
