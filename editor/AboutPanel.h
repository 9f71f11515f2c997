#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The overlay with the product artwork, the version and the credits. A click, or the end
// of its timer, sends a change message; its owner then closes it.
class AboutPanel : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster,
                   private juce::Timer
{
public:
    static constexpr const char* versionText = "Version: 1.0.0 - 0 0 0";

    // With timeMs > 0 the panel asks to be closed once that time has passed.
    AboutPanel(MidiCntrState& engine, int timeMs);
    ~AboutPanel() override;

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

    // Stops the close timer (before the panel goes away).
    void stopCloseTimer();

    MidiCntrState& engine;
    bool timerRunning = false;
    juce::Label* versionLabel = nullptr;
    juce::Image image;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutPanel)
};
