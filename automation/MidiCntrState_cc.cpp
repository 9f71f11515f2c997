#include "core/MidiCntrState.h"
#include "core/HandlerComp.h"

// The host change queue and the instrument-to-host direction. Values learned from the
// instrument are stored before they are queued, so the host's report of them finds
// them unchanged and sends nothing back. Off the message thread a report is announced
// before its row is written and queued after: the processor's timer, which tells the host
// rows it does not hold, leaves the row to the drain meanwhile, so the host hears each
// change once and in order.

namespace
{
void tellProcessor(HandlerComp* broadcaster)
{
    if (broadcaster != nullptr) broadcaster->sendChangeMessage();
}

// Runs `write`, which writes the pairs' rows, between announcing their reports and
// queueing them. `stored`: the pairs hold what was written, so their reports send nothing.
template <typename Write>
void writeThenQueue(AutoParChangeQueue& queue, HandlerComp* broadcaster,
                    std::initializer_list<std::pair<int, int>> pairs, bool stored, Write&& write)
{
    for (const auto& [row, value] : pairs)
        queue.announce(row);
    write();
    for (const auto& [row, value] : pairs)
        queue.addAnnounced(row, value, stored);
    tellProcessor(broadcaster);
}

// A channel's program load writes its bank and number rows with the rest; they are queued
// with the program's bank and number.
template <typename Load>
void loadThenQueueProgramRows(AutoParChangeQueue& queue, HandlerComp* broadcaster, int programRow,
                              int program, Load&& load)
{
    writeThenQueue(queue, broadcaster,
                   {{programRow + AutoParamTable::kProgramToBank, program / 128},
                    {programRow + AutoParamTable::kProgramToNumber, program % 128}},
                   false, std::forward<Load>(load));
}
} // namespace

void MidiCntrState::setAutoParChange(int row, int value, bool alreadyStored)
{
    changeQueue.add(row, value, alreadyStored);
    tellProcessor(broadcaster.get());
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
    writeThenQueue(changeQueue, broadcaster.get(), {{row, value}}, true,
                   [&] { paramTable.setValue(row, value); });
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
    // A program the channel's row names already (one the editor chose) is no news.
    if (paramTable.getValue(row) == p)
    {
        SetVSTPROG(p, c);
        return;
    }
    loadThenQueueProgramRows(changeQueue, broadcaster.get(), row, p, [&] { SetVSTPROG(p, c); });
    Update_GUI_64_as(row, p, 0);
}

void MidiCntrState::PARAM_A_CHANGE(int row, int value, bool tellEditor, [[maybe_unused]] bool spareFlag1,
                                   [[maybe_unused]] bool spareFlag2, [[maybe_unused]] bool spareFlag3)
{
    const juce::ScopedLock sl(paramLock);
    const int type = paramTable.getType(row);
    const int channel = paramTable.getChannel(row);

    if (type == AutoParamType::Program)
    {
        // The program load writes the row, and the bank and number rows it queues.
        loadThenQueueProgramRows(changeQueue, broadcaster.get(), row, value,
                                 [&] { SetVSTPROG(value, channel); });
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

    writeThenQueue(changeQueue, broadcaster.get(), {{row, value}}, true,
                   [&]
                   {
                       if (row >= 0) paramTable.setValue(row, value);
                   });
    if (tellEditor) Update_GUI_64_as(row, value, 0);
}

void MidiCntrState::sendEditedRow(int row, int value, int delayMs)
{
    const juce::ScopedLock sl(paramLock);
    Send_PARAM(row, value, delayMs, currentSampleRate());
    Update_GUI_64_as(row, value, 0);
}
