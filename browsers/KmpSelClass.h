/*
 * A keymap selector: a LibSelPanel on the Keymap panel. Its Kind sets the LCD offset to 160, 44
 * and shows the 21 extended category buttons at face height 20. It also shows the bank buttons and
 * lists the keymap store's bank.
 */
#pragma once
#include "browsers/LibSelPanel.h"
#include "core/MidiCntrState.h"

// The selector of the instrument's keymaps.
class KmpSelClass : public LibSelPanel
{
public:
    static inline const Kind kKind{PanelId::Keymap,
                                   selectorTypeOf(PanelId::Keymap),
                                   {160, 44},
                                   20,
                                   true,
                                   [](MidiCntrState& e) -> DataMBHolderClass&
                                   { return e.stores().keyMapStore().bank; }};

    KmpSelClass(MidiCntrState& e, EditorState& s) : LibSelPanel(e, s, kKind) {}
};
