/*
 * An image check box that flips on press and shows a pressed image until release. Its caption is
 * drawn either inside the box's own paint, or by the owner through PrintOver.
 */
#include "widgets/Check_But.h"
#include "widgets/VelmRes.h"

Check_But::Check_But()
    : imageOn_(loadArtwork("Check_But_ch_on")), imageOff_(loadArtwork("Check_But_ch_off")),
      imagePressed_(loadArtwork("Check_But_ch_dn"))
{
}

void Check_But::PrintOver(juce::Graphics& g)
{
    // Uses getX and getY, so the text lands in the owner's coordinates, 30 pixels right of the
    // box.
    if (captionInside_) return;
    g.setColour(textColour_);
    g.setFont(juce::Font("Arial", fontSize_, juce::Font::plain));
    g.drawText(caption_, getX() + 30, getY(), 300, 15, juce::Justification::centredLeft, true);
}

void Check_But::paint(juce::Graphics& g)
{
    if (captionInside_)
    {
        g.setColour(textColour_);
        g.setFont(juce::Font("Arial", fontSize_, juce::Font::plain));
        g.drawText(caption_, 30, 0, 300, 15, juce::Justification::centredLeft, true);
    }
    // The pressed image wins over both checked states while the mouse is held.
    const auto& image = pressed_ ? imagePressed_ : (checked_ ? imageOn_ : imageOff_);
    g.setColour(juce::Colours::black);
    drawArtwork(g, image, 2, 2, 20, 11, 0, 0, image.getWidth(), image.getHeight());
}

void Check_But::mouseDown(const juce::MouseEvent&)
{
    pressed_ = true;
    // The state flips and broadcasts on press, not on release, so a drag off the box still counts.
    checked_ = !checked_;
    repaint();
    sendChangeMessage();
}

void Check_But::mouseUp(const juce::MouseEvent&)
{
    pressed_ = false;
    repaint();
}
