/*
 * Shows an object transfer as a dialog: a title, a status line, first and last id fields, a
 * progress strip and CANCEL and START buttons. ShowMe opens the owned ObjectTransfer and fills in
 * a default id range for the chosen type. START hands the typed range to the transfer, whose
 * callbacks then lock the fields, move the strip and report the end through the cancel button's
 * listeners. In single mode the fields and buttons are hidden and the owner drives a read-back
 * through readBack and the forwarding protocol methods.
 */
#include "objects/ProgBar.h"
#include "core/DecimalText.h"
#include "core/MidiCntrState.h"
#include "widgets/QelBut.h"

namespace
{
void styleLabel(juce::Label& l, float size, juce::Justification j, const juce::String& text)
{
    // Every label gets white text, and black text on a transparent background while edited.
    l.setFont(juce::Font("Arial", size, juce::Font::plain));
    l.setColour(juce::Label::textColourId, juce::Colours::white);
    l.setColour(juce::Label::textWhenEditingColourId, juce::Colours::black);
    l.setColour(juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    l.setJustificationType(j);
    l.setText(text, juce::dontSendNotification);
}
} // namespace

// The transfer shares the dialog's engine, and the dialog registers as its listener at once, so it
// hears every report of the transfer it owns.
ProgBar::ProgBar(MidiCntrState& e, int width, int height) : engine(e), transfer(e)
{
    transfer.setListener(this);
    styleLabel(title, 18.0f, juce::Justification::centredLeft, "label text");
    styleLabel(status, 16.0f, juce::Justification::centredLeft, "label text");
    styleLabel(fromLabel, 16.0f, juce::Justification::centred, "From ID#");
    styleLabel(toLabel, 16.0f, juce::Justification::centred, "To ID#");
    title.setBounds(originX, 170, 440, 24);
    status.setBounds(originX, 200, 440, 24);
    fromLabel.setBounds(408, 240, 80, 16);
    toLabel.setBounds(508, 240, 80, 16);
    for (auto* f : {&firstField, &lastField})
    {
        f->setFont(juce::Font("Arial", 18.0f, juce::Font::plain));
        f->setMultiLine(false);
        f->setReadOnly(false);
    }
    firstField.setBounds(408, 260, 80, 24);
    lastField.setBounds(508, 260, 80, 24);

    stripBackground.setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF767681));
    stripBackground.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF9B9BA6));
    stripBackground.setBounds(originX, originY, stripWidth, 24);
    stripFill.setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF37A6C8));
    stripFill.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF113F48));
    stripFill.setConnectedEdges(juce::Button::ConnectedOnRight);
    stripFill.setBounds(originX, originY, 0, 24);

    // Both buttons share one id; Action_Button tells them apart by pointer.
    cancelButton = std::make_unique<QelBut>("CANCEL", kButtonId, QelButStyle::Text, false, 12.0f, 20);
    startButton = std::make_unique<QelBut>("START", kButtonId, QelButStyle::Text, false, 12.0f, 20);
    cancelButton->SetButtonBounds(580, 340, 90, 30);
    startButton->SetButtonBounds(690, 340, 90, 30);

    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &title, &status, &fromLabel, &firstField, &toLabel, &lastField, &stripBackground, &stripFill,
             cancelButton.get(), startButton.get()})
        addAndMakeVisible(c);

    cancelButton->addListener(this);
    startButton->addListener(this);
    setBounds(0, 0, width, height);
}

ProgBar::~ProgBar()
{
    // Detaches the children here, before the members that hold them are destroyed after this body.
    removeAllChildren();
}

juce::String ProgBar::Object_Name(int t)
{
    // An unknown type gives the empty text, so the title then shows only the direction.
    switch (t)
    {
    case kObjIntonation:
        return "Intonation Table";
    case kObjSong:
        return "Songs";
    case kObjKeymap:
        return "Keymaps";
    case kObjProgram:
        return "Programs";
    case kObjAlgorithm:
        return "Algs";
    case kObjFXPreset:
        return "FX Presets";
    case kObjSetup:
        return "Multi";
    case kObjFXChain:
        return "FX Chains";
    case kObjSample:
        return "Samples";
    case kObjShiftPattern:
        return "Shift Patterns";
    case kObjVelocityPattern:
        return "Velocity Patterns";
    default:
        return {};
    }
}

void ProgBar::setStripFill(int width)
{
    // Keeps the strip's position and height; only the filled width changes.
    stripFill.setBounds(stripFill.getX(), stripFill.getY(), width, 24);
}

void ProgBar::paint(juce::Graphics& g)
{
    // Darkens the whole dialog with translucent black, then draws a dark rounded bar 384 by 24 at
    // the top left.
    g.fillAll(juce::Colour(0x88000000));
    g.setColour(juce::Colour(0xFF050606));
    g.fillRoundedRectangle(0.0f, 0.0f, 384.0f, 24.0f, 10.0f);
}

void ProgBar::ShowMe(int newType, int newDirection, int newSingle, int)
{
    // Shown, the dialog's transfer is open until the dialog goes.
    transfer.open();
    // Single mode takes read-backs armed without an owner; the fields and buttons are hidden, and
    // the range 1 to 1 keeps the strip width at 0 in ValueChangedRec.
    single = newSingle;
    transfer.setTakesReadBacks(single == 1);
    if (single == 1)
    {
        for (juce::Component* c : std::initializer_list<juce::Component*>{
                 &firstField, &lastField, &fromLabel, &toLabel, cancelButton.get(), startButton.get()})
            c->setVisible(false);
        firstId = lastId = 1;
        return;
    }
    // An all-types fetch starts at programs and chains through the following types, so the id
    // fields are hidden.
    if (newType == kAllTypes)
    {
        type = kObjProgram;
        chain = true;
        for (juce::Component* c :
             std::initializer_list<juce::Component*>{&firstField, &lastField, &fromLabel, &toLabel})
            c->setVisible(false);
    }
    else
    {
        type = newType;
        chain = false;
    }
    direction = newDirection;
    // Default ranges per type; keymaps, programs, setups and FX chains start at 4096, and unknown
    // types get 0 to 4096.
    switch (type)
    {
    case kObjIntonation:
        firstId = 1, lastId = 127;
        break;
    case kObjSong:
    case kObjSample:
    case kObjShiftPattern:
    case kObjVelocityPattern:
        firstId = 1, lastId = 8191;
        break;
    case kObjAlgorithm:
        firstId = 1, lastId = 2560;
        break;
    case kObjKeymap:
    case kObjProgram:
    case kObjSetup:
    case kObjFXChain:
        firstId = 4096, lastId = 8191;
        break;
    default:
        firstId = 0, lastId = 4096;
        break;
    }
    if (direction == kReceive)
    {
        // Sets the strip from the transfer's current id against the new range.
        ValueChangedRec(0);
        title.setText("Receive " + Object_Name(type), juce::dontSendNotification);
    }
    else if (direction == kTransmit)
        title.setText("Transmit " + Object_Name(type), juce::dontSendNotification);
    firstField.setText(juce::String(firstId), false);
    lastField.setText(juce::String(lastId), false);
    // Clears the status line, the text ValueChangedRec wrote above included.
    status.setText({}, juce::dontSendNotification);
}

void ProgBar::Action_Button(QelBut* button, int)
{
    // START acts only in the receive direction; a transmit dialog ignores it.
    if (button == startButton.get() && direction == kReceive)
        Start_Receive();
    else if (button == cancelButton.get())
        // The owner closes the dialog a little later; nothing it asked for is acted on
        // from here on.
        transfer.cancel();
}

void ProgBar::Start_Receive()
{
    // The range the transfer starts with comes back through transferStarted, which rewrites both
    // fields.
    transfer.startRange(type, readDecimalInt(firstField.getText()), readDecimalInt(lastField.getText()),
                        chain);
}

void ProgBar::transferStarted(int newType, int first, int last)
{
    // Called again for each type of a chained fetch: the strip restarts at 1 pixel, the fields
    // show and lock the new ids, and CANCEL moves to START's place.
    setStripFill(1);
    type = newType;
    title.setText("Receive " + Object_Name(type), juce::dontSendNotification);
    firstField.setText(juce::String(first), false);
    lastField.setText(juce::String(last), false);
    firstField.setEnabled(false);
    lastField.setEnabled(false);
    firstId = first;
    lastId = last;
    cancelButton->SetButtonBounds(690, 340, 90, 30);
    startButton->setVisible(false);
}

void ProgBar::rangeEnded()
{
    tellCancelListeners(); // may delete this dialog: nothing after it
}

void ProgBar::transferEnded()
{
    // done records the end even when nobody is told; notifyWhenDone decides whether the end goes
    // to the cancel button's listeners.
    done = true;
    if (notifyWhenDone) tellCancelListeners(); // may delete this dialog: nothing after it
}

void ProgBar::instrumentAnswered()
{
    if (onInstrumentAnswered) onInstrumentAnswered();
}

void ProgBar::readBack(int objectClass, int id)
{
    // Cleared before arming, so done reflects only this read-back's end.
    done = false;
    transfer.readBack(objectClass, id);
}

void ProgBar::tellCancelListeners()
{
    cancelButton->notifyListeners();
}

void ProgBar::Open_Object(int t, int id)
{
    // The protocol calls pass straight to the owned transfer.
    transfer.Open_Object(t, id);
}

void ProgBar::Get_Opened_Obj(int offset, int length)
{
    transfer.Get_Opened_Obj(offset, length);
}

void ProgBar::RECEIVE_DATA(juce::MemoryBlock& message)
{
    transfer.RECEIVE_DATA(message);
}

void ProgBar::I_O_I_Receive(juce::MemoryBlock& message)
{
    transfer.I_O_I_Receive(message);
}

void ProgBar::ValueChangedRec(int)
{
    const int current = transfer.currentId();
    const auto& name = transfer.objectName();
    // A name from the object's info reply means the object is being received; without one the id
    // is still being checked.
    if (name.isNotEmpty())
        status.setText("Receiving ID#: " + juce::String(current) + " " + name, juce::dontSendNotification);
    else
        status.setText("Checking...  ID#: " + juce::String(current), juce::dontSendNotification);

    int width = 0;
    if (firstId != lastId)
    {
        // The width is the finished share of the range, scaled to 384: first 4096, last 8191,
        // current 6143 gives 384 * 2047 / 4095, truncated to 191. An id below the first gives a
        // negative width, drawn as 1 pixel; equal ends leave 0.
        width = (int)(384.0 * (double)(current - firstId) / (double)(lastId - firstId));
        if (width < 0) width = 1;
    }
    setStripFill(width);
}
