/*
 * Turns presses on the 200-pixel strip into a value: a press between x 18 and 182 drags, a press
 * on either end arrow steps by 1 every 100 ms until release. Each change repaints and sends a
 * change message.
 */
#include "widgets/RateSlider.h"
#include "widgets/VelmRes.h"

RateSlider::RateSlider()
    : arrowsImage_(loadArtwork("RateSlider_rateSlider_dn")),
      stripImage_(loadArtwork("RateSlider_rateSlider_up"))
{
    setSize(200, 18);
    setVisible(true);
}

void RateSlider::mouseDown(const juce::MouseEvent& e)
{
    leftHeld_ = rightHeld_ = dragging_ = false;
    if (e.x > 17 && e.x < 183)
    {
        pressX_ = e.x;
        dragging_ = true;
    }
    else
    {
        leftHeld_ = e.x <= 17;
        rightHeld_ = !leftHeld_;
        repeatStep_ = leftHeld_ ? -1 : 1;
        startTimer(100);
    }
}

void RateSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging_ || pixelsPerUnit_ <= 0.0f) return;
    // Example: x 100 gives (100 - 18) / 0.164 = 500, truncated to whole units and clamped to 0 to
    // maximum.
    value_ = juce::jlimit(0.0f, maximum_, (float)(int)((float)(e.x - 18) / pixelsPerUnit_));
    repaint();
    sendChangeMessage();
}

void RateSlider::mouseUp(const juce::MouseEvent&)
{
    leftHeld_ = rightHeld_ = dragging_ = false;
    stopTimer();
    repaint();
}

void RateSlider::timerCallback()
{
    value_ = juce::jlimit(0.0f, maximum_, (float)(int)(value_ + (float)repeatStep_));
    repaint();
    sendChangeMessage();
}

void RateSlider::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::white);
    g.setColour(juce::Colours::black);
    if (stripImage_.isValid()) g.drawImageAt(stripImage_, 0, 0);
    if (leftHeld_) drawArtwork(g, arrowsImage_, 0, 0, 18, 18, 0, 0, 18, 18);
    if (rightHeld_) drawArtwork(g, arrowsImage_, 182, 0, 18, 18, 182, 0, 18, 18);
    const int lit = (int)(value_ * pixelsPerUnit_);
    // Black covers the strip to the right of the lit part: at 500, lit is 82, so black runs from x
    // 100 for 82 pixels.
    g.fillRect(18 + lit, 1, 164 - lit, 16);
    g.setColour(juce::Colour(0xFFFFF2FF));
    g.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
    g.drawText(juce::String((int)value_) + " ms", 28, 0, 140, 18, juce::Justification::centred, false);
}
