#include "library/LCD_Cat_sm.h"
#include "widgets/VelmRes.h"

namespace
{
// Categories whose picture does not depend on the subcategory: column, row 0.
struct FixedCell
{
    int category, column;
};
constexpr FixedCell kFixed[] = {{0, 0}, {6, 6}, {8, 10}, {9, 12}, {10, 19}, {13, 20}};

// Categories whose picture row is the subcategory's place in a list (row 0 otherwise).
struct RowBySub
{
    int category, column;
    int subs[3]; // subcategories for rows 1, 2, 3; 0 for none
};
constexpr RowBySub kRowBySub[] = {
    {1, 1, {2, 3, 4}}, // piano
    {2, 2, {1, 2, 3}}, // electric piano
    {3, 3, {2, 0, 0}}, // clav
    {4, 4, {2, 3, 4}}, // organ
    {5, 9, {1, 0, 0}}, // strings
};
} // namespace

juce::Point<int> LCD_Cat_sm::cell(int category, int sub) noexcept
{
    for (const auto& f : kFixed)
        if (f.category == category) return {f.column, 0};
    for (const auto& r : kRowBySub)
        if (r.category == category)
        {
            for (int k = 0; k < 3; ++k)
                if (r.subs[k] != 0 && r.subs[k] == sub) return {r.column, k + 1};
            return {r.column, 0};
        }
    switch (category)
    {
    case 7: // synth
        return {sub == 3 ? 8 : (sub == 2 ? 5 : 7), 0};
    case 11: // guitar / bass
        return {sub == 2 ? 14 : 13, (sub == 1 || sub == 2) ? 1 : 0};
    case 12: // drum / perc
        return {sub == 2 ? 16 : 15, 0};
    default:
        break;
    }
    return {category, sub}; // FM and any later category
}

juce::Image LCD_Cat_sm::sheet()
{
    return loadArtwork("LCD_Cat_sm_lcd_catSm");
}
