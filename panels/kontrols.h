#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

class TrelonAudioProcessor;

// The performance-controls panel: the controller rows of one channel and its wheels.
class kontrols : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit kontrols(TrelonAudioProcessor* processor);
    ~kontrols() override;

    void ChangeChannel(int channel);
    void SetPosition(int x, int y, int w, int h);
    // Redraws every control from the parameter values.
    void Get_GUI();
    // A controller row changed outside the panel.
    void Kontrol_Change(int row, int value);
    // The instrument moved a channel's modulation or pitch wheel (position 0-127).
    void Wheel_Md_Change(int channel, int position);
    void Wheel_Pb_Change(int channel, int position);

    TrelonAudioProcessor* processor;
    EventQueue events;
    int channel = 0;
    juce::Rectangle<int> savedBounds;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(kontrols)
};
