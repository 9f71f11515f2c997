/*
 * Draws a bar whose dark top shrinks as the value rises, shows the value or "KBD" next to the
 * label, and draws a title. A drag in the bar's column writes the value straight into the editor's
 * fixedVelocity.
 */
#include "panels/VelIndClass.h"
#include "widgets/VelmRes.h"

VelIndClass::VelIndClass(int& fixedVelocity_, float scale_)
    : fixedVelocity(fixedVelocity_), scale(scale_), label(loadArtwork("VelIndClass_lab"))
{
}

void VelIndClass::setValue(int newValue)
{
    value = newValue;
    repaint();
}

juce::String VelIndClass::valueText() const
{
    // The starting value of -1 also shows as "KBD".
    return value <= 4 ? juce::String("KBD") : juce::String(value);
}

void VelIndClass::mouseDown(const juce::MouseEvent& e)
{
    // Only a press within the left 40 scaled pixels, the bar's column, starts a drag.
    dragging = (float)e.x < 40.0f * scale;
}

void VelIndClass::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    // The value counts up from 0 at y 127 of the component: y 27 gives 100, and y 127 or lower
    // gives 0.
    const int v = juce::jlimit(0, kHighest, kHighest - e.y);
    if (v == value) return;
    value = fixedVelocity = v;
    // Only the bar and value area is repainted.
    repaint(0, (int)(16 * scale), (int)(60 * scale), (int)(102 * scale));
}

void VelIndClass::paint(juce::Graphics& g)
{
    const float s = scale, top = 16 * s, barW = 15 * s, barH = 103 * s, r = 3 * s;
    drawArtwork(g, label, (int)(26 * s), (int)top, (int)(27 * s), (int)(13 * s), 0, 0, label.getWidth(),
                label.getHeight());
    g.setColour(juce::Colour(0x66374C53));
    g.fillRoundedRectangle(0, top, barW, barH, r);
    g.setColour(juce::Colour(0xFF101010));
    // Example at scale 1: value 64 darkens (127 - 64) * 103 / 127 ≈ 51 pixels from the bar's top;
    // -1 clamps to 0 and darkens the whole bar.
    g.fillRoundedRectangle(0, top, barW,
                           (float)(kHighest - juce::jlimit(0, kHighest, value)) * barH / kHighest, r);
    g.setColour(juce::Colour(0xFF4D5051));
    g.drawRoundedRectangle(0, top, barW, barH, r, 1.6f * s);

    g.setColour(juce::Colour(0xFF76BDD2));
    g.setFont(juce::Font("Arial", 11 * s, juce::Font::plain));
    g.drawText(valueText(), juce::Rectangle<float>(26 * s, top, 25 * s, 13 * s), juce::Justification::centred,
               true);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 10 * s, juce::Font::plain));
    g.drawText("Note Velocity", juce::Rectangle<float>(0, 0, 80 * s, 13 * s),
               juce::Justification::centredLeft, true);
}
