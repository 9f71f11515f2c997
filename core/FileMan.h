#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <optional>

// Paths of the data files, the type-coded file dialogs and the marker search.
class FileMan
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

    static constexpr int kOpen = 98;
    static constexpr int kSave = 99;

    // Runs an open (98) or save (99) dialog whose title and pattern come from the type code.
    // True when a file was picked; its full path is then in chosenPath.
    bool ShowMeOpen(int mode, int type, juce::String startName);

    // First position below max(limit, 1) where the block holds the text's first and last
    // characters n - 1 bytes apart and the whole text fits; -1 when none.
    static int findString(juce::StringRef text, const juce::MemoryBlock& block, int limit);

    // What a dialog is asked to show.
    struct DialogRequest
    {
        bool save = false;
        juce::String title;
        juce::File start;
        juce::String pattern;
    };
    // Answers a dialog in place of the native chooser: a file, or nothing for a cancel.
    using DialogAnswer = std::function<std::optional<juce::File>(const DialogRequest&)>;
    // Installs an answer for every following dialog; an empty one restores the native chooser.
    static void setDialogAnswer(DialogAnswer answer);

    juce::String title;
    juce::String chosenPath;
    juce::StringArray wildcards;

private:
    static std::optional<juce::File> runDialog(const DialogRequest& request);
};
