/*
 * Sets up the shared library selector panel for the arpeggiator velocity patterns. Its single
 * static Kind names the panel, its selector type, and the bank it lists; it differs from the
 * intonation and shift Kinds only in its fourth value and its store.
 */
#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's arpeggiator velocity patterns.
class PatVlSelClass : public LibSelPanel
{
public:
    // The lambda reaches the bank through whichever engine it is handed, so this one static Kind
    // serves every instance of the panel.
    static inline const Kind kKind{PanelId::VelocityPattern,
                                   selectorTypeOf(PanelId::VelocityPattern),
                                   {160, 44},
                                   30,
                                   true,
                                   [](MidiCntrState& e) -> DataMBHolderClass&
                                   { return e.stores().velocityPatternStore().bank; }};

    PatVlSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
