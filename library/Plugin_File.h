#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "library/QelFile.h"

class TrelonAudioProcessor;

// The preset-bank page's list: one row for each of the bank's 64 slots (the row id is the
// slot), and the bank and program file operations. It holds no library items; its modified
// flag says the bank changed since it was last loaded or saved through this list.
class Plugin_File : public QelFile
{
public:
    explicit Plugin_File(TrelonAudioProcessor* processor);

    static constexpr int kRawBank = 25;
    static constexpr int kContainerBank = 0;

    // Mode 25 writes the raw bank chunk, mode 0 the bank container; other modes write nothing.
    bool Save_FXBankFile(const juce::File& file, int mode);
    // Restores the bank from a bank container or a raw bank file; false when nothing was restored.
    bool Load_PlugBank_File(const juce::File& file);
    // The file dialogs, as the library list's: each returns while its dialog shows, and its
    // `then` runs once the dialog has closed and the file was read or written (or not), never
    // after the list is gone; `done` says whether a program file was written or loaded.
    void SaveAs_FXBankFile(std::function<void()> then = {});
    void Load_PlugBank_As(bool, std::function<void()> then = {});
    void Save_Plug_FXPreset_As(int slot, std::function<void(bool done)> then = {});
    void Load_Plug_FXPreset_As(int slot, std::function<void(bool done)> then = {});
    // A slot's record written as a program file, or a program file's record stored in a slot
    // (not applied); false when nothing was written or stored.
    bool Save_Plug_FXPreset_File(int slot, const juce::File& file);
    bool Load_Plug_FXPreset_File(int slot, const juce::File& file);

    // The two compiled-in containers.
    static juce::MemoryBlock bankTemplate();
    static juce::MemoryBlock programTemplate();

    // The slot's name as the bank stores it.
    juce::String rowName(int row) const override;

private:
    bool writeContent(const juce::File& file, const juce::MemoryBlock& content);

    TrelonAudioProcessor* processor_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Plugin_File)
};
