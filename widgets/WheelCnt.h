#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The pitch or modulation wheel; a change message after every position change.
class WheelCnt : public juce::Component, public juce::ChangeBroadcaster
{
public:
    // The last two arguments are accepted and have no effect.
    WheelCnt(int startPosition, int springBack, int = 0, bool = false);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;

    float position = 0.0f;
    int frame = 0;
    float minimum = 0.0f, maximum = 127.0f;
    bool springBack = false;
    juce::Image strip;
    int drawWidth = 0, drawHeight = 0;
    int pressY = 0;
    int positionAtPress = 0;

private:
    void moveTo(float newPosition);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WheelCnt)
};
