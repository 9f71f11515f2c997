#include "browsers/StpSelClass.h"

StpSelClass::StpSelClass(MidiCntrState& e) : engine(e) {}

StpSelClass::~StpSelClass() = default;

void StpSelClass::addStpSelListener(StpSelListener* listener)
{
    const juce::ScopedLock sl(listenerLock);
    listeners.addIfNotAlreadyThere(listener);
}

void StpSelClass::Populate(int channel_, int kind_)
{
    channel = channel_;
    kind = kind_;
    bankMode = 4;
    bankParam = 0;
}

void StpSelClass::StpShowMe(int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
    shown = true;
    setVisible(true);
    toFront(false);
}
