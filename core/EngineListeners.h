#pragma once
#include <juce_core/juce_core.h>

// Told after the engine queues a word for the editor; may be called on any thread.
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void update_GUI_asyn() = 0;
};

class stateCable
{
public:
    virtual ~stateCable() = default;
    virtual void CABLE_CHANGE(int type, int index, int value, bool flag) = 0;
};

class MIDI_OUTListener
{
public:
    virtual ~MIDI_OUTListener() = default;
    virtual void open_Device(bool isInput, int deviceIndex) = 0;
    virtual void MidiOutMessageSend(juce::String) = 0;
};
