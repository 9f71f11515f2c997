#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "widgets/SharedArtwork.h"

class MidiCntrState;
class QelBut;
class VlmCont;
class vptGrid;

// The virtual parameter table window of one channel's program. Its words go to the owner
// through its queue and a change message: Close when CLOSE is pressed (with the program
// row's value), and the value control's request to be presented.
class VinfoPclass : public juce::Component,
                    public juce::ChangeListener,
                    public qelbutListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int kCloseId = 1111;
    // The value control's id and its groups: which byte of an entry it edits.
    static constexpr int kControlId = 2, kValueGroup = 1, kControllerGroup = 2;
    // Display id of the control's value texts (a number, "NONE" below 0).
    static constexpr int kValueTextId = 783;

    explicit VinfoPclass(MidiCntrState& engine);
    ~VinfoPclass() override;

    // Stores the channel in the window and its grid.
    void setChannel(int channel);
    // The word CLOSE queues for `channel`.
    EventWord closeWord() const;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Action_Button(QelBut* button, int id) override;

    // The main component's bookkeeping, kept on every panel it shows and hides.
    bool shown = false;

    // The words waiting for the owner, which empties the queue once it has taken them.
    const EventQueue& events() const noexcept { return events_; }
    void clearEvents() noexcept { events_.clearQuick(); }
    VlmCont* valueControl() const noexcept { return valueControl_.get(); }
    QelBut* closeButton() const noexcept { return closeButton_.get(); }
    vptGrid* grid() const noexcept { return grid_.get(); }

private:
    MidiCntrState& engine_;
    EventQueue events_;
    int channel_ = 0;
    float textScale_ = 1.0f;
    std::unique_ptr<VlmCont> valueControl_;
    std::unique_ptr<QelBut> closeButton_;
    std::unique_ptr<vptGrid> grid_;

    void prepareControl(int row, int column);
    // Writes the control's value into the entry's byte of the channel's edit buffer.
    void writeEntry(int row, int group, int value);

    Artwork artwork;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VinfoPclass)
};
