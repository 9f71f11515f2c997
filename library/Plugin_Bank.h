#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class TrelonAudioProcessor;

// The PRESET BANK page of the library window (its controls are not built yet: it shows
// an empty page).
class Plugin_Bank : public juce::Component
{
public:
    explicit Plugin_Bank(TrelonAudioProcessor* p) : processor(p) { setSize(500, 600); }

    void Keep_Status() {}
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff373535)); }

    TrelonAudioProcessor* processor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Plugin_Bank)
};
