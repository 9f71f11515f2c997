#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The keyboard strip of a zone row: darkens the keys outside the zone's range and
// slides the whole range along the keyboard when dragged.
class ZoneKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ZoneKeyClass();

    // Left edge of key k on the strip (k = maxKey + 1 gives the right end). The strip
    // gives every key the same share of its width, and its artwork is drawn the same way.
    int keyX(int k) const;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    void setBarWidth(int newValue) noexcept { barWidth_ = newValue; }
    void setMode(int newValue) noexcept { mode_ = newValue; }
    void setPressBroadcastsOnly(bool newValue) noexcept { pressBroadcastsOnly_ = newValue; }
    void setMaxKey(int newValue) noexcept { maxKey_ = newValue; }
    int lowKey() const noexcept { return lowKey_; }
    void setLowKey(int newValue) noexcept { lowKey_ = newValue; }
    int highKey() const noexcept { return highKey_; }
    void setHighKey(int newValue) noexcept { highKey_ = newValue; }

private:
    int barWidth_ = 341;
    int mode_ = 2;
    bool dragging_ = false;
    bool pressBroadcastsOnly_ = false;
    int pressX_ = 0;
    float scale_ = 1.0f;
    int maxKey_ = 127;
    int lowKey_ = 0, highKey_ = 0;
    int highAtPress_ = 0;
    juce::Image keyboard_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoneKeyClass)
};
