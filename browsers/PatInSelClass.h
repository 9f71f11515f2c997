#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's intonation tables.
class PatInSelClass : public LibSelPanel
{
public:
    static constexpr int kSelectorType = kObjIntonation, kPanelCode = 119;
    static inline const Kind kKind{kSelectorType, kSelectorType, kPanelCode, {160, 44}, 0, true, {-3400, -3000},
                                   [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().patInt.bank; }};

    PatInSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
