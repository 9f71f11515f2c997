#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The three-bar button of the title bar: a release reports the bar's library code
// (AppBar::kLibrary) by a change message.
class AppSetBarBut : public juce::Component, public juce::ChangeBroadcaster
{
public:
    AppSetBarBut();
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    int code = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppSetBarBut)
};
