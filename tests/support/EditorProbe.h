#pragma once
// What the checks reach inside the editor and no product code does: the main component of an
// open editor, its bars, side strips and keyboard, the overlays, dialogs and windows it holds
// (null while closed) and whether they show, the row waiting for the playing-mode check and
// the mode the tabs show. Message thread.
#include "core/PluginEditor.h"
#include "editor/MainComp.h"

struct EditorProbe
{
    // Null only before the editor has built it.
    static MainComp* mainComp(const TrelonAudioProcessorEditor& e) noexcept { return e.mainComp; }

    static KeyBrd& keyboard(const MainComp& m) noexcept { return *m.keyboard; }
    static AppBar& appBar(const MainComp& m) noexcept { return *m.appBar; }
    static AppFoot& footer(const MainComp& m) noexcept { return *m.footer; }
    static WoodSide& leftStrip(const MainComp& m) noexcept { return *m.leftStrip; }
    static WoodSide& rightStrip(const MainComp& m) noexcept { return *m.rightStrip; }

    static AboutPanel* aboutPanel(const MainComp& m) noexcept { return m.aboutPanel.get(); }
    static RecTrn* receivePanel(const MainComp& m) noexcept { return m.receivePanel.get(); }
    static MIDI_Setup* midiSetup(const MainComp& m) noexcept { return m.midiSetup.get(); }
    static WriteSnd* writeDialog(const MainComp& m) noexcept { return m.writeDialog.get(); }
    static VinfoPclass* parameterTable(const MainComp& m) noexcept { return m.parameterTable.get(); }
    static Lib_Manager_Win* libraryWindow(const MainComp& m) noexcept { return m.libraryWindow.get(); }
    static bool isAboutShown(const MainComp& m) noexcept { return m.aboutShown; }
    static bool isReceiveShown(const MainComp& m) noexcept { return m.receiveShown; }
    static bool isMidiSetupShown(const MainComp& m) noexcept { return m.midiSetupShown; }

    // The row waiting for the playing-mode check (0: none) and the mode the tabs show.
    static int pendingRow(const MainComp& m) noexcept { return m.pendingRow; }
    static int editorPlayingMode(const MainComp& m) noexcept { return m.editorPlayingMode; }
};
