#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/EditorState.h"
#include "widgets/EventWord.h"

class MidiCntrState;

// What the object selectors (algorithms, keymaps, intonation tables, shift and velocity
// patterns, songs) share: a work panel listing one object store, whose words go to the owner
// through its queue and a change message. PanelCode is the code it writes when shown.
template <int PanelCode> class ObjSelBase : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int kPanelCode = PanelCode;

    ObjSelBase(MidiCntrState& e, EditorState& state) : engine(e), editorState(state) {}

    // Lists every present record for the channel's words (bank mode 4, parameter 0) and
    // selects the one numbered selectId.
    void Populate(int channel_, int kind_, int selectId)
    {
        channel = channel_;
        kind = kind_;
        bankMode = 4;
        bankParam = 0;
        selectedId = selectId;
    }

    // Takes the rectangle, shows itself in front and writes its panel code.
    void ShowMe(int x, int y, int w, int h)
    {
        setBounds(x, y, w, h);
        shown = true;
        setVisible(true);
        toFront(false);
        editorState.writePanelCode(kPanelCode);
    }

    MidiCntrState& engine;
    EditorState& editorState;
    EventQueue events;
    int selectorType = 0;
    int channel = 0, kind = 0, selectedId = 0;
    int bankMode = 0, bankParam = 0;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
};
