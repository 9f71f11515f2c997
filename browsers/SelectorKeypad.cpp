/*
 * Holds the keypad work that the object selectors share. makeButton creates a white-captioned
 * QelBut at a home position and owns nothing afterwards, since the caller takes the pointer. build
 * appends twelve number keys and two step keys. press sends each key id either to the LCD or to
 * the grid, growing the typed number through typedAfter. place and light move buttons back to
 * their homes and move the single lit LED between them.
 */
#include "browsers/SelectorKeypad.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QelBut.h"
#include "widgets/QelGrid.h"

namespace SelectorKeypad
{
std::unique_ptr<QelBut> makeButton(const juce::String& caption, int id, int homeX, int homeY, int width,
                                   int height, bool led, int style, float fontSize, int faceHeight)
{
    auto b = std::make_unique<QelBut>(caption, id, style, false, fontSize, faceHeight);
    b->setTextColour(juce::Colour(0xFFFFFFFF));
    // The button gets an LED only when the caller asks for one and the button already has one; if
    // its style has none, it stays without.
    b->setHasLed(led && b->hasLed());
    b->setHome(homeX, homeY);
    b->SetButtonBounds(homeX, homeY, width, height);
    return b;
}

void build(juce::OwnedArray<QelBut>& keys, const Layout& layout, qelbutListener* listener)
{
    static const char* const captions[12] = {"1", "2", "3", "4",     "5", "6",
                                             "7", "8", "9", "Clear", "0", "Enter"};
    static const int ids[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, kClear, 0, kEnter};
    // k % 3 picks the column and k / 3 picks the row, so Clear (k 9) sits at column 0, row 3 and
    // Enter (k 11) at column 2, row 3.
    for (int k = 0; k < 12; ++k)
        keys.add(makeButton(captions[k], ids[k], layout.columns[k % 3], layout.rows[k / 3], layout.keyWidth,
                            layout.keyHeight, false)
                     .release());
    // The second step key takes whichever step id the layout did not build first.
    const int secondStepId = layout.firstStepId == kStepDown ? kStepUp : kStepDown;
    keys.add(makeButton(layout.firstStepCaption, layout.firstStepId, layout.firstStep.x, layout.firstStep.y,
                        layout.stepWidth, layout.keyHeight, false, kStandardButtonStyle, kStepFontSize)
                 .release());
    keys.add(makeButton(layout.secondStepCaption, secondStepId, layout.secondStep.x, layout.secondStep.y,
                        layout.stepWidth, layout.keyHeight, false, kStandardButtonStyle, kStepFontSize)
                 .release());
    if (listener != nullptr)
        for (auto* key : keys)
            key->addListener(listener);
}

int typedAfter(int typed, int digit) noexcept
{
    // A typed number below 1 means nothing is typed yet, so the digit starts it; digit 0 then
    // gives 0 again.
    if (typed < 1) return digit; // 0 starts nothing
    // Digits are appended only while the number has fewer than kMostDigits digits: 123 with 4
    // gives 1234, and 1234 with 5 stays 1234.
    return juce::String(typed).length() < kMostDigits ? typed * 10 + digit : typed;
}

void press(int id, LCD_Comp& lcd, QelGrid* grid, int& bankMode, int& bankParam)
{
    switch (id)
    {
    case kClear:
        lcd.cancelEntry();
        lcd.repaint();
        return;
    case kEnter:
        // The caller's mode and param are reset even without a grid, so they always describe the
        // list-all listing that Enter asks for.
        bankMode = kListAllMode;
        bankParam = 0;
        if (grid != nullptr)
        {
            grid->Populate(kListAllMode, 0);
            grid->SelectItem(lcd.typedNumber(), true);
        }
        return;
    case kStepDown:
    case kStepUp:
        if (grid != nullptr) grid->Increment(id == kStepUp ? 1 : -1);
        return;
    default:
        break;
    }
    // Any id other than a digit, Clear, Enter or a step is ignored here.
    if (id < 0 || id > 9) return;
    const int typed = typedAfter(lcd.typedNumber(), id);
    // A typed result of 0, such as a leading 0, leaves the LCD untouched.
    if (typed >= 1) lcd.Set_Insert_Num(typed);
}

void place(QelBut& button, juce::Point<int> origin)
{
    button.SetButtonBounds(button.homeX() + origin.x, button.homeY() + origin.y, button.width(),
                           button.height());
}

void light(juce::OwnedArray<QelBut>& buttons, int& selected, int pressed)
{
    // OwnedArray's operator[] gives nullptr for an index out of range, so a stale or negative
    // `selected` is skipped.
    if (auto* before = buttons[selected]; before != nullptr && before->on())
    {
        before->setOn(false);
        before->repaint();
    }
    // `selected` follows `pressed` even when no button stands at that index.
    selected = pressed;
    if (auto* now = buttons[pressed]; now != nullptr && !now->on())
    {
        now->setOn(true);
        now->repaint();
    }
}
} // namespace SelectorKeypad
