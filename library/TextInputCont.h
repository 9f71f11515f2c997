#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/MessageThreadListeners.h"
#include "library/LibBut.h"

// Told which answer a question box got: the question's message id and the answer's id.
class textmsgListener
{
public:
    virtual ~textmsgListener() = default;
    virtual void Msg_Action(int messageId, int buttonId) = 0;
};

// The box a library page lays over itself to ask a question with up to three answers,
// or for a name with two.
class TextInputCont : public juce::Component, public LibButListener, public juce::ChangeBroadcaster
{
public:
    // Answer ids.
    static constexpr int kNo = 1200, kOk = 1201, kCancel = 1202;

    TextInputCont();
    ~TextInputCont() override;

    // Title, editor text, then the captions of the Cancel, OK and NO buttons (an empty
    // caption hides its button), and the id reported with the answer.
    void showTextInp(const juce::String& title, const juce::String& text, const juce::String& cancelCaption,
                     const juce::String& okCaption, const juce::String& noCaption, int messageId);

    // Adds a listener once; listeners are told newest first. Message thread only.
    void addListener(textmsgListener* l);
    void removeListener(textmsgListener* l);

    void LibBut_Clicked(LibBut* button, int id) override;
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }
    void resized() override;

    // The name editor; the page shows it only when it asks for a name.
    juce::TextEditor& editor() noexcept { return editor_; }
    const juce::TextEditor& editor() const noexcept { return editor_; }
    LibBut& okButton() noexcept { return okButton_; }
    LibBut& cancelButton() noexcept { return cancelButton_; }
    LibBut& noButton() noexcept { return noButton_; }
    const juce::Label& title() const noexcept { return title_; }

private:
    MessageThreadListeners<textmsgListener> listeners_;
    juce::TextEditor editor_;
    juce::Colour background_{0xff191919};
    int messageId_ = 0;
    LibBut okButton_{"OK", kOk}, cancelButton_{"Cancel", kCancel}, noButton_{"NO", kNo};
    juce::Label title_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextInputCont)
};
