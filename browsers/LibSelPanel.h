#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "widgets/SharedArtwork.h"

class MidiCntrState;
#include "core/EditorState.h"
#include "editor/PanelId.h"
#include "objects/DataMBHolderClass.h"
class QelBut;
class QelGrid;
class LCD_Comp;
class BigKnob;

// The library selectors (algorithms, keymaps, intonation tables, shift and velocity patterns,
// songs): a bank grid, a number keypad with two step keys, a data-entry knob that steps the
// grid, category buttons with ALL, an LCD and OK. A selector changes nothing itself: its grid's
// words and the close word of OK leave in `events` with a change message.
class LibSelPanel : public juce::Component,
                    public juce::ChangeListener,
                    public qelbutListener,
                    public juce::ChangeBroadcaster
{
public:
    // What tells the selectors apart.
    struct Kind
    {
        PanelId panel; // its SelectorType, the panel code written when shown, where it is parked
        int gridKind;  // SelectorType carried by the grid's words
        juce::Point<int> lcdOffset;
        // Face height of the 21 extra category buttons (ids 100 to 120) and of ALL; 0: none.
        int extendedFaceHeight;
        // Whether every opening shows the first category button and ALL.
        bool withBankButtons;
        DataMBHolderClass& (*store)(MidiCntrState&);
    };

    static constexpr int kAreaWidth = 950, kAreaHeight = 598;
    static constexpr int kGridHeight = 476;
    static constexpr int kAllId = 200, kExtraId = 25;
    // Category ids below this list by bank (0 the objects below 4096, 1 those from 4096);
    // 100 and above by category byte (id - 100).
    static constexpr int kBankIdsEnd = 100, kCategoryIdBase = 100;
    static constexpr int kByBankMode = DataMBHolderClass::kListBank,
                         kByCategoryMode = DataMBHolderClass::kListCategory;

    LibSelPanel(MidiCntrState& engine, EditorState& editorState, const Kind& kind);
    ~LibSelPanel() override;

    // Everything a show request does: the SelectorType, a fresh grid on the selector's store
    // listing every present object with `current` selected, the bank buttons and the LCD's
    // first look, then ShowMe.
    void Open(int channel, int current, int x, int y, int w, int h);
    // The same with a grid on any store (configured here).
    void OpenWith(std::unique_ptr<QelGrid> freshGrid, int channel, int current, int x, int y, int w, int h);
    // Saves the bounds, clears the shown flag and parks the selector off screen, invisible.
    void Hide();

    void ShowMe(int x, int y, int w, int h);

    void Action_Button(QelBut* button, int id) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}

    const Kind kind;
    MidiCntrState& engine;
    EditorState& editorState;
    Artwork artwork;
    int selectorType;
    std::unique_ptr<BigKnob> knob;
    QelBut* okButton = nullptr;
    QelBut* editButton = nullptr;
    QelBut* libraryButton = nullptr;
    int selectedCategory = 0;
    std::unique_ptr<QelGrid> grid;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    juce::Rectangle<int> gridFrame, lcdFrame;
    QelBut* extraButton = nullptr;
    QelBut* allButton = nullptr;
    juce::OwnedArray<QelBut> categoryButtons;
    int buttonCount = 0;
    juce::OwnedArray<QelBut> keypadButtons;
    juce::OwnedArray<QelBut> commandButtons; // EDIT, LIBRARY, OK
    std::unique_ptr<LCD_Comp> lcd;
    QelBut* stepDownButton = nullptr;
    QelBut* stepUpButton = nullptr;
    int bankMode = 0, bankParam = 0;
    EventQueue events;
    juce::Rectangle<int> area;

private:
    void replaceGrid(std::unique_ptr<QelGrid> freshGrid);
    void showBankButtons();
    void showLcd();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibSelPanel)
};
