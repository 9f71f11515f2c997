#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's arpeggiator velocity patterns.
class PatVlSelClass : public LibSelPanel
{
public:
    static constexpr int kSelectorType = kObjVelocityPattern, kPanelCode = 121;
    static inline const Kind kKind{kSelectorType, kSelectorType, kPanelCode, {160, 44}, 30, true, {-3500, -3000},
                                   [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().patVel.bank; }};

    PatVlSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
