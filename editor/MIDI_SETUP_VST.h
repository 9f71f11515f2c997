#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"
#include "editor/MIDI_SetupListener.h"

class QelBut;
class QelLabel;
class Check_But;
class MIDI_Sync;

// The MIDI set-up panel, laid over the whole editor: the input and output ports with their
// lamps and pop-up lists, four MIDI options, the latency part, OK and RECEIVE DATA (POLL and
// TRANSMIT DATA are built but stay hidden). It changes nothing itself: every action goes to
// its listeners as a MidiSetupCode with a value. Message thread only.
class MIDI_Setup : public juce::Component, public qelbutListener, public juce::ChangeListener
{
public:
    static inline const juce::String kNone = "NONE";

    MIDI_Setup();
    ~MIDI_Setup() override;

    void addListener(MIDI_SetupListener* listener) { listeners.add(listener); }

    // Both lists become "NONE" followed by the given names, in order.
    void SetPortNames(const juce::StringArray& inputs, const juce::StringArray& outputs);
    // The pop-up list of a port box (300, 301 or 302); the choice is reported when it comes.
    void PopPorts(int code);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Action_Button(QelBut* button, int id) override;

    // Where a press opens a port list (editor coordinates, bounds exclusive); 0 elsewhere.
    int portCodeAt(int x, int y) const;

    std::unique_ptr<QelLabel> status;
    std::unique_ptr<MIDI_Sync> latency;
    bool inputLamp = false, outputLamp = false;
    juce::StringArray inputNames, outputNames;
    int selectedInput = 0, selectedOutput = 0;
    std::unique_ptr<Check_But> clockBox, programChangeBox, thruHostBox, thruInputBox;
    std::unique_ptr<QelBut> okButton, pollButton, receiveButton, transmitButton;
    const juce::Rectangle<int> frame{20, 120, 740, 260};

private:
    void report(int code, int value);
    void choosePort(int code, int chosen);

    MessageThreadListeners<MIDI_SetupListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_Setup)
};
