#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

class MidiCntrState;
class InfoDescClass;
class ProgBar;
class QelBut;

// Told when the info strip asks to be edited ("Change").
class infoListener
{
public:
    virtual ~infoListener() = default;
    virtual void Action_Info(InfoDescClass* sender, juce::String message) = 0;
};

// The info text of the selected setup: a strip that, clicked, opens an editor over its
// owner and asks the instrument for the setup's info; OK writes the edited text back and,
// a moment later, reads the setup back through a hidden progress dialog, whose object
// transfer does the reading. Message thread only.
class InfoDescClass : public juce::Component,
                      public juce::ChangeListener,
                      public juce::Timer,
                      public qelbutListener
{
public:
    static constexpr int kOkId = 1111, kCancelId = 1113;
    static constexpr int kStripView = 0, kEditView = 4;
    static constexpr int kReadBackDelayMs = 400;
    static constexpr int kProgressWidth = 300, kProgressHeight = 50;
    // A read-back that hears nothing from the instrument for this long is given up.
    static constexpr int kReadBackSilenceMs = 3000;
    static inline const juce::String kChange{"Change"}, kUnknownText{"-*-"};

    explicit InfoDescClass(MidiCntrState& engine);
    ~InfoDescClass() override;

    void addListener(infoListener* l) { listeners_.add(l); }

    void mouseMove(const juce::MouseEvent&) override {}
    void mouseEnter(const juce::MouseEvent&) override {}
    void mouseExit(const juce::MouseEvent&) override {}
    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override {}
    void mouseDoubleClick(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void parentSizeChanged() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void Action_Button(QelBut* button, int id) override;

    // Opens the editor over an area of that size and asks the instrument for the info.
    void ChangeToEdit(int width, int height);
    // Takes the text out of the info last received.
    void set_INFO();
    // A new progress dialog for the read-back, a hidden child in single mode, replacing the
    // one before; its transfer sets the engine's transfer-running flag. The arguments belong to
    // the call's form only.
    void showProgressBar(bool spareFlag = false, int spare1 = 0, int spare2 = 0, int spare3 = 0);
    // The read-back is over: the flag is given back and the editor closes; the dialog stays
    // hidden until the next read-back.
    void hideProgressBar();
    // True while a read-back runs.
    bool readingBack() const { return readBackRunning; }

    void setStripColour(juce::Colour c) noexcept { stripColour_ = c; }
    int setupId() const noexcept { return setupId_; }
    // Names the setup the strip describes; its text is unknown until the instrument tells.
    void showSetup(int setup);
    // The dialog of the last read-back, kept (hidden) until the next one; null before the first.
    ProgBar* progressDialog() const noexcept { return progressDialog_.get(); }
    QelBut* okButton() const noexcept { return okButton_.get(); }
    QelBut* cancelButton() const noexcept { return cancelButton_.get(); }
    int viewState() const noexcept { return viewState_; }
    const juce::String& infoText() const noexcept { return infoText_; }
    juce::TextEditor* editor() const noexcept { return editor_.get(); }

    // Where the strip sat before the editor opened over its owner; it goes back there after.
    juce::Rectangle<int> savedBounds;

private:
    void endEditing();
    void writeBack();
    // Stops a read-back in flight: nothing more of it is acted on and the instrument's
    // messages go to their receivers again.
    void abandonReadBack();

    MidiCntrState& engine_;
    juce::String message_;
    MessageThreadListeners<infoListener> listeners_;
    juce::Colour stripColour_{0u};
    int setupId_ = 1;
    // The dialog that carries the read-back, made for each one and kept until the next.
    std::unique_ptr<ProgBar> progressDialog_;
    std::unique_ptr<QelBut> okButton_, cancelButton_;
    int viewState_ = kStripView;
    juce::String infoText_;
    int previousState_ = kStripView;
    juce::MemoryBlock receivedInfo_, outgoingInfo_;
    std::unique_ptr<juce::TextEditor> editor_;
    bool readBackRunning = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(InfoDescClass)
};
