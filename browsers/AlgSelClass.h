#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's algorithms.
class AlgSelClass : public LibSelPanel
{
public:
    static constexpr int kSelectorType = 787, kPanelCode = 116;
    // Its grid's words carry no SelectorType.
    static constexpr int kGridKind = 0;
    static inline const Kind kKind{kSelectorType, kGridKind, kPanelCode, {160, 44}, 0, false, {-3100, -3000},
                                   [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().algs.bank; }};

    AlgSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
