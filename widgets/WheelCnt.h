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

    // Moves to a position the instrument reported, without a change message.
    void showPosition(int position);
    // The size the strip's frame is drawn at.
    void setDrawSize(int width, int height) noexcept { drawWidth_ = width, drawHeight_ = height; }

    float position() const noexcept { return position_; }
    int frame() const noexcept { return frame_; }
    int drawWidth() const noexcept { return drawWidth_; }
    int drawHeight() const noexcept { return drawHeight_; }

private:
    void moveTo(float newPosition);
    // The strip's frame of a position.
    static int frameOf(float position) noexcept { return (int)(position * 34.0f / 127.0f); }

    float position_ = 0.0f;
    int frame_ = 0;
    float minimum_ = 0.0f, maximum_ = 127.0f;
    bool springBack_ = false;
    juce::Image strip_;
    int drawWidth_ = 0, drawHeight_ = 0;
    int pressY_ = 0;
    int positionAtPress_ = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WheelCnt)
};
