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

    bool entryMode = false;
    juce::String typedText;
    float scale = 1.0f;
    int number = 0;
    int typedNumber = 0;
    int category = 0, subcategory = 0;
    int mode;
    int line3X = 180;
    int clickCode = 0;
    // The last press's code until the owner takes it: broadcasts are coalesced, so the
    // release of a quick click may already have replaced clickCode when the owner hears.
    int pressCode = 0;
    int takePress() noexcept { return std::exchange(pressCode, 0); }
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    juce::String line1, numberText, line2, line3, line4;
    juce::Image picture;
    juce::String fontName{"Arial"};
    int storedX = 0, storedY = 0;

private:
    void text(juce::Graphics& g, const juce::String& s, juce::Colour c, float size, bool bold, int x, int y,
              int w, int h, juce::Justification j = juce::Justification::centredLeft) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LCD_Comp)
};
