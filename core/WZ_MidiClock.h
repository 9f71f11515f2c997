#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

// MIDI clock state kept between audio blocks.
struct WZ_MidiClock
{
    WZ_MidiClock();

    static constexpr juce::uint8 kLoopStopSent = 1, kContinueDue = 2;

    bool enabled = true;
    bool running = false;
    double lastPosition = -999.0;
    double jumpTolerance = 0.001; // seconds
    double nextSongPositionPoint = 0.0;
    juce::uint8 pending = 0;

    juce::MidiMessage clock, cont, stop;

    // The Song Position Pointer for a position in quarter notes: sixteenths, rounded up.
    static juce::MidiMessage songPositionFor(double ppq) noexcept;
};
