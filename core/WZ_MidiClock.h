#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>

// What the clock reads of the host's transport (a block carries it to the sender thread).
struct ClockTransport
{
    double bpm = 120.0, ppqPosition = 0.0, ppqLoopStart = 0.0, ppqLoopEnd = 0.0;
    bool isPlaying = false, isRecording = false, isLooping = false;

    static ClockTransport of(const juce::AudioPlayHead::CurrentPositionInfo& t) noexcept
    {
        return {t.bpm, t.ppqPosition, t.ppqLoopStart, t.ppqLoopEnd, t.isPlaying, t.isRecording, t.isLooping};
    }
    // The position the clock goes by: 0 where the host's is not a number.
    double position() const noexcept { return std::isfinite(ppqPosition) ? ppqPosition : 0.0; }
    bool moving() const noexcept { return isPlaying || isRecording; }
};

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
