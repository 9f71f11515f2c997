#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "library/LibBut.h"
#include "library/LibPreview.h"
#include "library/Plugin_File.h"
#include "library/TextInputCont.h"

class TrelonAudioProcessor;

// The PRESET BANK page of the library window: the plug-in's 64 arrangements, previewed,
// applied, renamed, stored from the current arrangement and kept in bank and program files.
class Plugin_Bank : public juce::Component,
                    public LibButListener,
                    public textmsgListener,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster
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
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Keep_Status();
    void Function_Preview();
    void getTextInput(const juce::String& title, const juce::String& preset,
                      const juce::String& cancelCaption, const juce::String& okCaption, int messageId);
    void hideBox();

    void paint(juce::Graphics& g) override;
    void resized() override;

    LibBut& button(Index i) { return *buttons_[(int)i]; }

    TrelonAudioProcessor* processor() const noexcept { return processor_; }
    Plugin_File& list() noexcept { return list_; }
    const Plugin_File& list() const noexcept { return list_; }
    LibPreview& preview() noexcept { return preview_; }
    // The question box over the page: none before the first question.
    TextInputCont* box() const noexcept { return box_.get(); }
    const juce::OwnedArray<LibBut>& buttons() const noexcept { return buttons_; }

private:
    // The slot the buttons act on, or -1.
    int selectedSlot() const noexcept { return list_.hasSelection() ? list_.selectedIndex() : -1; }
    void storeCurrent(int slot, const juce::String& name);
    void loadBankFile();
    // The host shows the slots' names: tell it they changed.
    void tellHostNames();

    TrelonAudioProcessor* processor_;
    Plugin_File list_;
    LibPreview preview_;
    std::unique_ptr<TextInputCont> box_;
    juce::OwnedArray<LibBut> buttons_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Plugin_Bank)
};
