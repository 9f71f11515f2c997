#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

// MIDI clock state kept between audio blocks.
struct WZ_MidiClock
{
    WZ_MidiClock();

    bool enabled = true;
    bool running = false;
    double lastPosition = -999.0;
    double jumpTolerance = 0.001;
    double nextSongPositionPoint = 0.0;
    bool pendingContinue = false, pendingStop = false, pendingSongPosition = false;

    juce::MidiMessage clock, cont, stop, songPosition;
};
