#include "core/PluginProcessor.h"
#include "core/FileMan.h"
#include "core/DataFiles.h"
#include "core/DataFileRead.h"
#include "core/StateChunk.h"

using namespace StateChunk;

namespace
{
juce::uint32 readInt32(const char* at)
{
    return juce::ByteOrder::littleEndianInt(at);
}
} // namespace

void TrelonAudioProcessor::getStateInformation(juce::MemoryBlock& dest)
{
    appendBankChunk(dest);
    appendLiveState(dest);
}

void TrelonAudioProcessor::appendBankChunk(juce::MemoryBlock& dest)
{
    dest.append(kBankMarker, kBankMarkerSize);
    dest.append(kVersion, kVersionSize);
    juce::MemoryBlock record;
    for (int i = 0; i < PlugBank::kNumRecords; ++i)
    {
        midiState.plugBank().get_Program_MB(i, record);
        if (record.getSize() != (size_t)PlugBank::kRecordSize) record.setSize(PlugBank::kRecordSize, true);
        dest.append(record.getData(), PlugBank::kRecordSize);
    }
}

void TrelonAudioProcessor::getCurrentProgramStateInformation(juce::MemoryBlock& dest)
{
    dest.append(kPresetMarker, kPresetMarkerSize);
    dest.append(kVersion, kVersionSize);
    auto& bank = midiState.plugBank();
    juce::MemoryBlock record;
    bank.Pack_Patch(record, midiState.autoParams().copyValues(),
                    bank.Get_Program_Name(midiState.currentProgramNumber()),
                    midiState.currentProgramNumber());
    dest.append(record.getData(), record.getSize());
}

void TrelonAudioProcessor::appendLiveState(juce::MemoryBlock& dest)
{
    juce::MemoryBlock preset;
    getCurrentProgramStateInformation(preset);
    const auto rows = midiState.autoParams().copyValues();
    // Numbers little-endian, as the stream writes them. The block is sized once: grown by
    // each of the rows it would be moved as often.
    juce::MemoryOutputStream out(dest, true);
    out.preallocate(dest.getSize() + (size_t)kLivePresetAt + preset.getSize() + 4 + 4 * (size_t)rows.size());
    out.write(kLiveMarker, kLiveMarkerSize);
    out.writeInt(kLiveVersion);
    out.writeInt(midiState.currentProgramNumber());
    out.writeInt((int)preset.getSize());
    out.write(preset.getData(), preset.getSize());
    out.writeInt(rows.size());
    for (int v : rows)
        out.writeInt(v);
}

void TrelonAudioProcessor::setStateInformation(const void* data, int size)
{
    if (data == nullptr || size < 0) return;
    const HostApplying applying(hostApplying);
    const auto* bytes = static_cast<const char*>(data);
    // Bytes after a whole bank that begin like the live state belong to it and never
    // lengthen the bank; anything else after the bank is taken as today.
    const int tail = size - kBankChunkSize;
    const bool liveStateFollows = tail > 0 && std::memcmp(bytes + kBankChunkSize, kLiveMarker,
                                                          (size_t)juce::jmin(tail, kLiveMarkerSize)) == 0;
    if (!restoreBankChunk(data, liveStateFollows ? kBankChunkSize : size)) return;
    if (liveStateFollows) restoreLiveState(bytes + kBankChunkSize, tail);
}

void TrelonAudioProcessor::setCurrentProgramStateInformation(const void* data, int size)
{
    const HostApplying applying(hostApplying);
    restorePresetChunk(data, size);
}

bool TrelonAudioProcessor::restoreLiveState(const char* data, int size)
{
    // Read length-first and checked whole before anything changes: a damaged part
    // restores nothing.
    if (data == nullptr || size < kLivePresetAt || std::memcmp(data, kLiveMarker, kLiveMarkerSize) != 0)
        return false;
    if (readInt32(data + kLiveVersionAt) != (juce::uint32)kLiveVersion) return false;
    const auto program = readInt32(data + kLiveProgramAt);
    const auto presetLength = readInt32(data + kLivePresetLengthAt);
    if (program >= (juce::uint32)PlugBank::kNumRecords || presetLength != (juce::uint32)kPresetChunkSize)
        return false;
    const int rowCountAt = kLivePresetAt + kPresetChunkSize, rowsAt = rowCountAt + 4;
    if (size < rowsAt) return false;
    const char* preset = data + kLivePresetAt;
    if (std::memcmp(preset, kPresetMarker, kPresetMarkerSize) != 0) return false;
    const auto rowCount = readInt32(data + rowCountAt);
    if (rowCount != (juce::uint32)midiState.autoParams().size() ||
        (juce::int64)size - rowsAt != 4 * (juce::int64)rowCount)
        return false;
    juce::Array<int> rows;
    rows.resize((int)rowCount);
    for (int row = 0; row < rows.size(); ++row)
    {
        const auto v = (int)readInt32(data + rowsAt + 4 * row);
        if (v < kLowestRowValue || v > kHighestRowValue) return false;
        rows.setUnchecked(row, v);
    }
    midiState.setCurrentProgramNumber((int)program);
    applyLiveArrangement({preset + kPresetHead, (size_t)PlugBank::kRecordSize}, &rows);
    return true;
}

bool TrelonAudioProcessor::restoreBankChunk(const void* data, int size)
{
    if (data == nullptr || size < kBankHead || std::memcmp(data, kBankMarker, kBankMarkerSize) != 0)
        return false;
    // The version text is not compared; a shorter payload replaces only the leading records.
    const auto payload = (size_t)size - kBankHead;
    midiState.plugBank().replaceLeading(static_cast<const char*>(data) + kBankHead, payload);
    return true;
}

bool TrelonAudioProcessor::restorePresetChunk(const void* data, int size)
{
    if (size < 0 || !isWholePresetChunk(data, (size_t)size)) return false;
    applyLiveArrangement({static_cast<const char*>(data) + kPresetHead, (size_t)PlugBank::kRecordSize},
                         nullptr);
    return true;
}

void TrelonAudioProcessor::applyLiveArrangement(const juce::MemoryBlock& record,
                                                const juce::Array<int>* savedRows)
{
    auto& table = midiState.autoParams();
    // A restore is final: reports (queued, or waiting for the host's blocks) and program
    // choices still waiting from before it, and the rows marked to outlive those choices,
    // would undo it.
    midiState.dropAutoParChanges();
    hostReports.dropWaiting();
    midiState.forgetProgramsChosenByHost();
    const auto before = table.copyValues();
    auto values = savedRows != nullptr ? *savedRows : before;
    midiState.plugBank().UnPack_Patch(record, values);
    table.assignChangedValues(before, values);
    if (savedRows != nullptr)
        restoreArrangement(values, before);
    else
        APPLY_PATCH();
    // Nothing is reported in here: a host drops what a plug-in reports inside its state
    // call. Every row the host does not hold as restored is told by the timer, and until
    // then the host's own edits from before the restore do not undo it.
    for (int row = 0; row < juce::jmin(table.size(), hostValues.size()); ++row)
        if (table.getValue(row) != hostValues.get(row)) hostValues.restoredOver(row);
}

void TrelonAudioProcessor::restoreArrangement(const juce::Array<int>& saved, const juce::Array<int>& before)
{
    auto& engine = midiState;
    auto& table = engine.autoParams();
    applyPlayingMode();
    const bool programsSent = engine.options().programChangeByAutomation.load();

    // The program each channel played, loaded afresh as a choice in the editor loads it,
    // with the FX chains the channel had, over the rows as they were: a row the load does
    // not write keeps what the instrument was last given.
    const auto assigned = table.copyValues();
    auto start = assigned;
    for (int row = 0; row < juce::jmin(AutoParamTable::kFirstGlobalRow, start.size(), before.size()); ++row)
        start.setUnchecked(row, before.getUnchecked(row));
    table.assignChangedValues(assigned, start);
    const auto savedAt = [&](int row)
    { return juce::isPositiveAndBelow(row, saved.size()) ? saved[row] : 0; };
    for (int channel = 0; channel < 16; ++channel)
    {
        engine.reloadProgram(savedAt(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram)),
                             channel);
        const int chains[3] = {savedAt(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotInsertChain)),
                               savedAt(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotAux1Chain)),
                               savedAt(AutoParamTable::mixerRow(channel, AutoParamTable::kSlotAux2Chain))};
        engine.Prepare_VP_mods(channel, chains[0], chains[1], chains[2]);
    }
    // Then every row below the global ones as saved: what the user set on top of the
    // programs. The global rows are the apply's own.
    const auto loaded = table.copyValues();
    auto wanted = loaded;
    for (int row = 0; row < juce::jmin(AutoParamTable::kFirstGlobalRow, wanted.size(), saved.size()); ++row)
        wanted.setUnchecked(row, saved.getUnchecked(row));
    table.assignChangedValues(loaded, wanted);

    // The instrument gets what it had: each channel's program (when programs follow the
    // automation), then the rows that differ from what it then holds (the program's, or
    // with no program sent what it was last given), as the host's sets sent them, at once
    // and in this order.
    for (int channel = 0; channel < 16; ++channel)
    {
        const int row = AutoParamTable::mixerRow(channel, AutoParamTable::kSlotProgram);
        if (programsSent)
            engine.sendEditedRow(row, table.getValue(row), 0);
        else
            engine.Update_GUI_64_as(row, table.getValue(row), 0);
    }
    const auto& held = programsSent ? loaded : before;
    for (int row = 0; row < juce::jmin(AutoParamTable::kFirstGlobalRow, wanted.size(), held.size()); ++row)
    {
        const int v = wanted.getUnchecked(row);
        if (v == held.getUnchecked(row) || v < table.getMin(row) || v > table.getMax(row)) continue;
        switch (table.getType(row))
        {
        case AutoParamType::MixerSetting:
        case AutoParamType::InsertChain:
        case AutoParamType::Aux1Chain:
        case AutoParamType::Aux2Chain:
        case AutoParamType::ControlChange:
            engine.sendEditedRow(row, v, 0);
            break;
        default:
            break;
        }
    }
    engine.queueMidiEvent(makeMidiEventWord(MidiEventKind::ArrangementApplied, 0, 0, 0));
}

void TrelonAudioProcessor::loadArrangementBankFile()
{
    const auto file = FileMan::Arrangement_FXP_BANK();
    const auto read = DataFileRead::read(file, kMaxBankFileBytes);
    // Only a complete bank is taken; anything less gives the default bank. Bytes past the
    // bank are not kept by the next write, so such a file is kept aside first.
    const auto size = read.bytes.getSize();
    const bool restored = read.status == DataFileRead::Status::read && size >= (size_t)kBankChunkSize &&
                          restoreBankChunk(read.bytes.getData(), kBankChunkSize);
    if (restored)
    {
        if (size > (size_t)kBankChunkSize)
            midiState.dataFiles().keepUnusable(file, "it holds more than one bank", "its first bank is used");
        return;
    }
    midiState.plugBank().buildDefaultBank();
    if (read.status != DataFileRead::Status::missing)
        midiState.dataFiles().keepUnusable(file,
                                           read.status == DataFileRead::Status::read
                                               ? juce::String("it holds no whole arrangement bank")
                                               : DataFileRead::describe(read, kMaxBankFileBytes),
                                           "the default bank is used");
}

void TrelonAudioProcessor::writeArrangementFiles()
{
    juce::MemoryBlock preset;
    getCurrentProgramStateInformation(preset);
    midiState.dataFiles().writeIfChanged(FileMan::CurrentArrangementFile(), preset);

    juce::MemoryBlock bank;
    appendBankChunk(bank);
    midiState.dataFiles().writeIfChanged(FileMan::Arrangement_FXP_BANK(), bank);
}
