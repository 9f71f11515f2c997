/*
 * Draws the keyboard strip, shades the keys outside the low-high range and lets a drag slide that
 * range along the keys while keeping its span. Each drag step that moves the range, and each
 * release inside the component, sends a change message. In press-broadcast mode a press sends one
 * and starts no drag.
 */
#include "widgets/ZoneKeyClass.h"
#include "widgets/VelmRes.h"

ZoneKeyClass::ZoneKeyClass() : keyboard_(loadArtwork("ZonesArray_uOct127_341x14"))
{
    setOpaque(true);
}

int ZoneKeyClass::keyX(int k) const
{
    const int keys = juce::jmax(1, maxKey_ + 1);
    // With maxKey 127 and width 341, key 64 starts at 64 * 341 / 128 = 170.
    return juce::jlimit(0, keys, k) * barWidth_ / keys;
}

void ZoneKeyClass::mouseDown(const juce::MouseEvent& e)
{
    if (pressBroadcastsOnly_)
    {
        sendChangeMessage();
        return;
    }
    pressX_ = e.x;
    highAtPress_ = highKey_;
    dragging_ = true;
}

void ZoneKeyClass::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging_ || maxKey_ < 1) return;
    // Truncation ignores part-keys: at 341 / 127 pixels a key, a 10-pixel drag right gives -3,
    // raising the range 3 keys.
    const int keys = (int)((float)(pressX_ - e.x) / ((float)barWidth_ / (float)maxKey_));
    const int newHigh = highAtPress_ - keys;
    if (newHigh == highKey_) return;
    // The range comes from the instrument's zone data: keep it inside the keyboard.
    const int span = juce::jlimit(0, maxKey_, highKey_ - lowKey_);
    const int high = juce::jlimit(span, maxKey_, newHigh);
    if (high == highKey_ && high - span == lowKey_) return; // pressed against an end: nothing moved
    highKey_ = high;
    lowKey_ = high - span;
    repaint();
    sendChangeMessage();
}

void ZoneKeyClass::mouseUp(const juce::MouseEvent& e)
{
    dragging_ = false;
    if (e.x >= 0 && e.x <= getWidth() && e.y >= 0 && e.y <= getHeight()) sendChangeMessage();
}

void ZoneKeyClass::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF232528));
    g.setColour(juce::Colours::black);
    drawArtwork(g, keyboard_, 0, 0, (int)(341.0f * scale_), (int)(14.0f * scale_), 0, 0, keyboard_.getWidth(),
                keyboard_.getHeight());
    const int x = (int)((float)keyX(lowKey_) * scale_);
    const int w = (int)((float)keyX(highKey_ + 1) * scale_) - x;
    g.setColour(juce::Colour(0x66000000));
    g.fillRect(0, 0, x, 14);
    g.fillRect(x + w, 0, getWidth(), 14);
}
