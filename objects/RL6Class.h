#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The instrument object model: one store per object type and the edit objects.
class RL6Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    RL6Class();
    ~RL6Class() override;

    // --- stores and bank images ---
    // Loads the saved bank data file of an object type, else the built-in factory bank.
    void Preload_Factory_Objects(int objectType);
    int currentSetup = 1;

    // --- program, setup, FX chain and master objects ---

    // --- SysEx protocol ---

    // --- receivers, hand-over and spool ---

    // --- value texts and menus ---

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RL6Class)
};
