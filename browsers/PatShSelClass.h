#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's arpeggiator shift patterns.
class PatShSelClass : public LibSelPanel
{
public:
    static constexpr int kSelectorType = kObjShiftPattern, kPanelCode = 120;
    static inline const Kind kKind{kSelectorType, kSelectorType, kPanelCode, {160, 44}, 0, true, {-3900, -3000},
                                   [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().patShift.bank; }};

    PatShSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
