#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The small category pictures of the library preview: one sheet of 50 x 25 cells.
struct LCD_Cat_sm
{
    static constexpr int kCellWidth = 50, kCellHeight = 25;
    static constexpr int kColumns = 21, kRows = 5;
    // The part of a cell that is drawn.
    static constexpr int kPictureWidth = 49, kPictureHeight = 24;

    // Column (x) and picture row (y) of a program category and subcategory.
    static juce::Point<int> cell(int category, int subcategory) noexcept;
    static bool onSheet(juce::Point<int> c) noexcept
    {
        return juce::isPositiveAndBelow(c.x, kColumns) && juce::isPositiveAndBelow(c.y, kRows);
    }
    static juce::Image sheet();
};
