#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

class MidiCntrState;
struct EditorState;

// The FX chain selector of one mixer slot (Insert, AUX 1, AUX 2). Its words go to the owner
// through its queue and a change message; it lives from a show to the next hide.
class FxcSelClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int kPanelCode = 117;

    FxcSelClass(MidiCntrState& engine, EditorState& editorState);
    ~FxcSelClass() override;

    // Lists every present FX chain for the channel's words (bank mode 4, parameter 0).
    void Populate(int channel, int kind);
    // Shows the chains of one slot of a channel with chainId current; writes its panel code.
    void FxcShowMe(int channel, int slot, int x, int y, int w, int h, int chainId);
    // The chain of the channel's slot changed to value.
    void UpdateMe(int channel, int slot, int value);

    MidiCntrState& engine;
    EditorState& editorState;
    EventQueue events;
    int slot = 0, channel = 0, kind = 0, chainId = 0;
    int bankMode = 0, bankParam = 0;
    bool shown = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FxcSelClass)
};
