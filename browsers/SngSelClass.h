/*
 * Declares the song selector as a LibSelPanel fixed by one Kind, whose last member hands the panel
 * the song store's bank taken from the engine.
 */
#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's songs.
class SngSelClass : public LibSelPanel
{
public:
    static inline const Kind kKind{PanelId::Song,
                                   selectorTypeOf(PanelId::Song),
                                   {116, 30},
                                   0,
                                   true,
                                   [](MidiCntrState& e) -> DataMBHolderClass&
                                   { return e.stores().songStore().bank; }};

    SngSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
