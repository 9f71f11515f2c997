#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// Paths of the data files and the type-coded file dialogs.
class FileMan : public juce::Component
{
public:
    FileMan() = default;

    static juce::File dataFolder();
    static juce::File dataFile(const juce::String& fileName);
    static juce::File SettingsFile();
    static juce::File MidiPortsFile();
    static juce::File DataFileProgram();
    static juce::File DataFileSetup();
    static juce::File DataFileFXChain();
    static juce::File Arrangement_FXP_BANK();
    static juce::File CurrentArrangementFile();
    static juce::File ObjectLib();

    juce::String title;
    juce::String chosenPath;
    juce::StringArray wildcards;
};
