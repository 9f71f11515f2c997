// Choosing in the editor: the program panel's and the setup selector's words, and what a
// chosen program or setup does.
#include "editor/MainComp.h"
#include "browsers/PrgSelClass.h"
#include "browsers/StpSelClass.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjSetupBankClass.h"
#include "core/PluginProcessor.h"

// A choose or index-set word acts only when its group is the program selector's type; it then
// selects its value on its channel and tells the host only for a choose. Words of any other group
// with those commands are dropped.
void MainComp::PrgSelMessage(unsigned long long word)
{
    const int command = eventCommand(word);
    if ((command == EventCommand::Choose || command == EventCommand::IndexSet) &&
        eventGroup(word) == selectorTypeOf(PanelId::Program))
        Select_PRG(eventChannel(word), eventValue(word), command == EventCommand::Choose);
    else if (command == EventCommand::ShowParameterTable)
        show_VinfoP(true, eventChannel(word));
}

// Unlike program words, setup words have no group check.
void MainComp::StpSelMessage(unsigned long long word)
{
    const int command = eventCommand(word);
    if (command == EventCommand::Choose || command == EventCommand::IndexSet)
        Select_STP(eventValue(word), command == EventCommand::Choose);
}

void MainComp::Select_PRG(int channel, int program, bool notifyHost)
{
    auto& e = engine();
    const int programRow = AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram);
    // The program goes to the engine with the channel value held in that channel's program row.
    e.SetVSTPROG(program, e.autoParams().getChannel(programRow));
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

    // The redisplay is armed only if the program panel exists.
    if (auto* panel = getPanel<PrgSelClass>(PanelId::Program)) panel->armRedisplay(channel, program);
}

void MainComp::Select_STP(int setup, bool notifyHost)
{
    auto& e = engine();
    if (notifyHost)
    {
        // Same split as for programs: setup 130 gives bank 1, number 2.
        e.setAutoParChange(AutoParamTable::globalRow(AutoParamTable::kGlobalMultiBank), setup / 128);
        e.setAutoParChange(AutoParamTable::globalRow(AutoParamTable::kGlobalMultiNumber), setup % 128);
    }
    else
        e.Update_GUI_64_as(AutoParamTable::globalRow(AutoParamTable::kGlobalMulti), setup, 0);

    // Setup 0 loads nothing into the edit multi.
    if (setup > 0) e.stores().setupStore().LoadFromRomToEdit(setup, &e.stores().multiEdit());

    auto* setupSelector = getPanel<StpSelClass>(PanelId::Setup);
    // Without a setup selector, the current setup is not recorded and no zones are computed; only
    // the rows and the load above take effect.
    if (setupSelector == nullptr) return;
    e.stores().setCurrentSetup(setup);
    setupSelector->showSetup(setup);
    // Zone offsets are computed before showZones so the selector draws the loaded setup's zones.
    e.stores().multiEdit().Calculate_ZoneOffsets_OB();
    setupSelector->showZones(e.stores().multiEdit());
}
