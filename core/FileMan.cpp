#include "core/FileMan.h"

juce::File FileMan::dataFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getSiblingFile("Trelon R5730");
}

juce::File FileMan::dataFile(const juce::String& fileName)
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getSiblingFile("Trelon R5730/" + fileName);
}

juce::File FileMan::SettingsFile() { return dataFile("velmipr5730.dat"); }
juce::File FileMan::MidiPortsFile() { return dataFile("r5730ports.dat"); }
juce::File FileMan::DataFileProgram() { return dataFile("R_ProgramData.dat"); }
juce::File FileMan::DataFileSetup() { return dataFile("R_SetupData.dat"); }
juce::File FileMan::DataFileFXChain() { return dataFile("R_FX_Chain_Data.dat"); }
juce::File FileMan::Arrangement_FXP_BANK() { return dataFile("preset bank.r5730arrbank"); }
juce::File FileMan::CurrentArrangementFile() { return dataFile("preset.r5730arr"); }
juce::File FileMan::ObjectLib() { return dataFile("Lib.r5730arrlib"); }
