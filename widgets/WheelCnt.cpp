#include "widgets/WheelCnt.h"
#include "widgets/VelmRes.h"

WheelCnt::WheelCnt(int startPosition, int springBack_, int, bool)
    : position((float)juce::jlimit(0, 127, startPosition)), springBack(springBack_ != 0),
      strip(loadArtwork("WheelCnt_modWheelfilmstrip"))
{
    frame = (int)(position * 34.0f / 127.0f);
    setOpaque(true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void WheelCnt::moveTo(float newPosition)
{
    newPosition = juce::jlimit(minimum, maximum, newPosition);
    if (newPosition == position) return;
    position = newPosition;
    frame = (int)(position * 34.0f / 127.0f);
    sendChangeMessage();
    repaint();
}

void WheelCnt::mouseDown(const juce::MouseEvent& e)
{
    pressY = e.y;
    positionAtPress = (int)position;
}

void WheelCnt::mouseDrag(const juce::MouseEvent& e)
{
    moveTo((float)(positionAtPress - (e.y - pressY)));
}

void WheelCnt::mouseUp(const juce::MouseEvent&)
{
    if (springBack) moveTo((float)kCentre);
}

int WheelCnt::pitchBendOf(int position) noexcept
{
    constexpr int bendCentre = 8192, bendTop = 16383, positionTop = 127;
    position = juce::jlimit(0, positionTop, position);
    if (position <= kCentre) return position * bendCentre / kCentre;
    return bendCentre + (position - kCentre) * (bendTop - bendCentre) / (positionTop - kCentre);
}

void WheelCnt::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0)
        moveTo(position + 1.0f);
    else if (wheel.deltaY < 0)
        moveTo(position - 1.0f);
}

void WheelCnt::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF0E0D0D));
    g.setColour(juce::Colours::black);
    drawArtwork(g, strip, 0, 0, drawWidth, drawHeight, frame * 68 + 1, 0, 65, 260);
}
