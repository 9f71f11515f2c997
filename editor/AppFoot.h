#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class KeyPlayClass;

// The footer: one line of status text and the computer-keyboard note player. It opens
// with the engine's last file report, if any.
class AppFoot : public juce::Component, public juce::ChangeBroadcaster, private juce::ChangeListener
{
public:
    explicit AppFoot(MidiCntrState& engine);
    ~AppFoot() override;

    void mouseMove(const juce::MouseEvent&) override {}
    void mouseEnter(const juce::MouseEvent&) override {}
    void mouseExit(const juce::MouseEvent&) override {}
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void resized() override {}
    void paint(juce::Graphics& g) override;

    // Replaces the status text and repaints.
    void setStatus(const juce::String& text);

    std::unique_ptr<KeyPlayClass> keyPlayer;
    juce::String statusText;
    int textX = 10, textY = 5, textHeight = 10;

private:
    // A file the engine could not write: its report replaces the status text.
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    MidiCntrState& engine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppFoot)
};
