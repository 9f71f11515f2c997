#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's algorithms.
class AlgSelClass : public LibSelPanel
{
public:
    // Its grid's words carry no SelectorType.
    static constexpr int kGridKind = 0;
    static inline const Kind kKind{
        PanelId::Algorithm, kGridKind, {160, 44}, 0, false, [](MidiCntrState& e) -> DataMBHolderClass& {
            return e.stores().algorithmStore().bank;
        }};

    AlgSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
