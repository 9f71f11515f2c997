#pragma once
#include <atomic>

// The four MIDI set-up options. Start-up and the set-up panel write them on the message
// thread; the input and audio threads read them, so each is an atomic flag.
struct EngineOptions
{
    std::atomic<bool> clockOn{false};              // MIDI clock from the host's transport
    std::atomic<bool> thruHostToInstrument{false}; // host MIDI forwarded to the instrument
    std::atomic<bool> thruInstrumentToHost{false}; // instrument MIDI forwarded to the host
    // Program changes from the instrument go through the channel's program row.
    std::atomic<bool> programChangeByAutomation{false};
};
