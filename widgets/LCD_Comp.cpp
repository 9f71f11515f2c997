/*
 * An LCD-style display whose mode is fixed at construction: the small picture form, or a tile of a
 * larger picture topped by a band. Setters store the number, category and text lines, then
 * repaint. Set_Insert_Num switches to a typed number, which Set_LCD, Set_Num or cancelEntry clear.
 * Presses only record a region code and broadcast. The static helpers map a category and
 * subcategory to a picture tile and to names.
 */
#include "widgets/LCD_Comp.h"
#include "widgets/VelmRes.h"

LCD_Comp::LCD_Comp(int mode, int w, int h) : mode_(mode)
{
    // Modes 0 to 2 use the category picture, and Small uses the plain one.
    const bool categoryPicture = mode_ >= LcdMode::Category && mode_ <= LcdMode::FxChain;
    picture_ = loadArtwork(categoryPicture ? "LCD_Comp_lcd_cat" : "LCD_Comp_lcd_pic");
    if (mode_ != LcdMode::Small)
    {
        // Centres the 212 x 103 picture. For example, 252 x 143 gives offsets 20 and 20. Small
        // mode ignores w and h.
        offsetX_ = (w - 212) / 2;
        offsetY_ = (h - 103) / 2;
        width_ = w;
        height_ = h;
    }
    else
    {
        width_ = 216;
        height_ = 48;
    }
    setSize(width_, height_);
}

void LCD_Comp::Set_LCD(int newNumber, int newCategory, int newSubcategory, juce::String l1, juce::String l2,
                       juce::String l3, juce::String l4)
{
    entryMode_ = false;
    typedNumber_ = 0;
    number_ = newNumber;
    category_ = newCategory;
    subcategory_ = newSubcategory;
    line1_ = std::move(l1);
    line2_ = std::move(l2);
    line3_ = std::move(l3);
    line4_ = std::move(l4);
    // Numbers below 1 show as blank, so 0 hides the number.
    numberText_ = number_ < 1 ? juce::String() : juce::String(number_);
    repaint();
}

void LCD_Comp::Set_Num(int newNumber)
{
    number_ = newNumber;
    entryMode_ = false;
    typedNumber_ = 0;
    numberText_ = number_ < 1 ? juce::String() : juce::String(number_);
    repaint();
}

void LCD_Comp::Set_Insert_Num(int n)
{
    entryMode_ = true;
    typedNumber_ = n;
    // The typed text replaces the shown number in paint until entry ends.
    typedText_ = juce::String(n);
    repaint();
}

void LCD_Comp::mouseDown(const juce::MouseEvent& e)
{
    // The regions scale with scale_. At scale 1, y ≤ 32 with x ≤ 62 is the number, y ≤ 32 with
    // larger x is the name, and anything lower is the lower area.
    if ((float)e.y <= 32.0f * scale_)
        clickCode_ = (float)e.x <= 62.0f * scale_ ? LcdClickCode::NumberPress : LcdClickCode::NamePress;
    else
        clickCode_ = LcdClickCode::LowerPress;
    // pressCode_ keeps the press after the release has overwritten clickCode_.
    pressCode_ = clickCode_;
    sendChangeMessage();
}

void LCD_Comp::mouseUp(const juce::MouseEvent&)
{
    clickCode_ = LcdClickCode::Release;
    sendChangeMessage();
}

// Returns a column and row in 212 x 103 units. For example, category 1 with subcategory 3 gives
// (1, 2), and category 7 with subcategory 3 gives (8, 0). An unlisted subcategory falls to row 0,
// and an unlisted category passes through as (c, s).
juce::Point<int> LCD_Comp::categoryTile(int c, int s)
{
    switch (c)
    {
    case 0:
        return {0, 0};
    case 1:
        return {1, s >= 2 && s <= 4 ? s - 1 : 0};
    case 2:
        return {2, s >= 1 && s <= 3 ? s : 0};
    case 3:
        return {3, s == 2 ? 1 : 0};
    case 4:
        return {4, s >= 2 && s <= 4 ? s - 1 : 0};
    case 5:
        return {9, s == 1 ? 1 : 0};
    case 6:
        return {6, 0};
    case 7:
        return {s == 2 ? 5 : (s == 3 ? 8 : 7), 0};
    case 8:
        return {10, 0};
    case 9:
        return {12, 0};
    case 10:
        return {19, 0};
    case 11:
        return {s == 2 ? 14 : 13, s == 1 || s == 2 ? 1 : 0};
    case 12:
        return {s == 2 ? 16 : 15, 0};
    case 13:
        return {20, 0};
    default:
        return {c, s};
    }
}

juce::String LCD_Comp::categoryName(int c)
{
    static const char* const names[] = {
        "-----------",  "PIANO",    "E. PIANO", "CLAV",          "ORGAN",       "STRINGS", "PAD", "SYNTH",
        "BRASS / WIND", "ENSEMBLE", "HYBRID",   "GUITAR / BASS", "DRUM / PERC", "MISC",    "FM"};
    // Covers indexes 0 to 14. Any other category shows as its number.
    return juce::isPositiveAndBelow(c, 15) ? juce::String(names[c]) : juce::String(c);
}

juce::String LCD_Comp::subcategoryName(int c, int s)
{
    juce::StringArray names;
    switch (c)
    {
    case 1:
        names = {"German", "Japanese", "Triple"};
        break;
    case 2:
        names = {"77 Rhodes", "73 Rhodes", "Wurly"};
        break;
    case 3:
        names = {"Clavier", "Harpsichord", "Celeste"};
        break;
    case 4:
        names = {"B3", "Farsifa", "Vox", "Pipe"};
        break;
    case 11:
        names = {"Acoustic", "Electric"};
        break;
    case 12:
        names = {"Drum", "Perc"};
        break;
    default:
        break;
    }
    // Subcategories count from 1. Zero, a negative value or one past the list gives an empty
    // string, and so does a category without names. For example, category 4 with subcategory 4
    // gives "Pipe".
    return juce::isPositiveAndBelow(s - 1, names.size()) ? names[s - 1] : juce::String();
}

juce::String LCD_Comp::categoryLine(int c, int s)
{
    const auto sub = subcategoryName(c, s);
    // For example, category 2 with subcategory 1 gives "E. PIANO: 77 Rhodes", and subcategory 0
    // gives just "E. PIANO".
    return sub.isEmpty() ? categoryName(c) : categoryName(c) + ": " + sub;
}

void LCD_Comp::text(juce::Graphics& g, const juce::String& s, juce::Colour c, float size, bool bold, int x,
                    int y, int w, int h, juce::Justification j) const
{
    // An empty string returns before the colour and font are set, so unset lines draw nothing.
    if (s.isEmpty()) return;
    g.setColour(c);
    g.setFont(juce::Font(fontName_, size, bold ? juce::Font::bold : juce::Font::plain));
    g.drawText(s, x, y, w, h, j, true);
}

void LCD_Comp::paint(juce::Graphics& g)
{
    // The small form uses fixed pixel positions and ignores scale_ and the offsets.
    if (mode_ == LcdMode::Small)
    {
        g.fillAll(juce::Colours::white);
        g.setColour(juce::Colours::black);
        drawArtwork(g, picture_, 0, 0, 216, 48, 0, 0, picture_.getWidth(), picture_.getHeight());
        const juce::Colour c(0xFFE0E0E0);
        if (entryMode_)
            text(g, typedText_, c, 14.0f, true, 10, 3, 130, 14);
        else
            text(g, numberText_, c, 14.0f, false, 10, 3, 130, 14);
        text(g, line2_, c, 12.0f, false, 62, 3, 108, 13);
        // line3 starts at line3X_, which is 180 unless setLine3X changes it.
        text(g, line3_, c, 12.0f, false, line3X_, 2, 130, 14);
        text(g, line4_, c, 12.0f, false, 0, 30, 200, 14, juce::Justification::centredRight);
        text(g, line1_, juce::Colour(0xFFEEEEEE), 17.0f, true, 10, 32, 200, 12);
        g.setColour(juce::Colour(0xFF1D1D1D));
        // Dark lines along the bottom and right edges at height_ and width_.
        g.drawLine(0.0f, (float)height_, (float)width_, (float)height_);
        g.drawLine((float)width_, 0.0f, (float)width_, (float)height_);
        return;
    }

    g.fillAll(juce::Colours::black);
    // Modes other than Category always show tile (0, 1).
    const auto tile =
        mode_ == LcdMode::Category ? categoryTile(category_, subcategory_) : juce::Point<int>(0, 1);
    // A tile that does not lie wholly inside the picture draws nothing.
    const juce::Rectangle<int> source(tile.x * 212, tile.y * 103, 212, 103);
    if (picture_.isValid() && tile.x >= 0 && tile.y >= 0 && picture_.getBounds().contains(source))
    {
        g.setColour(juce::Colours::black);
        g.drawImage(picture_, offsetX_, offsetY_, 212, 103, source.getX(), source.getY(), 212, 103);
    }

    // The band sits 5 pixels above the scaled name row. At scale 1 with offsetY_ 20, it starts at
    // y 47.
    const int bandY = (int)(32.0f * scale_ + (float)offsetY_ - 5.0f);
    g.setColour(juce::Colour(0xE51F1C26));
    g.fillRect(offsetX_, bandY, 212, 24);
    g.setColour(juce::Colour(0x991F1C26));
    g.drawRect(offsetX_, bandY - 1, 212, 26, 1);

    if (mode_ == LcdMode::Category)
    {
        const juce::Colour amber(0xFFD0A304);
        text(g, categoryLine(category_, subcategory_), amber, 12.0f, false, offsetX_ + 4, offsetY_ + 104, 108,
             13);
        // line3 goes 14 pixels above the picture. The category line and line4 share the row below
        // it, one left-aligned and one right-aligned.
        text(g, line3_, amber, 12.0f, false, offsetX_ + 4, offsetY_ - 14, 130, 14);
        text(g, line4_, amber, 12.0f, false, offsetX_, offsetY_ + 104, 204, 14,
             juce::Justification::centredRight);
    }
    // Only the 40-pixel step scales in FxChain, while the other modes scale offsetX_ + 50 as a
    // whole. At scale 1.5 with offsetX_ 20, that gives 90 and 105.
    const int nameX = mode_ == LcdMode::FxChain ? (int)((float)(offsetX_ + 10) + 40.0f * scale_)
                                                : (int)((float)(offsetX_ + 50) * scale_);
    text(g, line1_, juce::Colour(0xFFEEEEEE), 17.0f, true, nameX, offsetY_ + 32, 200, 12);
    // During entry the typed text replaces the stored number in the same place.
    text(g, entryMode_ ? typedText_ : numberText_, juce::Colour(0xFFE0E0E0), 17.0f, true, offsetX_ + 4,
         offsetY_ + 32, 130, 12);
}
