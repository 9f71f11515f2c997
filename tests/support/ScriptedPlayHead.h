#pragma once
// A host's play head whose transport the test sets; with `present` false it has no position,
// as a host that gives none. No test framework: the benchmark uses it too.
#include <juce_audio_basics/juce_audio_basics.h>

struct ScriptedPlayHead : juce::AudioPlayHead
{
    juce::AudioPlayHead::PositionInfo info;
    bool present = true;
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!present) return {};
        return info;
    }
    void set(bool playing, double ppq, double bpm = 120.0)
    {
        info.setIsPlaying(playing);
        info.setPpqPosition(ppq);
        info.setBpm(bpm);
    }
};
