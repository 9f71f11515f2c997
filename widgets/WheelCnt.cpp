/*
 * Turns mouse drags and wheel steps into a 0-127 position and keeps the shown filmstrip frame in
 * step. User moves go through moveTo, which clamps, broadcasts and repaints, while showPosition
 * only redraws. Spring-back wheels return to the centre on release.
 */
#include "widgets/WheelCnt.h"
#include "widgets/VelmRes.h"

WheelCnt::WheelCnt(int startPosition, int springsBack, int, bool)
    : position_((float)juce::jlimit(0, 127, startPosition)), springBack_(springsBack != 0),
      strip_(loadArtwork("WheelCnt_modWheelfilmstrip"))
{
    frame_ = frameOf(position_);
    setOpaque(true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void WheelCnt::moveTo(float newPosition)
{
    newPosition = juce::jlimit(minimum_, maximum_, newPosition);
    // Nothing is sent when the clamped position is unchanged, so a drag held past an end stays
    // silent.
    if (newPosition == position_) return;
    position_ = newPosition;
    frame_ = frameOf(position_);
    sendChangeMessage();
    repaint();
}

void WheelCnt::showPosition(int newPosition)
{
    position_ = juce::jlimit(minimum_, maximum_, (float)newPosition);
    frame_ = frameOf(position_);
    repaint();
}

void WheelCnt::mouseDown(const juce::MouseEvent& e)
{
    pressY_ = e.y;
    positionAtPress_ = (int)position_;
}

void WheelCnt::mouseDrag(const juce::MouseEvent& e)
{
    // Upward drags raise the position one unit per pixel: pressed at y 100 on 64, dragging to y 90
    // gives 74.
    moveTo((float)(positionAtPress_ - (e.y - pressY_)));
}

void WheelCnt::mouseUp(const juce::MouseEvent&)
{
    if (springBack_) moveTo((float)kCentre);
}

int WheelCnt::pitchBendOf(int position) noexcept
{
    constexpr int bendCentre = 8192, bendTop = 16383, positionTop = 127;
    position = juce::jlimit(0, positionTop, position);
    // Position 96 gives 8192 + 32 * 8191 / 63 = 12352.
    if (position <= kCentre) return position * bendCentre / kCentre;
    return bendCentre + (position - kCentre) * (bendTop - bendCentre) / (positionTop - kCentre);
}

void WheelCnt::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0)
        moveTo(position_ + 1.0f);
    else if (wheel.deltaY < 0)
        moveTo(position_ - 1.0f);
}

void WheelCnt::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF0E0D0D));
    g.setColour(juce::Colours::black);
    drawArtwork(g, strip_, 0, 0, drawWidth_, drawHeight_, frame_ * 68 + 1, 0, 65, 260);
}
