#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The three-bar button of the title bar: a release reports 128 by a change message.
class AppSetBarBut : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int kOpenLibrary = 128;

    AppSetBarBut();
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    int code = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppSetBarBut)
};
