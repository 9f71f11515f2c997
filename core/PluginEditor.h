#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

class TrelonAudioProcessor;
class MainComp;

// What the host holds: the main component, a resize corner and tooltips.
class TrelonAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::ChangeListener
{
public:
    explicit TrelonAudioProcessorEditor(TrelonAudioProcessor& p);
    ~TrelonAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // The wrapper listens to the main component and to the processor, neither of which sends
    // a change message: nothing to do.
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

private:
    // The checks reach the main component (tests/support/EditorProbe.h).
    friend struct EditorProbe;

    TrelonAudioProcessor& processor;
    juce::ComponentBoundsConstrainer constrainer;
    MainComp* mainComp = nullptr;
    juce::ResizableCornerComponent* corner = nullptr;
    juce::TooltipWindow tooltips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrelonAudioProcessorEditor)
};
