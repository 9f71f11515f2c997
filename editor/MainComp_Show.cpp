/*
 * Lays out the editor's work area and switches which work panel is shown. SHOW_PANEL deals with
 * the keyboard and the about panel by their codes. For any other code it first hides every shown
 * work panel in id order, then shows the panel that panelRequested names, handing it the type,
 * channel and object. The about panel is a modal, always-on-top overlay that covers the whole
 * editor; it is built when shown and deleted on idle when closed. Change_MODE switches the
 * processor's mode and opens the setup or program selector at the current value.
 */
#include "editor/WorkPanel.h"
#include "core/PluginProcessor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "widgets/QelBut.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/kontrols.h"
#include "browsers/StpSelClass.h"
#include "browsers/FxcSelClass.h"
#include "browsers/SngSelClass.h"
#include "browsers/AlgSelClass.h"
#include "browsers/KmpSelClass.h"
#include "browsers/PatInSelClass.h"
#include "browsers/PatShSelClass.h"
#include "browsers/PatVlSelClass.h"
#include "browsers/PrgSelClass.h"
#include "widgets/WoodSide.h"
#include "editor/MainComp_Defer.h"

juce::Rectangle<int> MainComp::workArea() const
{
    // Starts kWorkTop from the top, is inset by kSideMargin on each side and runs to the bottom
    // edge.
    return {kSideMargin, kWorkTop, getWidth() - 2 * kSideMargin, getHeight() - kWorkTop};
}

juce::Rectangle<int> MainComp::layoutArea() const
{
    // Same as the work area, less kLayoutFootGap at its foot.
    return workArea().withTrimmedBottom(kLayoutFootGap);
}

void MainComp::SHOW_PANEL(int code, bool show, int type, int a, int b)
{
    // Returns before the hide pass, so showing or hiding the keyboard leaves the current work
    // panel on screen.
    if (code == kKeyboardPanel) return showKeyboard(show);
    if (code == kAboutPanel)
    {
        if (show)
            showAbout(b);
        else
            closeAbout();
        return;
    }

    // The hide pass: whatever work panel is shown goes, in the order of the ids.
    for (int i = 0; i < kPanelCount; ++i)
    {
        const auto id = (PanelId)i;
        const auto* panel = findPanel(id);
        // A panel is hidden only when the editor's flag, a live component and the panel's own flag
        // all say it is shown, so an FX chain selector without a component is skipped.
        if (panel != nullptr && panel->shown && panel->component() != nullptr && panel->ownShown())
            showPanel(id, false, {});
    }

    // A type that names no selector only hides.
    if (const auto id = panelRequested(code, type)) showPanel(*id, show, {type, a, b});
}

void MainComp::RESTORE_PANEL(int code)
{
    // Only a panel that exists comes back; the FX chain selector is gone once hidden.
    const auto id = panelWithCode(code);
    if (!id) return;
    // Nothing is restored while the panel's component is null.
    if (auto* panel = findPanel(*id); panel != nullptr && panel->component() != nullptr) panel->restore();
}

void MainComp::showAbout(int timeMs)
{
    // A second show while the panel exists does nothing, and its timeMs is ignored.
    if (aboutPanel != nullptr) return;
    aboutShown = true;
    aboutPanel = std::make_unique<AboutPanel>(engine(), timeMs);
    addChildComponent(*aboutPanel);
    // Covers the whole editor, including the strip above kWorkTop.
    aboutPanel->setBounds(0, 0, getWidth(), getHeight());
    aboutPanel->setAlwaysOnTop(true);
    aboutPanel->addChangeListener(this);
    // The splash shown while the editor is built is not on screen yet: no focus to take.
    aboutPanel->enterModalState(isShowing());
}

void MainComp::closeAbout()
{
    aboutShown = false;
    if (aboutPanel != nullptr)
    {
        // The timer stops before anything else, so no late tick reaches a closed panel.
        aboutPanel->stopCloseTimer();
        aboutPanel->removeChangeListener(this);
        aboutPanel->setVisible(false);
        aboutPanel->exitModalState(0);
        removeChildComponent(aboutPanel.get());
        // Deletion waits for idle, so the object outlives the call that closed it.
        deleteWhenIdle(std::move(aboutPanel));
    }
    // Runs even when no about panel existed.
    placeSideStrips();
}

void MainComp::showKeyboard(bool show)
{
    editorState().keyboardShown = show;
    if (show)
    {
        // On show the panels are resized first and the keyboard is then raised; on hide the
        // keyboard is docked before the resize, so the layout sees it at its dock.
        ResizePanels();
        keyboardToFront();
    }
    else
    {
        keyboard->placeAt(keyboardDock(getWidth(), getHeight()));
        ResizePanels();
    }
    // Visibility follows the stored flag set above.
    keyboard->setVisible(editorState().keyboardShown);
}

void MainComp::keyboardToFront()
{
    if (!editorState().keyboardShown) return;
    keyboard->setAlwaysOnTop(false);
    // Turning always-on-top off and back on lifts the keyboard above siblings that are already
    // always on top, such as a selector just shown.
    keyboard->setAlwaysOnTop(true);
}

void MainComp::refreshMixerPrograms()
{
    // One pass for each of the 16 MIDI channels, re-sending each program row's current value as if
    // it had just changed.
    for (int c = 0; c < 16; ++c)
    {
        const int row = AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram);
        mixerRowChanged(row, engine().autoParams().getValue(row));
    }
}

// The second parameter is unused. A mode other than 1 or 2 only stores the mode and raises the
// keyboard.
void MainComp::Change_MODE(int mode, bool)
{
    editorPlayingMode = mode;
    auto& table = engine().autoParams();
    if (mode == 2)
    {
        processor->Vlm_Change_Mode(2);
        showModeTabs(2);
        const int current = table.getValue(AutoParamTable::globalRow(AutoParamTable::kGlobalMulti));
        // Values below 2 open setup 1: a current value of 0 or 1 gives 1, while 5 stays 5.
        const int setup = current < 2 ? 1 : current;
        SHOW_PANEL(panelCodeOf(PanelId::Setup), true, selectorTypeOf(PanelId::Setup), 0, setup);
    }
    else if (mode == 1)
    {
        processor->Vlm_Change_Mode(1);
        showModeTabs(1);
        // Turns the keyboard channel, counted 1 to 16, into a row index 0 to 15, clamped; channel
        // 0 gives 0 and channel 17 gives 15.
        const int channel = juce::jlimit(0, 15, engine().keyboardChannel() - 1);
        const int program = table.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram));
        SHOW_PANEL(panelCodeOf(PanelId::Program), true, selectorTypeOf(PanelId::Program), channel,
                   program < 2 ? 1 : program);
    }
    // Raises the keyboard above the selector that was just shown.
    keyboardToFront();
}
