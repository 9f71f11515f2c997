#pragma once
// A pass-through instrument with the plug-in's buses and MIDI ends and nothing else: it
// reads the block's events and clears the outputs that have no input. The floor the
// plug-in's own costs are measured against, hosted and called directly.
#include <juce_audio_processors/juce_audio_processors.h>

class BareProcessor : public juce::AudioProcessor
{
public:
    BareProcessor()
        : juce::AudioProcessor(BusesProperties()
                                   .withInput("Input", juce::AudioChannelSet::stereo(), true)
                                   .withOutput("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    const juce::String getName() const override { return "Bare"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    // Never inlined where it is timed: a host calls a plug-in's block as a function of its own.
    [[gnu::noinline]] void processBlock(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override
    {
        for (const auto meta : midi)
            if (meta.numBytes > 0 && (meta.data[0] & 0xF0) == 0x90) ++notes;
        for (int ch = getTotalNumInputChannels();
             ch < juce::jmin(getTotalNumOutputChannels(), audio.getNumChannels()); ++ch)
            audio.clear(ch, 0, audio.getNumSamples());
    }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    long notes = 0; // read, so the loop over the events is not optimised away
};
