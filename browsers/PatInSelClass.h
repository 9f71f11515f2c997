/*
 * Sets up the shared library selector panel for the instrument's intonation tables. Its single
 * static Kind names the panel, its selector type, and the bank the panel lists, which is reached
 * through the intonation store.
 */
#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's intonation tables.
class PatInSelClass : public LibSelPanel
{
public:
    // The lambda reaches the bank through whichever engine it is handed, so this one static Kind
    // serves every instance of the panel.
    static inline const Kind kKind{PanelId::Intonation,
                                   selectorTypeOf(PanelId::Intonation),
                                   {160, 44},
                                   0,
                                   true,
                                   [](MidiCntrState& e) -> DataMBHolderClass&
                                   { return e.stores().intonationStore().bank; }};

    PatInSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
