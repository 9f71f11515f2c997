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

    // The middle of the travel: where the pitch wheel rests and springs back to, the
    // middle frame of the strip, and a bend of none.
    static constexpr int kCentre = 64;
    // The 14-bit pitch bend of a wheel position 0-127: 0 at the bottom, 8192 at the
    // centre and 16383 at the top, each half scaled on its own so both ends are reached.
    static int pitchBendOf(int position) noexcept;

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
