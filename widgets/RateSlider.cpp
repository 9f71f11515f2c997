#include "widgets/RateSlider.h"
#include "widgets/VelmRes.h"

RateSlider::RateSlider()
    : arrowsImage(loadArtwork("RateSlider_rateSlider_dn")),
      stripImage(loadArtwork("RateSlider_rateSlider_up"))
{
    setSize(200, 18);
    setVisible(true);
}

void RateSlider::mouseDown(const juce::MouseEvent& e)
{
    leftHeld = rightHeld = dragging = false;
    if (e.x > 17 && e.x < 183)
    {
        pressX = e.x;
        dragging = true;
    }
    else
    {
        leftHeld = e.x <= 17;
        rightHeld = !leftHeld;
        repeatStep = leftHeld ? -1 : 1;
        startTimer(100);
    }
}

void RateSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging || pixelsPerUnit <= 0.0f) return;
    value = juce::jlimit(0.0f, maximum, (float)(int)((float)(e.x - 18) / pixelsPerUnit));
    repaint();
    sendChangeMessage();
}

void RateSlider::mouseUp(const juce::MouseEvent&)
{
    leftHeld = rightHeld = dragging = false;
    stopTimer();
    repaint();
}

void RateSlider::timerCallback()
{
    value = juce::jlimit(0.0f, maximum, (float)(int)(value + (float)repeatStep));
    repaint();
    sendChangeMessage();
}

void RateSlider::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::white);
    g.setColour(juce::Colours::black);
    if (stripImage.isValid()) g.drawImageAt(stripImage, 0, 0);
    if (leftHeld) drawArtwork(g, arrowsImage, 0, 0, 18, 18, 0, 0, 18, 18);
    if (rightHeld) drawArtwork(g, arrowsImage, 182, 0, 18, 18, 182, 0, 18, 18);
    const int lit = (int)(value * pixelsPerUnit);
    g.fillRect(18 + lit, 1, 164 - lit, 16);
    g.setColour(juce::Colour(0xFFFFF2FF));
    g.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
    g.drawText(juce::String((int)value) + " ms", 28, 0, 140, 18, juce::Justification::centred, false);
}
