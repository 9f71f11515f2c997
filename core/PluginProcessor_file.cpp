#include "core/PluginProcessor.h"

namespace
{
constexpr char kBankMarker[] = "R5730_Plugin_Bank";       // 17 bytes
constexpr char kPresetMarker[] = "R5730PluginSettings";   // 19 bytes
constexpr char kVersion[] = "Version100";                 // 10 bytes
} // namespace

void TrelonAudioProcessor::getStateInformation(juce::MemoryBlock& dest)
{
    dest.append(kBankMarker, 17);
    dest.append(kVersion, 10);
    for (int i = 0; i < PlugBank::kNumRecords; ++i)
    {
        juce::MemoryBlock record(PlugBank::kRecordSize, true);
        midiState.plugBank.get_Program_MB(i, record);
        dest.append(record.getData(), PlugBank::kRecordSize);
    }
}

void TrelonAudioProcessor::getCurrentProgramStateInformation(juce::MemoryBlock& dest)
{
    dest.append(kPresetMarker, 19);
    dest.append(kVersion, 10);
    auto& bank = midiState.plugBank;
    juce::MemoryBlock record;
    bank.Pack_Patch(record, midiState.autoParams.copyValues(), bank.Get_Program_Name(midiState.currentProgram),
                    midiState.currentProgram);
    dest.append(record.getData(), record.getSize());
}

void TrelonAudioProcessor::setStateInformation(const void* data, int size)
{
    if (data == nullptr || size < 27 || std::memcmp(data, kBankMarker, 17) != 0)
        return;
    const auto payload = (size_t) size - 27;
    auto& bank = midiState.plugBank.bank;
    if (bank.getSize() < payload)
        bank.setSize(payload, true);
    bank.copyFrom(static_cast<const char*>(data) + 27, 0, payload);
}

void TrelonAudioProcessor::setCurrentProgramStateInformation(const void* data, int size)
{
    if (data == nullptr || size < 329 || std::memcmp(data, kPresetMarker, 19) != 0)
        return;
    juce::MemoryBlock record(static_cast<const char*>(data) + 29, 300);
    const auto before = midiState.autoParams.copyValues();
    auto values = before;
    midiState.plugBank.UnPack_Patch(record, values);
    midiState.autoParams.assignChangedValues(before, values);
    APPLY_PATCH();
}
