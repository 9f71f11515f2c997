#include "core/MidiCntrState.h"

// Temporary bodies of the automation rows' sender and applier, enough for the SysEx
// dispatcher: the automation code replaces this file.

void MidiCntrState::Send_PARAM(int, int, int, double) {}

void MidiCntrState::PARAM_A_CHANGE(int row, int value, bool tellEditor, bool, bool, bool)
{
    if (!autoParams.contains(row)) return;
    if (row < AutoParamTable::kMixerRows && row % 16 == 11)
    {
        SetVSTPROG(value, row / 16);
        setAutoParChange(row + 3, value / 128);
        setAutoParChange(row + 4, value - 128 * (value / 128));
    }
    else
    {
        setAutoParChange(row, value);
        autoParams.value.set(row, value);
    }
    if (tellEditor) Update_GUI_64_as(row, value, 0);
}
