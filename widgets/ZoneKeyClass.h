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

    int barWidth = 341;
    int mode = 2;
    bool dragging = false;
    bool pressBroadcastsOnly = false;
    int pressX = 0;
    float scale = 1.0f;
    int maxKey = 127;
    int lowKey = 0, highKey = 0;
    int highAtPress = 0;
    juce::Image keyboard;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoneKeyClass)
};
