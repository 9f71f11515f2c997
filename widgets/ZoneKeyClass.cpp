#include "widgets/ZoneKeyClass.h"
#include "widgets/VelmRes.h"

ZoneKeyClass::ZoneKeyClass() : keyboard(loadArtwork("ZonesArray_uOct127_341x14"))
{
    setOpaque(true);
}

int ZoneKeyClass::keyX(int k) const
{
    const int keys = juce::jmax(1, maxKey + 1);
    return juce::jlimit(0, keys, k) * barWidth / keys;
}

void ZoneKeyClass::mouseDown(const juce::MouseEvent& e)
{
    if (pressBroadcastsOnly)
    {
        sendChangeMessage();
        return;
    }
    pressX = e.x;
    highAtPress = highKey;
    dragging = true;
}

void ZoneKeyClass::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging || maxKey < 1) return;
    const int keys = (int)((float)(pressX - e.x) / ((float)barWidth / (float)maxKey));
    const int newHigh = highAtPress - keys;
    if (newHigh == highKey) return;
    // The range comes from the instrument's zone data: keep it inside the keyboard.
    const int span = juce::jlimit(0, maxKey, highKey - lowKey);
    const int high = juce::jlimit(span, maxKey, newHigh);
    if (high == highKey && high - span == lowKey) return; // pressed against an end: nothing moved
    highKey = high;
    lowKey = high - span;
    repaint();
    sendChangeMessage();
}

void ZoneKeyClass::mouseUp(const juce::MouseEvent& e)
{
    dragging = false;
    if (e.x >= 0 && e.x <= getWidth() && e.y >= 0 && e.y <= getHeight()) sendChangeMessage();
}

void ZoneKeyClass::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF232528));
    g.setColour(juce::Colours::black);
    drawArtwork(g, keyboard, 0, 0, (int)(341.0f * scale), (int)(14.0f * scale), 0, 0, keyboard.getWidth(),
                keyboard.getHeight());
    const int x = (int)((float)keyX(lowKey) * scale);
    const int w = (int)((float)keyX(highKey + 1) * scale) - x;
    g.setColour(juce::Colour(0x66000000));
    g.fillRect(0, 0, x, 14);
    g.fillRect(x + w, 0, getWidth(), 14);
}
