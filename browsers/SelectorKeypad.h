#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "widgets/QelBut.h"
#include "objects/DataMBHolderClass.h"

class QelBut;
class QelGrid;
class LCD_Comp;

// What the object selectors share: the number keypad with its two step keys, the way a
// typed number grows, the fresh grid of every show, the close word and button placing.
namespace SelectorKeypad
{
constexpr int kClear = 99, kEnter = 100, kStepDown = 200, kStepUp = 201;
// Typed numbers have at most this many digits (1 to 9999).
constexpr int kMostDigits = 4;
// Bank grid listing of every present object.
constexpr int kListAllMode = DataMBHolderClass::kListPresent;
// Bank and category buttons: an id below kBankIdsEnd lists the bank of that number (0 the
// objects below 4096, 1 those from 4096); a category button carries kCategoryIdBase plus the
// category byte it lists.
constexpr int kBankIdsEnd = 100, kCategoryIdBase = 100;
constexpr int kStandardButtonStyle = QelButStyle::ImageWithLed, kFlatButtonStyle = QelButStyle::Flat;
constexpr float kFontSize = 12.0f, kStepFontSize = 15.0f;
constexpr int kFaceHeight = 20;

// Where a selector puts its keys: three digit columns, four rows, then the two step keys.
struct Layout
{
    int columns[3];
    int rows[4];
    int keyWidth, keyHeight;
    // The step key built first (after "Enter"), then the other.
    int firstStepId;
    juce::String firstStepCaption, secondStepCaption;
    juce::Point<int> firstStep, secondStep;
    int stepWidth;
};

// The word a selector queues when it is to be closed: Close, every other field 0.
inline EventWord closeWord() noexcept
{
    return makeEventWord(EventCommand::Close, 0, 0, 0, 0);
}

// A selector button: kStandardButtonStyle (or kFlatButtonStyle), white caption, no LED unless
// asked, at a home position.
std::unique_ptr<QelBut> makeButton(const juce::String& caption, int id, int homeX, int homeY, int width,
                                   int height, bool led, int style = kStandardButtonStyle,
                                   float fontSize = kFontSize, int faceHeight = kFaceHeight);

// Appends "1" to "9", "Clear", "0", "Enter" and the two step keys, listened to by `listener`.
void build(juce::OwnedArray<QelBut>& keys, const Layout& layout, qelbutListener* listener);

// The typed number after digit d: a first 0 is ignored (0 stays), a fifth digit too.
int typedAfter(int typed, int digit) noexcept;

// Acts on a key of the keypad by its id: digits, Clear, Enter (list all, then select the
// typed number and report it) and the steps. `grid` may be null (no show yet).
void press(int id, LCD_Comp& lcd, QelGrid* grid, int& bankMode, int& bankParam);

// Moves a button to its home position shifted by `origin`, keeping its size.
void place(QelBut& button, juce::Point<int> origin);

// Turns the LED of the button at `selected` off and that of `pressed` on; `selected` follows.
void light(juce::OwnedArray<QelBut>& buttons, int& selected, int pressed);
} // namespace SelectorKeypad
