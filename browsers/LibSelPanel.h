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
// words and the close word of OK leave in `events()` with a change message.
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

    const Kind& kind() const noexcept { return kind_; }
    int selectorType() const noexcept { return selectorType_; }
    BigKnob* knob() const noexcept { return knob_.get(); }
    QelBut* okButton() const noexcept { return okButton_; }
    QelBut* editButton() const noexcept { return editButton_; }
    QelBut* libraryButton() const noexcept { return libraryButton_; }
    QelGrid* grid() const noexcept { return grid_.get(); }
    juce::Rectangle<int> lcdFrame() const noexcept { return lcdFrame_; }
    QelBut* allButton() const noexcept { return allButton_; }
    const juce::OwnedArray<QelBut>& categoryButtons() const noexcept { return categoryButtons_; }
    int buttonCount() const noexcept { return categoryButtons_.size(); }
    const juce::OwnedArray<QelBut>& keypadButtons() const noexcept { return keypadButtons_; }
    LCD_Comp* lcd() const noexcept { return lcd_.get(); }
    QelBut* stepDownButton() const noexcept { return stepDownButton_; }
    QelBut* stepUpButton() const noexcept { return stepUpButton_; }
    int bankMode() const noexcept { return bankMode_; }
    int bankParam() const noexcept { return bankParam_; }
    // The words waiting for the owner, which empties the queue once it has taken them.
    const EventQueue& events() const noexcept { return events_; }
    void clearEvents() noexcept { events_.clearQuick(); }
    juce::Rectangle<int> area() const noexcept { return area_; }

    // The main component's bookkeeping, kept on every panel it shows and hides.
    bool shown = false;
    juce::Rectangle<int> savedBounds;

private:
    void replaceGrid(std::unique_ptr<QelGrid> freshGrid);
    void showBankButtons();
    void showLcd();

    const Kind kind_;
    MidiCntrState& engine_;
    EditorState& editorState_;
    Artwork artwork_;
    int selectorType_;
    std::unique_ptr<BigKnob> knob_;
    QelBut* okButton_ = nullptr;
    QelBut* editButton_ = nullptr;
    QelBut* libraryButton_ = nullptr;
    int selectedCategory_ = 0;
    std::unique_ptr<QelGrid> grid_;
    juce::Rectangle<int> gridFrame_, lcdFrame_;
    QelBut* extraButton_ = nullptr;
    QelBut* allButton_ = nullptr;
    juce::OwnedArray<QelBut> categoryButtons_;
    juce::OwnedArray<QelBut> keypadButtons_;
    juce::OwnedArray<QelBut> commandButtons_; // EDIT, LIBRARY, OK
    std::unique_ptr<LCD_Comp> lcd_;
    QelBut* stepDownButton_ = nullptr;
    QelBut* stepUpButton_ = nullptr;
    int bankMode_ = 0, bankParam_ = 0;
    EventQueue events_;
    juce::Rectangle<int> area_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibSelPanel)
};
