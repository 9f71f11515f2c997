#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <utility>

// The forms of an LCD_Comp, given at construction.
struct LcdMode
{
    enum : int
    {
        Small = -1,       // 216x48 picture LCD: number, name and three lines
        Category = 0,     // a program category's picture with its names, two more lines
        FixedPicture = 1, // the fixed picture with the number and name band
        FxChain = 2,      // as FixedPicture, the name further left
    };
};

// What a press or release leaves in LCD_Comp::clickCode.
struct LcdClickCode
{
    enum : int
    {
        NumberPress = 501, // a press on the number, top left
        LowerPress = 502,  // a press below the band
        NamePress = 503,   // a press on the band right of the number
        Release = 506,
    };
};

// The LCD-like display above the object lists. A press or release only leaves a
// click code and broadcasts; the owner decides what it means.
class LCD_Comp : public juce::Component, public juce::ChangeBroadcaster
{
public:
    LCD_Comp(int mode, int w, int h);

    void Set_LCD(int number, int category, int subcategory, juce::String line1, juce::String line2,
                 juce::String line3, juce::String line4);
    void Set_Num(int number);
    void Set_Insert_Num(int n);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    // The picture tile (column, row) of a program category.
    static juce::Point<int> categoryTile(int category, int subcategory);
    static juce::String categoryName(int category);
    static juce::String subcategoryName(int category, int subcategory);
    // The category, and ": subcategory" when it has a name.
    static juce::String categoryLine(int category, int subcategory);

    bool entryMode() const noexcept { return entryMode_; }
    const juce::String& typedText() const noexcept { return typedText_; }
    float scale() const noexcept { return scale_; }
    int number() const noexcept { return number_; }
    int typedNumber() const noexcept { return typedNumber_; }
    int category() const noexcept { return category_; }
    int subcategory() const noexcept { return subcategory_; }
    // The code of the last press or release.
    int clickCode() const noexcept { return clickCode_; }
    // The last press's code until the owner takes it: broadcasts are coalesced, so the
    // release of a quick click may already have replaced clickCode when the owner hears.
    int takePress() noexcept { return std::exchange(pressCode_, 0); }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    int offsetX() const noexcept { return offsetX_; }
    int offsetY() const noexcept { return offsetY_; }
    const juce::String& line1() const noexcept { return line1_; }
    const juce::String& numberText() const noexcept { return numberText_; }
    const juce::String& line2() const noexcept { return line2_; }
    const juce::String& line3() const noexcept { return line3_; }
    const juce::String& line4() const noexcept { return line4_; }
    // Where the owner places the display inside its own layout; the display never reads it.
    int storedX() const noexcept { return storedX_; }
    int storedY() const noexcept { return storedY_; }

    // What owners change between the setters above; a change shows at the next paint.
    void setScale(float s) noexcept { scale_ = s; }
    void setLine3X(int x) noexcept { line3X_ = x; }
    void setCategory(int c) noexcept { category_ = c; }
    void setSubcategory(int s) noexcept { subcategory_ = s; }
    void setLine1(juce::String text) { line1_ = std::move(text); }
    void setLine2(juce::String text) { line2_ = std::move(text); }
    void setStoredPosition(int x, int y) noexcept
    {
        storedX_ = x;
        storedY_ = y;
    }
    // Drops the number being typed; the shown number stays.
    void cancelEntry() noexcept
    {
        typedNumber_ = 0;
        entryMode_ = false;
    }

private:
    void text(juce::Graphics& g, const juce::String& s, juce::Colour c, float size, bool bold, int x, int y,
              int w, int h, juce::Justification j = juce::Justification::centredLeft) const;

    bool entryMode_ = false;
    juce::String typedText_;
    float scale_ = 1.0f;
    int number_ = 0;
    int typedNumber_ = 0;
    int category_ = 0, subcategory_ = 0;
    int mode_;
    int line3X_ = 180;
    int clickCode_ = 0;
    int pressCode_ = 0;
    int width_ = 0, height_ = 0;
    int offsetX_ = 0, offsetY_ = 0;
    juce::String line1_, numberText_, line2_, line3_, line4_;
    juce::Image picture_;
    juce::String fontName_{"Arial"};
    int storedX_ = 0, storedY_ = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LCD_Comp)
};
