#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/MessageThreadListeners.h"

class LibBut;

// Told when a library-window button is pressed.
class LibButListener
{
public:
    virtual ~LibButListener() = default;
    virtual void LibBut_Clicked(LibBut* button, int id) = 0;
};

// The picture push button of the library window: acts on the press.
class LibBut : public juce::Component
{
public:
    static constexpr float kFontSize = 12.0f;
    static constexpr int kFaceHeight = 24;

    LibBut(juce::String caption, int id, float fontSize = kFontSize);

    // Adds a listener once; listeners are called newest first. Message thread only.
    void addListener(LibButListener* l);
    void removeListener(LibButListener* l);
    // Tells every listener of a press, as a click does.
    void press();

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    const juce::String& caption() const noexcept { return caption_; }
    void setCaption(const juce::String& newValue) { caption_ = newValue; }

private:
    juce::String caption_;
    int buttonId_;
    float fontSize_;
    juce::Image body_, rightEnd_;
    MessageThreadListeners<LibButListener> listeners_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibBut)
};
