#pragma once

// What the MIDI set-up panel reports, each with a value.
namespace MidiSetupCode
{
enum : int
{
    kPoll = 201,
    kThruHostToOutput = 202, // value 1 checked, 0 not
    kOk = 203,
    kClock = 206,
    kThruInputToHost = 210,
    kProgramChangeByAutomation = 212,
    kInputPort = 300,  // value: position in the input list, 0 "NONE"
    kThirdPort = 301,  // value: position in the input list
    kOutputPort = 302, // value: position in the output list, 0 "NONE"
    kReceive = 2012,
    kTransmit = 2013
};
} // namespace MidiSetupCode

// Told by the MIDI set-up panel what the user changed.
class MIDI_SetupListener
{
public:
    virtual ~MIDI_SetupListener() = default;
    virtual void MidiSetupChanged(int code, int value) = 0;
};
