#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "library/QelFile.h"

class TrelonAudioProcessor;

// The preset-bank page's list: one row for each of the bank's 64 slots (the row id is the
// slot), and the bank and program file operations. It holds no library items.
class Plugin_File : public QelFile
{
public:
    explicit Plugin_File(TrelonAudioProcessor* processor);

    static constexpr int kRawBank = 25;
    static constexpr int kContainerBank = 0;

    // Mode 25 writes the raw bank chunk, mode 0 the bank container; other modes write nothing.
    bool Save_FXBankFile(const juce::File& file, int mode);
    void SaveAs_FXBankFile();
    // Restores the bank from a bank container or a raw bank file; false when nothing was restored.
    bool Load_PlugBank_File(const juce::File& file);
    void Load_PlugBank_As(bool);
    bool Save_Plug_FXPreset_As(int slot);
    bool Load_Plug_FXPreset_As(int slot);

    // The two compiled-in containers.
    static juce::MemoryBlock bankTemplate();
    static juce::MemoryBlock programTemplate();

    // The slot's name as the bank stores it.
    juce::String rowName(int row) const override;

    TrelonAudioProcessor* processor;
    // The bank changed since it was last loaded or saved through this list.
    bool& unsavedChanges = modified;

private:
    bool writeContent(const juce::File& file, const juce::MemoryBlock& content);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Plugin_File)
};
