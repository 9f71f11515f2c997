/*
 * Draws a 0 to 127 level as a lit strip below a line and lets it fall: each timer tick lowers it
 * by 8, or to 0 when under 13, and stops the timer at 4 or less.
 */
#include "widgets/Vu_Meter.h"
#include "widgets/VelmRes.h"

Vu_Meter::Vu_Meter() : meterImage_(loadArtwork("Vu_Meter_vuind"))
{
    setOpaque(true);
}

void Vu_Meter::timerCallback()
{
    level_ = level_ < 13 ? 0 : level_ - 8;
    repaint();
    if (level_ <= 4) stopTimer();
}

void Vu_Meter::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(0xFF5A5058));
    g.drawRoundedRectangle(0.0f, 0.0f, 5.0f, 109.0f, 2.0f, 1.0f);
    const int lv = juce::jlimit(0, 127, level_);
    const int s = (int)scale_;
    // Example: level 64 at scale 1 gives 107 - 53 = 54.
    const int top = (int)((float)(107 - lv * 107 / 128) * scale_);
    // Unlit above the line, lit below it.
    g.setColour(juce::Colour(0x24000000));
    drawArtwork(g, meterImage_, s, s, 3, top - s, 0, 0, 3, top - s);
    g.setColour(juce::Colours::black);
    drawArtwork(g, meterImage_, s, top, 3, 107 + s - top, 0, top - s, 3, 107 + s - top);
}
