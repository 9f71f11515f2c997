#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "library/LibraryPage.h"
#include "library/Plugin_File.h"

// The PRESET BANK page of the library window: the plug-in's 64 arrangements, previewed,
// applied, renamed, stored from the current arrangement and kept in bank and program files.
class Plugin_Bank : public LibraryPage::Page<Plugin_File>
{
public:
    // Button ids, also the message ids of the questions they ask.
    static constexpr int kLoadBank = 1211, kSaveBank = 1209, kApply = 1206, kRename = 1203,
                         kSetCurrent = 1216, kLoadPreset = 1222, kSavePreset = 1220;
    // The buttons, in order.
    enum Index
    {
        loadBank,
        saveBank,
        apply,
        rename,
        setCurrent,
        loadPreset,
        savePreset,
        numButtons
    };

    explicit Plugin_Bank(TrelonAudioProcessor* processor);
    ~Plugin_Bank() override;

    void Msg_Action(int messageId, int buttonId) override;
    void LibBut_Clicked(LibBut* button, int id) override;
    void Keep_Status() override;
    void Function_Preview() override;

    void resized() override;

private:
    // The slot the buttons act on, or -1.
    int selectedSlot() const noexcept { return list().hasSelection() ? list().selectedIndex() : -1; }
    void storeCurrent(int slot, const juce::String& name);
    void loadBankFile();
    // The host shows the slots' names: tell it they changed.
    void tellHostNames();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Plugin_Bank)
};
