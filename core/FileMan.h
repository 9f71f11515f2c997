#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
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

    // What a dialog's caller does once it closes (message thread): picked is true when a file
    // was picked, whose full path is then in chosenPath.
    using Closed = std::function<void(bool picked)>;
    // Shows an open (98) or save (99) dialog whose title and pattern come from the type code
    // and returns at once: no modal loop runs inside the host, and a closed editor cannot be
    // returned to. `closed` is called when the dialog closes; destroying this helper closes
    // its dialog without the call. False, with nothing shown or called, for another mode or
    // while this helper's dialog is open. An installed answer answers before this returns.
    bool ShowMeOpen(int mode, int type, juce::String startName, Closed closed);
    bool isShowing() const noexcept { return showing; }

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

    juce::String title;
    juce::String chosenPath;
    juce::StringArray wildcards;

private:
    // What only the checks use (tests/support/EngineProbe.h).
    friend struct EngineProbe;
    // Installs an answer for every following dialog; an empty one restores the native chooser
    // (message thread, as the dialogs).
    static void setDialogAnswer(DialogAnswer answer);

    static DialogAnswer installedAnswer();

    std::unique_ptr<juce::FileChooser> chooser;
    // The chooser before it, whose closing may still be on the stack when a caller opens the
    // next dialog from its `closed`.
    std::unique_ptr<juce::FileChooser> previousChooser;
    bool showing = false;
};
