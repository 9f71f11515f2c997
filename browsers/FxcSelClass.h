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
// nothing itself: every choice leaves as a word in `events()` with a change message.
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
    // Where CLOSE and SELECT NONE stand among the command buttons.
    static constexpr int kCloseIndex = 0, kSelectNoneIndex = 1;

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
    // The kinds of the FX slots (Insert, AUX 1, AUX 2), whose grids list by effect category.
    static constexpr bool isSlot(int kind) noexcept
    {
        return kind == kInsertSlot || kind == kAux1Slot || kind == kAux2Slot;
    }

    int channel() const noexcept { return channel_; }
    int slot() const noexcept { return slot_; }
    int chain() const noexcept { return chain_; }
    QelGrid* grid() const noexcept { return grid_.get(); }
    LCD_Comp* lcd() const noexcept { return lcd_.get(); }
    int bankMode() const noexcept { return bankMode_; }
    // The words waiting for the owner, which empties the queue once it has taken them.
    const EventQueue& events() const noexcept { return events_; }
    void clearEvents() noexcept { events_.clearQuick(); }
    const juce::OwnedArray<QelBut>& keypadButtons() const noexcept { return keypadButtons_; }
    const juce::OwnedArray<QelBut>& commandButtons() const noexcept { return commandButtons_; }
    const juce::OwnedArray<QelBut>& categoryButtons() const noexcept { return categoryButtons_; }
    juce::Rectangle<int> area() const noexcept { return area_; }

    // The main component's bookkeeping, kept on every panel it shows and hides.
    bool shown = false;

private:
    MidiCntrState& engine_;
    EditorState& editorState_;
    Artwork artwork_;
    int channel_ = 0;
    int slot_ = 0;
    int chain_ = 0;
    int selectorType_ = 0;
    std::unique_ptr<QelGrid> grid_;
    std::unique_ptr<LCD_Comp> lcd_;
    int bankMode_ = 0, bankParam_ = 0;
    EventQueue events_;
    int selectedCategory_ = 0;
    juce::OwnedArray<QelBut> keypadButtons_;
    juce::OwnedArray<QelBut> commandButtons_;
    juce::OwnedArray<QelBut> categoryButtons_;
    juce::Rectangle<int> area_;
    juce::Rectangle<int> gridFrame_;
    juce::Point<int> lcdPosition_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FxcSelClass)
};
