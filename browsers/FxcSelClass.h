#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "automation/AutoParamTable.h"
#include "widgets/EventWord.h"
#include "widgets/SharedArtwork.h"

class MidiCntrState;
#include "core/EditorState.h"
class QelBut;
class QelGrid;
class LCD_Comp;

// Chooses the FX chain of one mixer slot (Insert, AUX 1, AUX 2) of one MIDI channel: the FX
// chain bank by number, by the two steps or by effect category, or no chain at all. It changes
// nothing itself: every choice leaves as a word in `events` with a change message.
class FxcSelClass : public juce::Component,
                    public juce::ChangeListener,
                    public qelbutListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int kAreaWidth = 1010, kAreaHeight = 640;
    static constexpr int kGridHeight = 510;
    static constexpr int kCategoryFirstId = 100, kAllId = 200;
    static constexpr int kCategoryButtons = 18; // "------" and the 17 categories
    // The slots (the mixer rows of their chains), also the SelectorType of the slot's words.
    static constexpr int kInsertSlot = AutoParamTable::kSlotInsertChain,
                         kAux1Slot = AutoParamTable::kSlotAux1Chain,
                         kAux2Slot = AutoParamTable::kSlotAux2Chain;
    // SortBank's mode for an effect category.
    static constexpr int kByCategory = 2;

    FxcSelClass(MidiCntrState& engine, EditorState& editorState);
    ~FxcSelClass() override;

    // Everything a show request does: slot and SelectorType, a fresh grid on the FX chain store
    // listing every present chain for the channel and slot, then FxcShowMe.
    void Open(int channel, int slot, int x, int y, int w, int h, int chain);
    // Replaces the grid with `newGrid` (already configured), listened to by the selector.
    void ReplaceGrid(std::unique_ptr<QelGrid> newGrid);

    void FxcShowMe(int channel, int slot, int x, int y, int w, int h, int chain);
    void UpdateMe(int channel, int slot, int chain);
    void SortBank(int mode, int index);

    void Action_Button(QelBut* button, int id) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}

    // The slot's caption on the LCD's third line: "Ch. 1   Insert" and so on.
    static juce::String slotCaption(int channel, int slot);

    MidiCntrState& engine;
    EditorState& editorState;
    Artwork artwork;
    int channel = 0;
    int slot = 0;
    int chain = 0;
    int selectorType = 0;
    std::unique_ptr<QelGrid> grid;
    std::unique_ptr<LCD_Comp> lcd;
    bool shown = false;
    int bankMode = 0, bankParam = 0;
    EventQueue events;
    int selectedCategory = 0;
    juce::OwnedArray<QelBut> keypadButtons;
    juce::OwnedArray<QelBut> commandButtons;
    int closeIndex = 0, selectNoneIndex = 1;
    juce::OwnedArray<QelBut> categoryButtons;
    juce::Rectangle<int> area;
    juce::Rectangle<int> gridFrame;
    juce::Point<int> lcdPosition;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FxcSelClass)
};
