#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's songs.
class SngSelClass : public LibSelPanel
{
public:
    static constexpr int kSelectorType = kObjSong, kPanelCode = 124;
    static inline const Kind kKind{kSelectorType, kSelectorType, kPanelCode, {116, 30}, 0, true, {-3700, -3000},
                                   [](MidiCntrState& e) -> DataMBHolderClass& { return e.rl6().songs.bank; }};

    SngSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
