#pragma once

// Told by the MIDI set-up panel what the user changed.
class MIDI_SetupListener
{
public:
    virtual ~MIDI_SetupListener() = default;
    virtual void MidiSetupChanged(int code, int value) = 0;
};
