#include "core/MidiCntrState.h"
#include "core/HandlerComp.h"

// The host change queue and the instrument-to-host direction. Values learned from the
// instrument are stored before they are queued, so the host's report of them finds
// them unchanged and sends nothing back.

void MidiCntrState::setAutoParChange(int row, int value, bool alreadyStored)
{
    changeQueue.add(row, value, alreadyStored);
    if (broadcaster != nullptr) broadcaster->sendChangeMessage();
}

void MidiCntrState::takeAutoParChanges(juce::Array<int>& rows, juce::Array<int>& values,
                                       juce::Array<bool>& stored)
{
    changeQueue.takeAll(rows, values, stored);
}

void MidiCntrState::cc_MESSAGE(int channel, int controller, int value)
{
    if (controller == 0 || controller == 32 || !juce::isPositiveAndBelow(channel, 16) ||
        !juce::isPositiveAndBelow(controller, 128))
        return;
    const int row = AutoParamTable::controllerRow(channel, controller);
    const juce::ScopedLock sl(paramLock);
    if (!paramTable.contains(row) || paramTable.getValue(row) == value) return;
    setAutoParChange(row, value, true);
    paramTable.setValue(row, value);
    Update_GUI_64_as(row, value, 0);
}

void MidiCntrState::process_MIDI_PROGRAM(const juce::MidiMessage& message)
{
    if (message.getRawDataSize() < 2) return;
    const auto* raw = message.getRawData();
    if (raw[0] < 0x80 || raw[0] >= 0xF0) return;
    const int c = raw[0] & 0x0F;
    const int programByte = raw[1] & 0x7F;
    const int row = AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram);

    const juce::ScopedLock sl(paramLock);
    // The bank LSB may be anything up to 127: the combined number can lie beyond the
    // program store, whose readers then find no record.
    const int p = bankLsbFromInstrument[(size_t)c] * 128 + programByte;
    if (p == combinedProgram[(size_t)c]) return;
    combinedProgram[(size_t)c] = (juce::uint16)p;

    if (midiOptions.programChangeByAutomation.load())
    {
        PARAM_A_CHANGE(row, p, false);
        return;
    }
    const int old = paramTable.getValue(row);
    SetVSTPROG(p, c);
    if (old != p)
    {
        setAutoParChange(row + AutoParamTable::kProgramToBank, p / 128);
        setAutoParChange(row + AutoParamTable::kProgramToNumber, programByte);
        Update_GUI_64_as(row, p, 0);
    }
}

void MidiCntrState::PARAM_A_CHANGE(int row, int value, bool tellEditor, [[maybe_unused]] bool spareFlag1,
                                   [[maybe_unused]] bool spareFlag2, [[maybe_unused]] bool spareFlag3)
{
    const juce::ScopedLock sl(paramLock);
    const int type = paramTable.getType(row);
    const int channel = paramTable.getChannel(row);

    if (type == AutoParamType::Program)
    {
        // The row itself is written by the program load; the bank and number rows
        // are stored by the host's report.
        SetVSTPROG(value, channel);
        setAutoParChange(row + AutoParamTable::kProgramToBank, value / 128);
        setAutoParChange(row + AutoParamTable::kProgramToNumber, value - 128 * (value / 128));
        if (tellEditor) Update_GUI_64_as(row, value, 0);
        return;
    }

    if (type == AutoParamType::InsertChain || type == AutoParamType::Aux1Chain ||
        type == AutoParamType::Aux2Chain)
    {
        int chains[3] = {
            paramTable.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotInsertChain)),
            paramTable.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotAux1Chain)),
            paramTable.getValue(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotAux2Chain))};
        chains[type - AutoParamType::InsertChain] = value;
        Prepare_VP_mods(channel, chains[0], chains[1], chains[2]);
    }

    setAutoParChange(row, value, true);
    if (row >= 0) paramTable.setValue(row, value);
    if (tellEditor) Update_GUI_64_as(row, value, 0);
}

void MidiCntrState::sendEditedRow(int row, int value, int delayMs)
{
    const juce::ScopedLock sl(paramLock);
    Send_PARAM(row, value, delayMs, currentSampleRate());
    Update_GUI_64_as(row, value, 0);
}
