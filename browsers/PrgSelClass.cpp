#include "browsers/PrgSelClass.h"
#include "core/PluginProcessor.h"

PrgSelClass::PrgSelClass(TrelonAudioProcessor* p) : processor(p) {}

PrgSelClass::~PrgSelClass() = default;

void PrgSelClass::addPrgSelListener(PrgSelListener* listener)
{
    const juce::ScopedLock sl(listenerLock);
    listeners.addIfNotAlreadyThere(listener);
}

void PrgSelClass::Populate(int channel_, int kind_, int programId)
{
    channel = channel_;
    kind = kind_;
    bankMode = 4;
    bankParam = 0;
    program = programId;
}

void PrgSelClass::ShowMePrgSel(int channel_, int x, int y, int w, int h)
{
    channel = channel_;
    setBounds(x, y, w, h);
    shown = true;
    setVisible(true);
    toFront(false);
    processor->editorState.writePanelCode(kPanelCode);
}

void PrgSelClass::Prg_Parameter_Changed(int, int) {}
