#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The 64 arrangements kept as the host's programs, 300 bytes each, back to back.
//
// Threads: the host's state and program calls on the host's own thread, and the editor's
// pages on the message thread; in a Linux VST3 host the two are one thread only while an
// editor is open, and a host may call from another thread at any time. Each operation holds
// the bank's lock (a leaf: see the lock table in ARCHITECTURE.md); what it hands out is a copy.
class PlugBank
{
public:
    static constexpr int kRecordSize = 300;
    static constexpr int kNumRecords = 64;
    static constexpr int kNumFactoryArrangements = 3;
    static constexpr int kFactoryRecordOffset = 89;

    PlugBank() = default;

    void get_Program_MB(int index, juce::MemoryBlock& out) const;
    juce::String Get_Program_Name(int index) const;
    void Set_Program_Name(int index, const juce::String& name);
    juce::MemoryBlock& Pack_Patch(juce::MemoryBlock& out, const juce::Array<int>& values,
                                  const juce::String& name, int index);
    void UnPack_Patch(const juce::MemoryBlock& record, juce::Array<int>& values);
    // The instrument's character code of a one-character string: its code when that lies
    // between 20 and 159, else 32 (also for a string that is not one character long).
    static int fromASC(const juce::String& character);
    static int nameCode(juce::juce_wchar c) noexcept { return c >= 20 && c <= 159 ? (int)c : 32; }

    // The compiled-in empty record.
    static juce::MemoryBlock emptyRecord();
    // The record of a compiled-in factory arrangement: 0 "EDM", 1 "Hip Hop", 2 "Rock".
    static juce::MemoryBlock factoryArrangement(int index);
    // The whole compiled-in file of a factory arrangement (a program container).
    static juce::MemoryBlock factoryArrangementFile(int index);
    // Empties the bank and fills it with the three factory arrangements and 61 empty records.
    void buildDefaultBank();

    // Writes a whole record into slot `index`; false, and nothing written, for a slot the bank
    // does not hold.
    bool putRecord(int index, const void* record);
    // Replaces the bank's leading bytes with `bytes` of `data`: the bank grows to hold them,
    // and a shorter block leaves the records after it as they were.
    void replaceLeading(const void* data, size_t bytes);

private:
    // What only the checks use (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    // The records back to back become the whole bank.
    void setBank(juce::MemoryBlock records);
    // The records back to back, as they are now.
    juce::MemoryBlock bank() const;
    // The record Pack_Patch built or UnPack_Patch read last.
    juce::MemoryBlock scratch() const;

    static void writeName(juce::uint8* dest, const juce::String& name);
    bool holdsRecord(int index) const;

    mutable juce::CriticalSection lock; // bank_ and scratch_ (see the lock table in ARCHITECTURE.md)
    juce::MemoryBlock bank_;
    juce::MemoryBlock scratch_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlugBank)
};
