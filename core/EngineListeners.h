#pragma once
#include <juce_core/juce_core.h>

// Told after the engine queues a word for the editor; may be called on any thread.
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void update_GUI_asyn() = 0;
};

// What the processor is to the engine beside being its owner: a cable the engine keeps in
// its list (under the listeners' lock) and never calls.
class stateCable
{
public:
    // The one type CABLE_CHANGE acts on: a row's value for the host.
    static constexpr int kRowValueForHost = 96;

    virtual ~stateCable() = default;
    virtual void CABLE_CHANGE(int type, int index, int value, bool flag) = 0;
};

// The engine's MIDI output side: opening a device of the port manager's current lists by
// index (the input delivering to the engine) and a message send that does nothing. Who opens
// a port calls open_Device through here (message thread).
class MIDI_OUTListener
{
public:
    virtual ~MIDI_OUTListener() = default;
    virtual void open_Device(bool isInput, int deviceIndex) = 0;
    virtual void MidiOutMessageSend(juce::String message) = 0;
};
