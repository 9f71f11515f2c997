#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "library/LibBut.h"
#include "library/LibPreview.h"
#include "library/QelFile.h"
#include "library/TextInputCont.h"

class TrelonAudioProcessor;

// The LIBRARY page: moves arrangements between the plug-in and the library.
class LibClass : public juce::Component,
                 public LibButListener,
                 public textmsgListener,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    // Button ids, also the message ids of the questions they ask.
    static constexpr int kLoad = 1211, kSave = 1209, kClearAll = 1205, kApply = 1206, kRename = 1203,
                         kDelete = 1204, kAddCurrent = 1207;
    // The buttons, in order.
    enum Index
    {
        load,
        save,
        clearAll,
        apply,
        rename,
        del,
        addCurrent,
        numButtons
    };

    // Builds the list on libraryFile and reads it: the file, or the library compiled in
    // when there is no such file.
    LibClass(TrelonAudioProcessor* processor, const juce::File& libraryFile);
    // Writes the library back to its file, unless it is empty and unchanged.
    ~LibClass() override;

    void Msg_Action(int messageId, int buttonId) override;
    void LibBut_Clicked(LibBut* button, int id) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Keep_Status();
    void Function_Preview();
    void getMessBox(const juce::String& text, const juce::String& cancelCaption,
                    const juce::String& okCaption, const juce::String& noCaption, int messageId);
    void getTextInput(const juce::String& title, const juce::String& preset,
                      const juce::String& cancelCaption, const juce::String& okCaption, int messageId);
    void hideBox();

    void paint(juce::Graphics& g) override;
    void resized() override;

    LibBut& button(Index i) { return *buttons_[(int)i]; }

    TrelonAudioProcessor* processor() const noexcept { return processor_; }
    QelFile& list() noexcept { return list_; }
    const QelFile& list() const noexcept { return list_; }
    LibPreview& preview() noexcept { return preview_; }
    // The question box over the page: none before the first question.
    TextInputCont* box() const noexcept { return box_.get(); }
    const juce::OwnedArray<LibBut>& buttons() const noexcept { return buttons_; }

private:
    void applySelected();

    TrelonAudioProcessor* processor_;
    QelFile list_;
    LibPreview preview_;
    std::unique_ptr<TextInputCont> box_;
    juce::OwnedArray<LibBut> buttons_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibClass)
};
