#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

class MidiCntrState;
class QelBut;
class ProgBar;

// The receive panel: one button per object type; each opens the transfer dialog over the
// panel, modal, for that type. While the dialog is open its transfer holds the engine's
// transfer-running flag. When the dialog reports CANCEL (a click or the end of its range)
// the panel closes it 200 ms later. Message thread only.
class RecTrn : public juce::Component,
               public qelbutListener,
               public juce::ChangeBroadcaster,
               public juce::Timer
{
public:
    static constexpr int kClose = 1111;
    static constexpr int kCloseDelayMs = 200;

    RecTrn(MidiCntrState& engine, int direction);
    ~RecTrn() override;

    void paint(juce::Graphics& g) override;
    void Action_Button(QelBut* button, int id) override;
    void timerCallback() override;

    void showProgressBar(int type, int direction);

    MidiCntrState& engine;
    int direction;
    std::unique_ptr<ProgBar> dialog;
    juce::OwnedArray<QelBut> buttons; // CLOSE, Programs, Multi, FX Chains
    int closeCode = 0;
    // The editor's state, set by the owner when there is one.

private:
    void closeDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RecTrn)
};
