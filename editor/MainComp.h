#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "core/EngineListeners.h"

class TrelonAudioProcessor;

// The main editor component.
class MainComp : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster,
                 public stateListener,
                 private juce::AsyncUpdater
{
public:
    explicit MainComp(TrelonAudioProcessor* p);
    ~MainComp() override;

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    void update_GUI_asyn() override { triggerAsyncUpdate(); }

private:
    void handleAsyncUpdate() override {}

    TrelonAudioProcessor* processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComp)
};
