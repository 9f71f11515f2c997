/*
 * Sets up the shared library selector panel for the arpeggiator shift patterns. Its single static
 * Kind names the panel, its selector type, and the bank the panel lists, which is reached through
 * the shift pattern store.
 */
#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's arpeggiator shift patterns.
class PatShSelClass : public LibSelPanel
{
public:
    // The lambda reaches the bank through whichever engine it is handed, so this one static Kind
    // serves every instance of the panel.
    static inline const Kind kKind{PanelId::ShiftPattern,
                                   selectorTypeOf(PanelId::ShiftPattern),
                                   {160, 44},
                                   0,
                                   true,
                                   [](MidiCntrState& e) -> DataMBHolderClass&
                                   { return e.stores().shiftPatternStore().bank; }};

    PatShSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
