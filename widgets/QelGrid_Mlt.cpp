/*
 * Draws the setup selector's bank rows as LCD-like artwork strips over black and reports picks as
 * command-7 words. The constructors build the base with its own image loading off and then call
 * loadImages; paint reads the base's rows, selection, scroll and colours, and finishes with the
 * base's strip.
 */
#include "widgets/QelGrid_Mlt.h"
#include "widgets/VelmRes.h"

void QelGrid_Mlt::loadImages()
{
    rowImage_ = loadArtwork("QelResor_moLcd");
    rowImageOn_ = loadArtwork("QelResor_moLcd_on");
    marker_ = loadArtwork("QelResor_lcd_briso_stp_49x24");
    setThumbImage(loadArtwork("QelResor_suvGridTmb"));
}

void QelGrid_Mlt::SelectItem(int value, bool)
{
    // Every row holding the id is selected and queues a command-7 word with selectedValue(), so a
    // duplicate id queues more than one word; notify is ignored.
    for (int r = 0; r < items().size(); ++r)
        if (items().getUnchecked(r) == value)
        {
            SetIndex(r, true);
            queue(7, selectedValue());
        }
}

void QelGrid_Mlt::resized()
{
    // Only the size is stored; this grid does no layout of its own.
    storeSize();
}

void QelGrid_Mlt::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    // Rows past the item list still paint, up to rowCount, with id 0 from itemAt.
    const int n = juce::jmin(rowCount(), visibleRows());
    const int rightEdge = rowsRightEdge();
    for (int i = 0; i < n; ++i)
    {
        const int r = topRow() + i, id = itemAt(r), y = i * rowHeight();
        const bool selected = r == selectedIndex();
        const int style = selected ? juce::Font::bold : juce::Font::plain;
        const int baseline = y + numberFontSize() + 3;

        g.setColour(juce::Colour(0xFF555555));
        g.drawRect(0, y, rightEdge, 1, 1);
        g.setColour(juce::Colours::black);
        drawArtwork(g, selected ? rowImageOn_ : rowImage_, 0, y, 290, 58, 0, 0, 290, 58);

        g.setColour(juce::Colour(0xFFECB613));
        g.setFont(juce::Font("Arial", (float)numberFontSize(), style));
        // Numbers are one-based: with topRow 5, the first painted row reads 6.
        g.drawSingleLineText(juce::String(r + 1), 7, baseline);
        g.setColour(selected ? selectedNameColour() : nameColour());
        g.setFont(juce::Font("Arial", (float)nameFontSize(), style));
        g.drawSingleLineText(store().GetObjName(id), columnWidth(0) + 66, baseline);
        g.setColour(selected ? selectedCategoryColour() : categoryColour());
        g.setFont(juce::Font("Arial", (float)categoryFontSize(), juce::Font::plain));
        g.drawText(store().GetCategory_M(id), 0, y + numberFontSize() - 3, stripX() - 8, 20,
                   juce::Justification::bottomRight, true);
        g.setColour(juce::Colour(0xFFDDDDDD));
        g.setFont(juce::Font("Arial", 10.0f, juce::Font::plain));
        g.drawText("-*-", 6, baseline + 10, 280, 26, juce::Justification::centredLeft, true);
        g.setColour(juce::Colours::black);
        // The 49-pixel marker ends at columnWidth(0) + 59, 7 pixels before the name.
        drawArtwork(g, marker_, columnWidth(0) + 10, baseline - 12, 49, 24, 0, 0, 49, 24);
    }
    paintStrip(g);
}
