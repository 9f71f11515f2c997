#include "widgets/QelLabel.h"

void QelLabel::Caption(juce::String text)
{
    caption = std::move(text);
    repaint();
}

void QelLabel::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (backgroundMode == -1 && backgroundImage.isValid())
        g.drawImage(backgroundImage, 0, 0, w, h, 0, 0, w, h);
    if (backgroundMode >= 1)
    {
        g.setColour(fillColour);
        g.fillRect(0, 0, w, h);
    }
    if (backgroundMode >= 2)
    {
        g.setColour(outlineColour);
        g.drawRect(0, 0, w, h, 1);
    }
    g.setColour(textColour);
    g.setFont(juce::Font(fontName.isEmpty() ? juce::String("Arial") : fontName, fontSize, fontStyle));
    g.drawText(caption, 0, 0, w, h, justification, false);
}

void QelLabel::mouseDown(const juce::MouseEvent& e)
{
    if (e.x > 0 && e.x < getWidth() && e.y > 0 && e.y < getHeight()) sendChangeMessage();
}
