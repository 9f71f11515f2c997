#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include "browsers/PrgSelListener.h"

class TrelonAudioProcessor;

// The program panel of one channel: the program browser and the channel's front panel.
class PrgSelClass : public juce::Component
{
public:
    static constexpr int kPanelCode = 122;

    explicit PrgSelClass(TrelonAudioProcessor* processor);
    ~PrgSelClass() override;

    // Added once, under the list's lock.
    void addPrgSelListener(PrgSelListener* listener);
    // The browser lists every present program for the channel's words (bank mode 4,
    // parameter 0) and selects programId.
    void Populate(int channel, int kind, int programId);
    // Shows the channel's panel in the rectangle, in front; writes its panel code.
    void ShowMePrgSel(int channel, int x, int y, int w, int h);
    // A row of the channel changed outside the panel.
    void Prg_Parameter_Changed(int row, int value);

    TrelonAudioProcessor* processor;
    int channel = 0, kind = 0, program = 0;
    int bankMode = 0, bankParam = 0;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    juce::Array<PrgSelListener*> listeners;
    juce::CriticalSection listenerLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PrgSelClass)
};
