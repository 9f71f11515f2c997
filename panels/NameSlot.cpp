#include "panels/NameSlot.h"
#include "widgets/VelmRes.h"
#include "automation/AutoParamTable.h"

namespace
{
void drawLine(juce::Graphics& g, const juce::String& s, float size, int x, int y, int w, int h,
              juce::Justification j)
{
    g.setFont(juce::Font("Arial", size, juce::Font::plain));
    g.drawText(s, x, y, w, h, j, true);
}
} // namespace

NameSlot::NameSlot(int kind_, int channel_)
    : channel(channel_), kind(kind_), categoryImage(loadArtwork("NameSlot_mixCat")),
      programImage(loadArtwork("NameSlot_mixLab"))
{
    FilterText("Standard Grand");
    setOpaque(true);
}

void NameSlot::FilterText(const juce::String& name)
{
    const int n = name.length();
    const int firstSpace = name.indexOfChar(' ');
    if (n <= 9 || firstSpace < 0)
    {
        line1 = name;
        line2 = {};
        return;
    }
    // A short first word stays with the second one.
    int breakAt = firstSpace;
    if (firstSpace < 5)
    {
        const int next = name.indexOfChar(firstSpace + 1, ' ');
        if (next >= 0) breakAt = next;
    }
    line1 = name.substring(0, breakAt);
    line2 = name.substring(breakAt + 1);
}

void NameSlot::mouseDown(const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void NameSlot::mouseUp(const juce::MouseEvent&)
{
    pressed = false;
    repaint();
    // Nothing listens to a category slot: its requests would only pile up.
    if (kind != programKind) return;
    // Wherever the button is released: the press already chose the slot. The request names
    // the program selector as the mixer's program slot does.
    requests.add(makeEventWord(EventCommand::SelectorRequest, 0, AutoParamTable::kSlotProgram, channel, 0));
    sendChangeMessage();
}

void NameSlot::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::black);
    const int w = getWidth(), h = getHeight();
    if (kind == programKind)
    {
        drawArtwork(g, programImage, 0, 0, kProgramW, kProgramH, 0, 0, programImage.getWidth(),
                    programImage.getHeight());
        if (pressed)
        {
            g.setColour(juce::Colours::black);
            g.fillRect(0, 0, w - 1, 1);
            g.fillRect(0, 0, 1, h);
            g.setColour(juce::Colour(0xFF777777));
            g.fillRect(0, h - 1, w, 1);
            g.fillRect(w - 1, 0, 1, h - 1);
        }
        const auto left = juce::Justification::centredLeft;
        g.setColour(numberColour);
        drawLine(g, numberText, 10.0f, 6, 1, 60, 14, left);
        // The name rectangles reach past the slot: a long line is cut at its edge.
        g.setColour(nameColour);
        drawLine(g, line1, 11.0f, 6, 16, 148, 13, left);
        drawLine(g, line2, 11.0f, 6, 27, 148, 13, left);
    }
    else if (kind == categoryKind)
    {
        drawArtwork(g, categoryImage, 0, 0, kCategoryW, kCategoryH, 0, 0, categoryImage.getWidth(),
                    categoryImage.getHeight());
        g.setColour(categoryColour);
        drawLine(g, categoryText, 10.0f, 0, 1, kCategoryW, 16, juce::Justification::centred);
    }
}
