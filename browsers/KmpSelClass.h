#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's keymaps.
class KmpSelClass : public LibSelPanel
{
public:
    static constexpr int kSelectorType = kObjKeymap, kPanelCode = 118;
    static inline const Kind kKind{kSelectorType, kSelectorType, kPanelCode, {160, 44}, 20, true, {-3300, -3000},
                                   [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().keyMaps.bank; }};

    KmpSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
