#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class TrelonAudioProcessor;

// The preset-bank page's list panel: the bank and program file operations.
class Plugin_File : public juce::Component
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

    void paint(juce::Graphics& g) override;

    TrelonAudioProcessor* processor;
    juce::File bankFile; // the page's own bank file, saved with mode 25
    bool unsavedChanges = false;

private:
    bool writeContent(const juce::File& file, const juce::MemoryBlock& content);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Plugin_File)
};
