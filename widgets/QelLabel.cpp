/*
 * Paints a caption over an optional image, fill or outline, and broadcasts a change message on a
 * click inside the label.
 */
#include "widgets/QelLabel.h"

void QelLabel::Caption(juce::String text)
{
    caption_ = std::move(text);
    repaint();
}

void QelLabel::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // Image mode copies the image's top-left w by h pixels, unscaled.
    if (backgroundMode_ == -1 && backgroundImage_.isValid())
        g.drawImage(backgroundImage_, 0, 0, w, h, 0, 0, w, h);
    if (backgroundMode_ >= 1)
    {
        g.setColour(fillColour_);
        g.fillRect(0, 0, w, h);
    }
    if (backgroundMode_ >= 2)
    {
        g.setColour(outlineColour_);
        g.drawRect(0, 0, w, h, 1);
    }
    g.setColour(textColour_);
    g.setFont(juce::Font(fontName_.isEmpty() ? juce::String("Arial") : fontName_, fontSize_, fontStyle_));
    g.drawText(caption_, 0, 0, w, h, justification_, false);
}

void QelLabel::mouseDown(const juce::MouseEvent& e)
{
    // The bounds are strict, so a press on column 0 or row 0 sends nothing.
    if (e.x > 0 && e.x < getWidth() && e.y > 0 && e.y < getHeight()) sendChangeMessage();
}
