#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "browsers/SelectorKeypad.h"
#include "core/EditorState.h"
#include "editor/PanelId.h"
#include "widgets/SharedArtwork.h"

class MidiCntrState;
class LCD_Comp;
class QelBut;
class QelGrid;

// The program browser that opens over the program panel: the program grid, the bank and
// category buttons, a keypad with two step buttons and CLOSE. It builds, places and paints
// its controls and keeps what its grid lists and which buttons are lit; its owner listens to
// every control and carries out what they mean.
class ProgPanel : public juce::Component
{
public:
    // Button ids: banks, categories (100 + category), keypad.
    static constexpr int kFactory = 0, kUser = 1, kAll = 200;
    static constexpr int kFirstCategory = SelectorKeypad::kCategoryIdBase, kNumCategories = 15;
    static constexpr int kClear = SelectorKeypad::kClear, kEnter = SelectorKeypad::kEnter,
                         kStepDown = SelectorKeypad::kStepDown, kStepUp = SelectorKeypad::kStepUp;
    // Where the grid is listed and placed.
    static constexpr int kGridWidth = 274, kGridHeight = 510, kGridX = 30, kGridY = 26;

    ProgPanel(MidiCntrState& engine, EditorState& editorState);
    ~ProgPanel() override;

    // Opens the browser over an owner of the given size.
    void PrgShowMe(int channel, int width, int height, int = 0, int = 0);

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Hides the browser and parks it at `parking`.
    void PrgHideMe(juce::Rectangle<int> parking);
    // The grid lists by `mode` and `param`, which the browser keeps.
    void list(int mode, int param);
    // A keypad key by its id: digits and Clear on the LCD, Enter (list every present program,
    // then choose the typed one) and the steps on the grid.
    void pressKey(int id, LCD_Comp& lcd);
    // Darkens the lit bank and category buttons and lights `button`, which one of them is.
    void lightAlone(QelBut& button);

    bool shown() const noexcept { return shown_; }
    int kind() const noexcept { return kind_; }
    int populateMode() const noexcept { return populateMode_; }
    int populateParam() const noexcept { return populateParam_; }
    const juce::OwnedArray<QelBut>& bankButtons() const noexcept { return bankButtons_; }
    const juce::OwnedArray<QelBut>& categoryButtons() const noexcept { return categoryButtons_; }
    const juce::OwnedArray<QelBut>& keypadButtons() const noexcept { return keypadButtons_; }
    QelGrid* grid() const noexcept { return grid_.get(); }
    QelBut* closeButton() const noexcept { return closeButton_.get(); }

private:
    void placeGrid();

    MidiCntrState& engine_;
    EditorState& editorState_;
    Artwork artwork_; // shared with every other open editor
    bool shown_ = false;
    int channel_ = 0;
    int kind_ = selectorTypeOf(PanelId::Program); // the SelectorType its grid's words carry
    // What the grid lists, as last asked.
    int populateMode_ = SelectorKeypad::kListAllMode, populateParam_ = 0;
    juce::OwnedArray<QelBut> bankButtons_;     // FACTORY, USER, ALL
    juce::OwnedArray<QelBut> categoryButtons_; // categories 0 to 14
    juce::OwnedArray<QelBut> keypadButtons_;   // 1 to 9, Clear, 0, Enter, step up, step down
    std::unique_ptr<QelGrid> grid_;
    std::unique_ptr<QelBut> closeButton_;
    // The bank and the category button lit last.
    int litBank_ = 0, litCategory_ = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgPanel)
};
