#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include "widgets/EventWord.h"
#include "objects/ObjectTransfer.h"

class MidiCntrState;
class QelBut;

// The object transfer dialog: the ids to fetch, START and CANCEL, and the progress of
// its ObjectTransfer, which does the fetching. In single mode it shows progress only, for
// a read-back of one object. Message thread only.
class ProgBar : public juce::Component,
                public qelbutListener,
                public juce::Timer,
                private ObjectTransfer::Listener
{
public:
    static constexpr int kButtonId = 999;
    static constexpr int kReceive = 2012, kTransmit = 2013;
    static constexpr int kAllTypes = 999; // fetch every object type in turn
    static constexpr int kMaxChunk = ObjectTransfer::kMaxChunk;

    ProgBar(MidiCntrState& engine, int width, int height);
    ~ProgBar() override;

    void paint(juce::Graphics& g) override;
    void Action_Button(QelBut* button, int id) override;
    void timerCallback() override {}

    void ShowMe(int type, int direction, int single, int);
    void Start_Receive();
    void Open_Object(int type, int id);
    void Get_Opened_Obj(int offset, int length);
    void RECEIVE_DATA(juce::MemoryBlock& message);
    void I_O_I_Receive(juce::MemoryBlock& message);
    void ValueChangedRec(int);
    // Display name of an object type code; empty for a code without one.
    static juce::String Object_Name(int type);
    // The strip fill's width; it keeps its position.
    void setStripFill(int width);

    // Single mode: has the engine arm the hand-over for the written object (a program,
    // class 2, or a setup, 11) and ask for it; the dialog's transfer takes the read-back.
    // Its end is told to the CANCEL listeners when notifyWhenDone is set.
    void readBack(int objectClass, int id);
    // True from the end of the read-back asked for last until the next one.
    bool readBackDone() const { return done; }
    // Gives the engine's transfer-running flag back while the dialog stays.
    void closeTransfer() { transfer.close(); }
    // Called for every message from the instrument while the dialog's transfer is open.
    std::function<void()> onInstrumentAnswered;

    MidiCntrState& engine;
    int single = 0;
    int direction = 0;
    int type = 0;
    bool chain = false;
    int firstId = 0, lastId = 0;
    std::unique_ptr<QelBut> cancelButton, startButton;
    int stripWidth = 384;
    int originX = 400, originY = 300;
    bool notifyWhenDone = false;

    juce::Label title, status, fromLabel, toLabel;
    juce::TextEditor firstField, lastField;
    juce::TextButton stripBackground, stripFill;

private:
    void transferStarted(int type, int firstId, int lastId) override;
    void transferProgress() override { ValueChangedRec(0); }
    void rangeEnded() override;
    void transferEnded() override;
    void instrumentAnswered() override;
    void tellCancelListeners();

    bool done = false;

    ObjectTransfer transfer; // last: it goes first, while the dialog is still whole

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgBar)
};
