// Choosing in the editor: the playing-mode tabs, the program panel's and the setup
// selector's words, and the program panel's show routine.
#include "editor/MainComp.h"
#include "browsers/PrgSelClass.h"
#include "browsers/ProgPanel.h"
#include "core/PluginProcessor.h"
#include "editor/AppBar.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "widgets/QelBut.h"
#include "widgets/QelGrid.h"

namespace
{
constexpr int kChooseCommand = 7, kIndexSetCommand = 14, kParameterWindowCommand = 16;
// The mixer strip kept above the program panel in program mode.
constexpr int kMixerStripHeight = 62;

void setTab(QelBut& tab, bool on)
{
    if (tab.on == on) return;
    tab.on = on;
    tab.repaint();
}
} // namespace

void MainComp::keyboardToFront()
{
    if (!engine().keyboardShown) return;
    keyboard->setAlwaysOnTop(false);
    keyboard->setAlwaysOnTop(true);
}

void MainComp::Change_MODE(int mode, bool)
{
    editorPlayingMode = mode;
    auto& e = engine();
    auto& programTab = *appBar->tabs[appBar->programTab];
    auto& multiTab = *appBar->tabs[appBar->multiTab];
    if (mode == 2)
    {
        processor->Vlm_Change_Mode(2);
        setTab(programTab, false);
        setTab(multiTab, true);
        const int setup = juce::jmax(1, e.autoParams.getValue(AutoParamTable::globalRow(0)));
        SHOW_PANEL(kSetupPanel, true, kSetupSelector, 0, setup);
    }
    else if (mode == 1)
    {
        processor->Vlm_Change_Mode(1);
        setTab(programTab, true);
        setTab(multiTab, false);
        const int channel = juce::jlimit(0, 15, e.keyboardChannel - 1);
        const int program = juce::jmax(
            1, e.autoParams.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram)));
        SHOW_PANEL(kProgramPanel, true, kProgramSelector, channel, program);
    }
    keyboardToFront();
}

void MainComp::PrgSelMessage(unsigned long long word)
{
    const int command = eventCommand(word);
    if ((command == kChooseCommand || command == kIndexSetCommand) && eventGroup(word) == kProgramSelector)
        Select_PRG(eventChannel(word), eventValue(word), command == kChooseCommand);
    // Command 16 asks for the parameter table window, which this editor does not have yet.
    juce::ignoreUnused(kParameterWindowCommand);
}

void MainComp::StpSelMessage(unsigned long long word)
{
    const int command = eventCommand(word);
    if (command == kChooseCommand || command == kIndexSetCommand)
        Select_STP(eventValue(word), command == kChooseCommand);
}

void MainComp::Select_PRG(int channel, int program, bool notifyHost)
{
    auto& e = engine();
    const int programRow = AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram);
    e.SetVSTPROG(program, e.autoParams.getChannel(programRow));
    if (notifyHost)
    {
        // The host's set of the number row sends the select, when the option asks for it.
        e.setAutoParChange(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgramBank),
                           program / 128);
        e.setAutoParChange(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgramNumber),
                           program % 128);
    }
    else
        e.Update_GUI_64_as(programRow, program, 0);

    if (programPanel != nullptr) programPanel->armRedisplay(channel, program);
}

void MainComp::Select_STP(int setup, bool notifyHost)
{
    auto& e = engine();
    if (notifyHost)
    {
        e.setAutoParChange(AutoParamTable::globalRow(8), setup / 128);
        e.setAutoParChange(AutoParamTable::globalRow(9), setup % 128);
    }
    else
        e.Update_GUI_64_as(AutoParamTable::globalRow(0), setup, 0);

    if (setup > 0) e.rl6.setups->LoadFromRomToEdit(setup, e.rl6.multi.get());
}

void MainComp::show_PRGSEL(bool show, int channel, int programId)
{
    auto& e = engine();
    const int w = getWidth(), h = getHeight();
    const bool programMode = processor->playingMode == 1;
    if (show && programMode)
    {
        mixerShown = true;
        mixer->SetPosition(16, 64, w - 32, kMixerStripHeight);
        mixer->shown = true;
        mixer->setVisible(true);
        e.writePanelCode(kMixerPanel);
    }

    if (programPanel == nullptr)
    {
        programPanel = std::make_unique<PrgSelClass>(processor);
        addChildComponent(*programPanel);
        programPanel->addListener(this);
    }
    programPanelShown = show;

    if (show)
    {
        auto& browser = *programPanel->browser;
        auto& grid = *browser.grid;
        grid.channel = channel;
        grid.kind = kProgramSelector;
        browser.populateMode = 4;
        browser.populateParam = 0;
        grid.Populate(4, 0);
        for (int r = 0; r < grid.items.size(); ++r)
            if (grid.items.getUnchecked(r) == programId) grid.SetIndex(r, true);
        programPanel->ShowMePrgSel(channel, 16, 64 + kMixerStripHeight, w - 32, h - 64 - kMixerStripHeight);
    }
    else
    {
        programPanel->savedBounds = programPanel->getBounds();
        programPanel->shown = false;
        programPanel->setVisible(false);
        programPanel->setBounds(-3600, -3000, 50, 50);
        if (programMode) showMixer(true);
    }
    keyboardToFront();
}
