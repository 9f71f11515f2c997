#include "widgets/Check_But.h"
#include "widgets/VelmRes.h"

Check_But::Check_But()
    : imageOn(loadArtwork("Check_But_ch_on")), imageOff(loadArtwork("Check_But_ch_off")),
      imagePressed(loadArtwork("Check_But_ch_dn"))
{
}

void Check_But::PrintOver(juce::Graphics& g)
{
    if (captionInside) return;
    g.setColour(textColour);
    g.setFont(juce::Font("Arial", fontSize, juce::Font::plain));
    g.drawText(caption, getX() + 30, getY(), 300, 15, juce::Justification::centredLeft, true);
}

void Check_But::paint(juce::Graphics& g)
{
    if (captionInside)
    {
        g.setColour(textColour);
        g.setFont(juce::Font("Arial", fontSize, juce::Font::plain));
        g.drawText(caption, 30, 0, 300, 15, juce::Justification::centredLeft, true);
    }
    const auto& image = pressed ? imagePressed : (checked ? imageOn : imageOff);
    g.setColour(juce::Colours::black);
    drawArtwork(g, image, 2, 2, 20, 11, 0, 0, image.getWidth(), image.getHeight());
}

void Check_But::mouseDown(const juce::MouseEvent&)
{
    pressed = true;
    checked = !checked;
    repaint();
    sendChangeMessage();
}

void Check_But::mouseUp(const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}
