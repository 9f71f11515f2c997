#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/EventWord.h"

class MidiCntrState;
class QelBut;
class FIFO_Class;

// The object transfer dialog: fetches a range of objects from the instrument with the
// object protocol, one request outstanding at a time, and replaces their records in the
// bank stores. In single mode it shows progress only, for a read-back of one object.
// Message thread only; replies reach it through the transfer hand-over.
class ProgBar : public juce::Component, public juce::ChangeListener, public qelbutListener, public juce::Timer
{
public:
    static constexpr int kButtonId = 999;
    static constexpr int kReceive = 2012, kTransmit = 2013;
    static constexpr int kAllTypes = 999; // fetch every object type in turn
    static constexpr int kMaxChunk = 2048;

    ProgBar(MidiCntrState& engine, int width, int height);
    ~ProgBar() override;

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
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
    // The next type of an all-types fetch, or 0 when the chain ends.
    static int chainSuccessor(int type);
    // The strip fill's width; it keeps its position.
    void setStripFill(int width);

    MidiCntrState& engine;
    int single = 0;
    juce::String name;
    juce::MemoryBlock nameBlock;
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
    FIFO_Class& handOver() const;
    // True when this dialog may act on the hand-over's transfer: it armed it, or (in
    // single mode) it takes over a read-back that nobody owns yet.
    bool ownsTransfer() const;
    void sendRequest(const std::optional<juce::MemoryBlock>& body);
    void tellCancelListeners();
    void endRange();
    void receiveInfo(const juce::uint8* m, int size);
    void receiveData(const juce::uint8* m, int size);
    void receiveRefusal(const juce::uint8* m, int size);
    void storeObject(const juce::MemoryBlock& object);
    void nextObject();

    juce::uint64 lastSequence = 0; // of the last hand-over message looked at
    bool seenAny = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgBar)
};
