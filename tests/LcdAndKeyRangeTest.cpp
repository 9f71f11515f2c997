/*
 * Unit tests for two widgets: the category display (picture tile and text line per category,
 * number entry, click codes, painting) and the key-range strip (key positions, drawn span,
 * dragging, press and release reporting). Widgets are built directly and driven with the press,
 * drag and release helpers. ChangeCounter counts the change messages each widget sends. Painting
 * is checked by comparing rendered images, either with each other or with pixels from the artwork
 * sheet.
 */
#include <gtest/gtest.h>
#include "support/WidgetEvents.h"
#include "widgets/LCD_Comp.h"
#include "widgets/VelmRes.h"
#include "widgets/ZoneKeyClass.h"

// Each row pairs a category and subcategory with the expected picture tile (column, row) and text
// line. The last two rows show that categories without a name give tile (category, subcategory)
// and their own number as text, including negatives.
TEST(LcdDisplay, CategoryPicturesAndLines)
{
    struct Case
    {
        int category, subcategory, column, row;
        const char* line;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "-----------"},
        {1, 3, 1, 2, "PIANO: Triple"},
        {1, 1, 1, 0, "PIANO: German"},
        {2, 2, 2, 2, "E. PIANO: 73 Rhodes"},
        {3, 2, 3, 1, "CLAV: Harpsichord"},
        {4, 3, 4, 2, "ORGAN: Vox"},
        {4, 5, 4, 0, "ORGAN"},
        {5, 1, 9, 1, "STRINGS"},
        {7, 2, 5, 0, "SYNTH"},
        {7, 3, 8, 0, "SYNTH"},
        {7, 1, 7, 0, "SYNTH"},
        {11, 2, 14, 1, "GUITAR / BASS: Electric"},
        {11, 1, 13, 1, "GUITAR / BASS: Acoustic"},
        {12, 2, 16, 0, "DRUM / PERC: Perc"},
        {13, 1, 20, 0, "MISC"},
        {14, 0, 14, 0, "FM"},
        {15, 2, 15, 2, "15"},
        {-3, 0, -3, 0, "-3"},
    };
    for (const auto& c : cases)
    {
        // The streamed category/subcategory pair labels any failure, since the table rows carry no
        // names.
        EXPECT_EQ(LCD_Comp::categoryTile(c.category, c.subcategory), juce::Point<int>(c.column, c.row))
            << c.category << "/" << c.subcategory;
        EXPECT_EQ(LCD_Comp::categoryLine(c.category, c.subcategory), juce::String(c.line));
    }
}

TEST(LcdDisplay, NumbersAndTyping)
{
    // Mode 0 at 280 x 150 places the picture 34 px right and 23 px down inside the component.
    LCD_Comp lcd(0, 280, 150);
    EXPECT_EQ(lcd.offsetX(), 34);
    EXPECT_EQ(lcd.offsetY(), 23);
    // A number of 0 leaves the number text empty, not "0".
    lcd.Set_LCD(0, 4, 3, "Name", "l2", "l3", "l4");
    EXPECT_EQ(lcd.numberText(), "");
    EXPECT_EQ(lcd.line1(), "Name");
    // Set_Insert_Num switches to entry mode and keeps the sign in both the text and the parsed
    // value.
    lcd.Set_Insert_Num(-12);
    EXPECT_TRUE(lcd.entryMode());
    EXPECT_EQ(lcd.typedText(), "-12");
    EXPECT_EQ(lcd.typedNumber(), -12);
    // Set_Num ends entry mode and resets the typed number to 0.
    lcd.Set_Num(42);
    EXPECT_FALSE(lcd.entryMode());
    EXPECT_EQ(lcd.typedNumber(), 0);
    EXPECT_EQ(lcd.numberText(), "42");
    lcd.Set_Insert_Num(7);
    // Set_LCD also ends entry mode, and its number replaces the text left by Set_Num.
    lcd.Set_LCD(12, 1, 1, "A", "", "", "");
    EXPECT_FALSE(lcd.entryMode());
    EXPECT_EQ(lcd.numberText(), "12");

    // In mode -1 the requested 212 x 103 is ignored and the component takes 216 x 48.
    LCD_Comp small(-1, 212, 103);
    EXPECT_EQ(small.getWidth(), 216);
    EXPECT_EQ(small.getHeight(), 48);
}

// Each press sets a code that depends on position and sends one message. Each release sets 506 and
// sends another, so the count rises by one per event.
TEST(LcdDisplay, ClickCodes)
{
    LCD_Comp lcd(-1, 216, 48);
    ChangeCounter counter(lcd);
    struct Case
    {
        int x, y, code;
    };
    int expectedMessages = 0;
    // At y 32 the border runs between x 62 (code 501) and x 63 (code 503).
    for (const auto& c : {Case{70, 10, 503}, Case{70, 40, 502}, Case{10, 10, 501}, Case{62, 32, 501},
                          Case{63, 32, 503}, Case{10, 33, 502}})
    {
        press(lcd, c.x, c.y);
        EXPECT_EQ(lcd.clickCode(), c.code) << c.x << "," << c.y;
        EXPECT_EQ(counter.deliver(), ++expectedMessages);
        release(lcd, c.x, c.y);
        EXPECT_EQ(lcd.clickCode(), 506);
        EXPECT_EQ(counter.deliver(), ++expectedMessages);
    }
}

// For every mode and for categories -2 to 24, non-empty lines must change the picture. A typed
// insert number must change it too.
TEST(LcdDisplay, PaintsEveryModeAndCategory)
{
    for (int mode : {-1, 0, 1, 2})
    {
        LCD_Comp lcd(mode, 280, 150);
        for (int category = -2; category < 25; ++category)
        {
            // Subcategory category % 5 is -2 and -1 for the two negative categories, since C++
            // remainder keeps the dividend's sign.
            lcd.Set_LCD(category + 1, category, category % 5, "", "", "", "");
            const auto empty = paintToImage(lcd);
            lcd.Set_LCD(category + 1, category, category % 5, "Name", "Line 2", "Line 3", "Line 4");
            EXPECT_FALSE(sameImage(paintToImage(lcd), empty))
                << "the lines are drawn: " << mode << ", " << category;
        }
        const auto before = paintToImage(lcd);
        lcd.Set_Insert_Num(99);
        EXPECT_FALSE(sameImage(paintToImage(lcd), before)) << "the insert number is drawn: " << mode;
    }
    // A picture tile must lie wholly inside the picture, else nothing is drawn: the display
    // shows its black ground there.
    LCD_Comp lcd(0, 280, 150);
    // The sheet is 4453 x 520. Tiles of 212 x 103 fit 21 columns (0 to 20, ending at 4452) and 5
    // rows (0 to 4, ending at 515).
    const auto sheet = loadArtwork("LCD_Comp_lcd_cat");
    ASSERT_EQ(sheet.getBounds(), juce::Rectangle<int>(4453, 520));
    const juce::Point<int> probe(100, 2); // a point of every tile, above the number band
    // Selects a category and samples the displayed pixel at the probe, shifted by the picture
    // offset.
    auto shownAt = [&](int category, int sub)
    {
        lcd.Set_LCD(1, category, sub, "", "", "", "");
        return paintToImage(lcd).getPixelAt(lcd.offsetX() + probe.x, lcd.offsetY() + probe.y);
    };
    // The sheet pixel is composited over black, as the display draws it over its black ground.
    auto tileAt = [&](int column, int row) {
        return juce::Colours::black.overlaidWith(
            sheet.getPixelAt(column * 212 + probe.x, row * 103 + probe.y));
    };
    for (auto [column, row] : {std::pair{4, 2}, std::pair{20, 4}})
        ASSERT_NE(tileAt(column, row), juce::Colours::black) << "the probe tells a tile from none";
    // Category 4, subcategory 3 uses tile (4, 2), as in the first test's table.
    EXPECT_EQ(shownAt(4, 3), tileAt(4, 2));
    EXPECT_EQ(shownAt(20, 4), tileAt(20, 4));
    // Column 21 would span x 4452 to 4663, past the 4453-wide sheet. Row 5 would start at y 515
    // and end past 520. Column -1 is off the left edge.
    EXPECT_EQ(shownAt(21, 0), juce::Colours::black);
    EXPECT_EQ(shownAt(15, 5), juce::Colours::black);
    EXPECT_EQ(shownAt(-1, 0), juce::Colours::black);
}

namespace
{
// Columns left undarkened when painting, read along the middle of the strip
// against a paint with the whole keyboard in range.
std::pair<int, int> litSpan(ZoneKeyClass& bar)
{
    // The current range is saved so a full-range reference can be painted, then restored before
    // the real paint.
    const int low = bar.lowKey(), high = bar.highKey();
    bar.setLowKey(0);
    bar.setHighKey(127);
    const auto reference = paintToImage(bar);
    bar.setLowKey(low);
    bar.setHighKey(high);
    const auto image = paintToImage(bar);
    // Both stay -1 when no column matches the reference.
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt(x, 7) == reference.getPixelAt(x, 7))
        {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}
} // namespace

TEST(KeyRangeBar, DrawnStripAndKeyPositionsAgreeForEveryKey)
{
    ZoneKeyClass bar;
    bar.setSize(341, 14);
    // keyX gives each key's left edge; keyX(128) is the right end, so the 129 edges span 0 to 341.
    EXPECT_EQ(bar.keyX(0), 0);
    EXPECT_EQ(bar.keyX(128), 341);
    for (int k = 0; k <= 127; ++k)
    {
        // 341 px over 128 keys is about 2.66 px per key, so each key gets 2 or 3 columns.
        ASSERT_GE(bar.keyX(k + 1) - bar.keyX(k), 2) << k; // every key has its own visible slice
        bar.setLowKey(k);
        bar.setHighKey(k);
        const auto span = litSpan(bar);
        EXPECT_EQ(span.first, bar.keyX(k)) << k;
        EXPECT_EQ(span.second, bar.keyX(k + 1) - 1) << k;
    }
    bar.setLowKey(0);
    bar.setHighKey(127);
    EXPECT_EQ(litSpan(bar), std::make_pair(0, 340));

    // Zone bytes from the instrument may be anything: the strip stays on the keyboard.
    bar.setLowKey(-20);
    bar.setHighKey(300);
    EXPECT_EQ(litSpan(bar), std::make_pair(0, 340));
}

// At about 2.66 px per key, dx 27 moves 10 keys and dx 30 moves 11. Dx 2 moves none and sends no
// message. Large drags stop at either end with the range width kept: 60..72 becomes 115..127 or
// 0..12. A full range cannot move, so nothing is reported.
TEST(KeyRangeBar, DraggingSlidesTheRange)
{
    struct Case
    {
        int low, high, dx, expectedLow, expectedHigh;
        bool reported;
    };
    const Case cases[] = {
        {60, 72, 1000, 115, 127, true}, {60, 72, -1000, 0, 12, true}, {60, 72, 2, 60, 72, false},
        {60, 72, 27, 70, 82, true},     {60, 60, 30, 71, 71, true},   {0, 127, 50, 0, 127, false},
    };
    for (const auto& c : cases)
    {
        ZoneKeyClass bar;
        bar.setSize(341, 14);
        bar.setLowKey(c.low);
        bar.setHighKey(c.high);
        ChangeCounter counter(bar);
        press(bar, 150, 7);
        drag(bar, 150 + c.dx, 7);
        EXPECT_EQ(bar.lowKey(), c.expectedLow) << c.dx;
        EXPECT_EQ(bar.highKey(), c.expectedHigh) << c.dx;
        EXPECT_EQ(counter.deliver() > 0, c.reported) << c.dx;
    }
}

TEST(KeyRangeBar, PressBroadcastOnlyAndRelease)
{
    ZoneKeyClass bar;
    bar.setSize(341, 14);
    bar.setLowKey(10);
    bar.setHighKey(20);
    // With press-broadcast-only set, the press sends a message and dragging leaves the range
    // unchanged. A release sends a message only inside the bounds, and the bottom-right corner
    // (341, 14) counts as inside.
    bar.setPressBroadcastsOnly(true);
    ChangeCounter counter(bar);
    press(bar, 100, 5);
    EXPECT_EQ(counter.deliver(), 1);
    drag(bar, 300, 5);
    EXPECT_EQ(bar.highKey(), 20);
    release(bar, 500, 5); // outside: nothing
    EXPECT_EQ(counter.deliver(), 1);
    release(bar, 341, 14); // on the edge: inside
    EXPECT_EQ(counter.deliver(), 2);
}
