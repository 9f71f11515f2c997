#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

class TrelonAudioProcessor;
class Vu_Meter;

// One channel strip of the mixer.
class Mixer_Channel : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit Mixer_Channel(int channel);
    ~Mixer_Channel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    int channel;
    int highestIndex = 13; // a row with a greater sub-index is not shown on the strip
    std::unique_ptr<Vu_Meter> meter;
    juce::String programText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Mixer_Channel)
};

// The 16-strip channel mixer (here the strips show the channel's program only).
class ChMixerComp : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit ChMixerComp(TrelonAudioProcessor* processor);
    ~ChMixerComp() override;

    // Places the mixer and lays out its 16 strips in that rectangle.
    void SetPosition(int x, int y, int w, int h);
    // Shows a channel's new program on the strip of the row's channel. Display only.
    void Program_Changing(int row, int value);
    // Shows a new value of a mixer row on its strip. Display only.
    void Parameter_Changing(int row, int value);

    void paint(juce::Graphics&) override {}
    void resized() override {}

    TrelonAudioProcessor* processor;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    juce::OwnedArray<Mixer_Channel> strips;
    EventQueue eventQueue;
    int lastX = 0, lastY = 0, lastW = 0, lastH = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChMixerComp)
};
