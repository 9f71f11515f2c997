#pragma once
// What a processor hands the host and its bank files, each as one block.
#include "core/PluginProcessor.h"

// The host's whole state: the bank, then the current program and the live arrangement.
inline juce::MemoryBlock hostStateOf(TrelonAudioProcessor& p)
{
    juce::MemoryBlock m;
    p.getStateInformation(m);
    return m;
}

// The bank part of the host's state, as the bank files hold it.
inline juce::MemoryBlock bankChunkOf(TrelonAudioProcessor& p)
{
    juce::MemoryBlock m;
    p.appendBankChunk(m);
    return m;
}

// The current program's state: the preset chunk.
inline juce::MemoryBlock presetChunkOf(TrelonAudioProcessor& p)
{
    juce::MemoryBlock m;
    p.getCurrentProgramStateInformation(m);
    return m;
}
