/*
 * Turns mouse drags and wheel moves into a whole-number value from 0 to maximum_. It remembers the
 * direction of the last step, and paints one frame of four filmstrips. Both gestures go through
 * stepTo, which stores the value and direction and then broadcasts and repaints, but only when the
 * value really changes. A drag maps the point to an angle and scales the angle to a value. The
 * wheel steps by one and wraps at either end.
 */
#include "widgets/BigKnob.h"
#include "widgets/VelmRes.h"
#include <cmath>

BigKnob::BigKnob()
{
    strips_[0] = loadArtwork("BigKnob_knob_large_filmstrip_s1");
    strips_[1] = loadArtwork("BigKnob_knob_large_filmstrip_s2");
    strips_[2] = loadArtwork("BigKnob_knob_large_filmstrip_s3");
    strips_[3] = loadArtwork("BigKnob_knob_large_filmstrip_s4");
    setSize(120, 120);
}

// Measures about the centre (50, 50). For example, (50, 70) gives 0, (40, 60) gives 45, (40, 40)
// gives 135, (50, 30) gives 180, (60, 40) gives 225 and (60, 60) gives 315.
int BigKnob::angleFor(int x, int y)
{
    const double dx = x - 50, dy = y - 50;
    // The arctangent is in degrees (57.295828 per radian) and lies between -90 and 90. When dy is
    // zero the division is skipped, and the branches below handle that row on their own.
    const double a = dy != 0.0 ? std::atan(dx / dy) * 57.295828 : 0.0;
    double angle;
    if (x >= 51)
        angle = dy < 0 ? 180.0 - a : (dy == 0 ? 270.0 : 360.0 - a);
    else if (x == 50)
        angle = dy < 0 ? 180.0 : 0.0;
    else
        angle = dy > 0 ? -a : (dy == 0 ? 90.0 : 180.0 - a);
    // Clamps to 0..360, then the cast truncates toward zero.
    return (int)juce::jlimit(0.0, 360.0, angle);
}

void BigKnob::stepTo(int newValue, int newDirection)
{
    // An unchanged value returns early, so the direction stays from the previous step and nothing
    // is broadcast.
    if (newValue == value_) return;
    direction_ = newDirection;
    value_ = newValue;
    sendChangeMessage();
    repaint();
}

void BigKnob::mouseDrag(const juce::MouseEvent& e)
{
    lastAngle_ = angleFor(e.x, e.y);
    // With 35 steps per turn, an angle of 180 gives 35 / 360 * 180 = 17.5, truncated to 17. An
    // angle of 360 gives 35, which is the maximum.
    const int v = juce::jlimit(0, maximum_, (int)(stepsPerTurn_ / 360.0f * (float)lastAngle_));
    // An equal value is dropped by stepTo, so -1 here only ever means a smaller value.
    stepTo(v, v > value_ ? 1 : -1);
}

void BigKnob::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // The wheel wraps round; its direction is the wheel's, also across the wrap.
    if (wheel.deltaY > 0)
        stepTo(value_ >= maximum_ ? 0 : value_ + 1, 1);
    else if (wheel.deltaY < 0)
        stepTo(value_ <= 0 ? maximum_ : value_ - 1, -1);
}

void BigKnob::paint(juce::Graphics& g)
{
    if (background_.isValid()) g.drawImageAt(background_, 0, 0);
    g.setColour(juce::Colour(0xAA000000));
    g.fillEllipse(3.0f, 3.0f, 102.0f, 102.0f);
    // The frame f works out to value * 36 / steps, truncated and clamped. For example, value 17
    // gives (360 - 18 * 360 / 35) / 10 = 17.49, so 17, and value 35 gives 36, clamped to 35.
    const int steps = (int)stepsPerTurn_;
    const int f =
        steps > 0 ? juce::jlimit(0, maximum_,
                                 (int)((360.0f - (float)(steps - value_) * 360.0f / (float)steps) / 10.0f))
                  : 0;
    g.setColour(juce::Colours::black);
    // Each strip holds nine frames 101 pixels apart. Frame 17 is strip 1 at x 808, and frame 35 is
    // strip 3 at x 808.
    drawArtwork(g, strips_[juce::jlimit(0, 3, f / 9)], 0, 0, 100, 100, (f % 9) * 101, 0, 100, 100);
}
