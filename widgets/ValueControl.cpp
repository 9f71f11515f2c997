/*
 * Keeps a value control's bounds and press point, computes its knob frame and holds the drawing
 * both controls share.
 */
#include "widgets/ValueControl.h"

void ValueControl::storeBounds(int x, int y, int w, int h) noexcept
{
    boundsX_ = (float)x;
    boundsY_ = (float)y;
    boundsW_ = (float)w;
    boundsH_ = (float)h;
}

void ValueControl::recordPress(const juce::MouseEvent& e) noexcept
{
    pressX_ = e.x;
    pressY_ = e.y;
}

double ValueControl::knobFramePosition() const noexcept
{
    const int r = range();
    // This reduces to (value - minimum) * 290 / range / 4.6: with range 127, value 64 gives 31.77
    // and the full value gives 63.04, clamped to 63. The range must be above 0, which
    // updateKnobFrame checks first.
    const double f = (290.0 - (double)(r - (value_ - minimum_)) * 290.0 / (double)r) / 4.6;
    return juce::jlimit(0.0, 63.0, f);
}

void ValueControl::setLedOpacity(juce::Graphics& g, bool lit)
{
    g.setColour(juce::Colour(lit ? 0xE6000000 : 0x66000000));
}

void ValueControl::drawSliderTrack(juce::Graphics& g, juce::Rectangle<float> track, float lineWidth)
{
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(track, 3.0f);
    g.setColour(juce::Colour(0xFF434242));
    g.drawRoundedRectangle(track, 3.0f, lineWidth);
}

void ValueControl::drawControlText(juce::Graphics& g, const juce::String& text, juce::Colour colour,
                                   float size, int fontStyle, juce::Rectangle<int> area,
                                   juce::Justification justification)
{
    // No colour or font is set for an empty text, so the Graphics state stays as it was.
    if (text.isEmpty()) return;
    g.setColour(colour);
    g.setFont(juce::Font("Arial", size, fontStyle));
    g.drawText(text, area, justification, false);
}
