#include "core/PluginProcessor.h"
#include "core/FileMan.h"
#include "core/StateChunk.h"

using namespace StateChunk;

void TrelonAudioProcessor::getStateInformation(juce::MemoryBlock& dest)
{
    dest.append(kBankMarker, kBankMarkerSize);
    dest.append(kVersion, kVersionSize);
    juce::MemoryBlock record;
    for (int i = 0; i < PlugBank::kNumRecords; ++i)
    {
        midiState.plugBank.get_Program_MB(i, record);
        if (record.getSize() != (size_t)PlugBank::kRecordSize) record.setSize(PlugBank::kRecordSize, true);
        dest.append(record.getData(), PlugBank::kRecordSize);
    }
}

void TrelonAudioProcessor::getCurrentProgramStateInformation(juce::MemoryBlock& dest)
{
    dest.append(kPresetMarker, kPresetMarkerSize);
    dest.append(kVersion, kVersionSize);
    auto& bank = midiState.plugBank;
    juce::MemoryBlock record;
    bank.Pack_Patch(record, midiState.autoParams.copyValues(), bank.Get_Program_Name(midiState.currentProgram),
                    midiState.currentProgram);
    dest.append(record.getData(), record.getSize());
}

void TrelonAudioProcessor::setStateInformation(const void* data, int size)
{
    restoreBankChunk(data, size);
}

void TrelonAudioProcessor::setCurrentProgramStateInformation(const void* data, int size)
{
    restorePresetChunk(data, size);
}

bool TrelonAudioProcessor::restoreBankChunk(const void* data, int size)
{
    if (data == nullptr || size < kBankHead || std::memcmp(data, kBankMarker, kBankMarkerSize) != 0) return false;
    // The version text is not compared; a shorter payload replaces only the leading records.
    const auto payload = (size_t)size - kBankHead;
    auto& bank = midiState.plugBank.bank;
    if (bank.getSize() < payload) bank.setSize(payload, true);
    if (payload > 0) bank.copyFrom(static_cast<const char*>(data) + kBankHead, 0, payload);
    return true;
}

bool TrelonAudioProcessor::restorePresetChunk(const void* data, int size)
{
    if (data == nullptr || size < kPresetChunkSize || std::memcmp(data, kPresetMarker, kPresetMarkerSize) != 0) return false;
    juce::MemoryBlock record(static_cast<const char*>(data) + kPresetHead, PlugBank::kRecordSize);
    const auto before = midiState.autoParams.copyValues();
    auto values = before;
    midiState.plugBank.UnPack_Patch(record, values);
    midiState.autoParams.assignChangedValues(before, values);
    APPLY_PATCH();
    return true;
}

void TrelonAudioProcessor::loadArrangementBankFile()
{
    const auto file = FileMan::Arrangement_FXP_BANK();
    bool restored = false;
    if (file.getFullPathName().isNotEmpty() && file.existsAsFile())
    {
        juce::MemoryBlock data;
        // Only a complete bank is taken; anything less gives the default bank.
        if (file.loadFileAsData(data) && data.getSize() >= (size_t)kBankChunkSize &&
            data.getSize() <= (size_t)std::numeric_limits<int>::max())
            restored = restoreBankChunk(data.getData(), (int)data.getSize());
    }
    if (!restored) midiState.plugBank.buildDefaultBank();
}

void TrelonAudioProcessor::writeArrangementFiles()
{
    juce::MemoryBlock preset;
    getCurrentProgramStateInformation(preset);
    midiState.writeFile(FileMan::CurrentArrangementFile(), preset);

    juce::MemoryBlock bank;
    getStateInformation(bank);
    midiState.writeFile(FileMan::Arrangement_FXP_BANK(), bank);
}
