#pragma once
#include <juce_graphics/juce_graphics.h>

// Drawing helpers shared by the artwork images: one dark hardware look.
namespace art
{
namespace colours
{
const juce::Colour ink{0xFF0B0B0C};
const juce::Colour panel{0xFF26282B};
const juce::Colour panelDark{0xFF17181A};
const juce::Colour metalHi{0xFF62666D};
const juce::Colour metalLo{0xFF1A1B1D};
const juce::Colour edge{0xFF3C3F44};
const juce::Colour accent{0xFF2CADD3};
const juce::Colour accentGlow{0xFF8FE6FF};
const juce::Colour amber{0xFFE07A1F};
const juce::Colour lcd{0xFF0D2127};
const juce::Colour lcdLit{0xFF123E4B};
const juce::Colour ivory{0xFFF2EFE7};
} // namespace colours

juce::Image blank(int w, int h);

// Horizontal streaks: rows and short runs of one shade each, so the PNG stays small.
void brushed(juce::Image& img, juce::Rectangle<int> area, juce::Colour base, int depth, juce::uint32 seed);
// Vertical grain of a dark wood.
void woodGrain(juce::Image& img, juce::Rectangle<int> area, juce::uint32 seed);

// A rounded recess: dark well with an inner shadow and a faint lit lower edge.
void recess(juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour fill);
// A raised metal face with a bevel.
void raisedFace(juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour top,
                juce::Colour bottom);
// Glass gloss over the upper half of an area.
void gloss(juce::Graphics& g, juce::Rectangle<float> r, float corner, float alpha);

// A knob seen from above; angle in radians, 0 pointing up, clockwise positive.
void knob(juce::Graphics& g, juce::Point<float> centre, float radius, float angle);
// The large endless encoder of the selectors, with a finger dimple.
void bigKnob(juce::Graphics& g, juce::Point<float> centre, float radius, float angle);
// One frame of a pitch/modulation wheel; turn from 0 (bottom) to 1 (top).
void wheel(juce::Graphics& g, juce::Rectangle<float> r, float turn);

void whiteKey(juce::Graphics& g, juce::Rectangle<float> r, bool down);
void blackKey(juce::Graphics& g, juce::Rectangle<float> r, bool down);

// LCD glass backdrop, lit or not.
void lcdGlass(juce::Graphics& g, juce::Rectangle<float> r, float corner, bool lit);
// A line-art instrument picture for the LCD category sheets.
void pictogram(juce::Graphics& g, juce::Rectangle<float> r, int column, int row, juce::Colour colour);

// Text in whatever sans font the system offers.
void text(juce::Graphics& g, const juce::String& s, juce::Rectangle<float> r, float height, bool bold,
          juce::Colour colour, juce::Justification just, float tracking = 0.0f);
} // namespace art
