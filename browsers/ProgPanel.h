#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "browsers/SelectorKeypad.h"
#include "core/EditorState.h"
#include "editor/PanelId.h"
#include "widgets/SharedArtwork.h"

class MidiCntrState;
class QelBut;
class QelGrid;

// The program browser that opens over the program panel: the program grid, the bank and
// category buttons, a keypad with two step buttons and CLOSE. It builds, places and paints
// its controls; its owner listens to every one of them and carries out what they mean.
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

    MidiCntrState& engine;
    EditorState& editorState;
    Artwork artwork; // shared with every other open editor
    bool shown = false;
    int channel = 0;
    int kind = selectorTypeOf(PanelId::Program); // the SelectorType its grid's words carry
    // What the grid lists, as the owner last filled it.
    int populateMode = 4, populateParam = 0;
    juce::OwnedArray<QelBut> bankButtons;     // FACTORY, USER, ALL
    juce::OwnedArray<QelBut> categoryButtons; // categories 0 to 14
    juce::OwnedArray<QelBut> keypadButtons;   // 1 to 9, Clear, 0, Enter, step up, step down
    std::unique_ptr<QelGrid> grid;
    std::unique_ptr<QelBut> closeButton;
    // Kept here for the owner, which lights and darkens them.
    int litBank = 0, litCategory = 0;

private:
    void placeGrid();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgPanel)
};
