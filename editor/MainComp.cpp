#include "editor/MainComp.h"
#include "core/PluginProcessor.h"

MainComp::MainComp(TrelonAudioProcessor* p) : juce::AudioProcessorEditor(p), processor(p)
{
    setOpaque(true);
    processor->engine().addStateListener(this);
}

MainComp::~MainComp()
{
    processor->engine().removeStateListener(this);
    cancelPendingUpdate();
}

void MainComp::paint(juce::Graphics& g) { g.fillAll(juce::Colours::black); }
