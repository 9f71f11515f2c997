/*
 * A MIDI setup panel with two port boxes drawn by paint, a latency part, four check boxes and four
 * buttons, all placed as offsets from the member frame. Each user action becomes a code and value
 * pair, and report passes it to every MIDI_SetupListener. A port picked from a popup list sends
 * its position. A toggled check box sends 1 or 0. A pressed button sends 0. Both port lists always
 * hold kNone at position 0, so position 0 means no port and device names begin at 1.
 */
#include "editor/MIDI_SETUP_VST.h"
#include "editor/MIDI_Sync.h"
#include "widgets/PopupList.h"
#include "widgets/Check_But.h"
#include "widgets/QelBut.h"
#include "widgets/QelLabel.h"

namespace
{
constexpr int kButtonStyle = QelButStyle::Text, kButtonFace = 20, kButtonHeight = 18;
constexpr float kButtonFont = 12.0f;
constexpr int kOkId = 1111, kOtherId = 999;
constexpr int kBoxWidth = 290, kBoxHeight = 24, kLampWidth = 10, kLampHeight = 8;
constexpr juce::uint32 kCaptionColour = 0xFFF3F3F3;

// The caption's baseline sits 6 above its box in both cases, so the input box spans fy+60 to fy+84
// and the output box fy+110 to fy+134.
struct Box
{
    int top;      // the box, from the frame's top
    int baseline; // the caption above it
};
constexpr Box kInputBox{60, 54}, kOutputBox{110, 104};
// The third band (input list) lies under the clock box and the latency part.
constexpr int kThirdBandTop = 160;
// The hit band matches the boxes: left edge fx+20, width kBoxWidth 290, right edge fx+310.
constexpr int kBandLeft = 20, kBandRight = 310;

// Puts the caption outside the box, which is the only case paint prints through PrintOver.
void styleCheckBox(Check_But& box, const char* caption, float fontSize)
{
    box.setCaption(caption);
    box.setTextColour(juce::Colour(0xFFFFFFFF));
    box.setFontSize(fontSize);
    box.setCaptionInside(false);
}

// Lit: red fill with a dark-brown edge. Unlit: dark-brown fill with a black edge.
void drawLamp(juce::Graphics& g, juce::Rectangle<int> r, bool lit)
{
    g.setColour(juce::Colour(lit ? 0xFFFF0000 : 0xFF432D24));
    g.fillRect(r);
    g.setColour(juce::Colour(lit ? 0xFF432D24 : 0xFF000000));
    g.drawRoundedRectangle(r.toFloat(), 2.0f, 1.0f);
}
} // namespace

MIDI_Setup::MIDI_Setup()
    : status(std::make_unique<QelLabel>()), latency(std::make_unique<MIDI_Sync>()),
      clockBox(std::make_unique<Check_But>()), programChangeBox(std::make_unique<Check_But>()),
      thruHostBox(std::make_unique<Check_But>()), thruInputBox(std::make_unique<Check_But>()),
      okButton(std::make_unique<QelBut>("OK", kOkId, kButtonStyle, false, kButtonFont, kButtonFace)),
      pollButton(std::make_unique<QelBut>("POLL", kOtherId, kButtonStyle, false, kButtonFont, kButtonFace)),
      receiveButton(
          std::make_unique<QelBut>("RECEIVE DATA", kOtherId, kButtonStyle, false, kButtonFont, kButtonFace)),
      transmitButton(
          std::make_unique<QelBut>("TRANSMIT DATA", kOtherId, kButtonStyle, false, kButtonFont, kButtonFace))
{
    const int fx = frame.getX(), fy = frame.getY(), fw = frame.getWidth(), fh = frame.getHeight();

    struct Place
    {
        QelBut* button;
        int x, y, width;
        bool visible;
    };
    const Place places[] = {{okButton.get(), fx + 646, fy + fh - 30, 50, true},
                            {pollButton.get(), fx + 646, fy + fh - 60, 50, false},
                            {receiveButton.get(), fx + 400, fy + fh - 30, 120, true},
                            {transmitButton.get(), fx + 646, fy + fh + 170, 120, false}};
    juce::ignoreUnused(fw);
    // addChildComponent adds each button hidden; its visibility then comes from the table, so POLL
    // and TRANSMIT DATA start hidden.
    for (const auto& p : places)
    {
        p.button->SetButtonBounds(p.x, p.y, p.width, kButtonHeight);
        p.button->addListener(this);
        addChildComponent(*p.button);
        p.button->setVisible(p.visible);
    }

    status->Caption("------");
    status->setFontName("Arial");
    status->setFontSize(13.0f);
    status->setTextColour(juce::Colour(0xFFFFFFFF));
    status->setJustification(juce::Justification::centred);
    status->setBackgroundMode(0);
    status->setBounds(fx, fy + 6, 400, 14);
    addAndMakeVisible(*status);

    styleCheckBox(*clockBox, "Clock ON/OFF", 14.0f);
    styleCheckBox(*programChangeBox, "Control Program Change with Automation", 13.0f);
    styleCheckBox(*thruHostBox, "THRU: Host -> MIDI Out Port", 13.0f);
    styleCheckBox(*thruInputBox, "THRU: MIDI In Port -> Host", 13.0f);
    programChangeBox->setBounds(fx + 354, fy + 40, 300, 18);
    thruInputBox->setBounds(fx + 354, fy + 70, 300, 18);
    thruHostBox->setBounds(fx + 354, fy + 100, 300, 18);
    clockBox->setBounds(fx + 20, fy + 150, 300, 18);
    // All four report their toggles through changeListenerCallback; the destructor removes these
    // listeners again.
    for (auto* box : {clockBox.get(), programChangeBox.get(), thruHostBox.get(), thruInputBox.get()})
    {
        addAndMakeVisible(*box);
        box->addChangeListener(this);
    }

    latency->setBounds(fx, fy + 170, 310, 80);
    addAndMakeVisible(*latency);

    // Starts both lists as kNone alone, so PopPorts opens nothing until device names arrive.
    SetPortNames({}, {});
}

MIDI_Setup::~MIDI_Setup()
{
    // Children are detached here, before the unique_ptr members destroy them once this body ends.
    for (auto* box : {clockBox.get(), programChangeBox.get(), thruHostBox.get(), thruInputBox.get()})
        box->removeChangeListener(this);
    removeAllChildren();
}

void MIDI_Setup::SetPortNames(const juce::StringArray& inputs, const juce::StringArray& outputs)
{
    // A device at index i of inputs or outputs ends up at position i + 1, after kNone.
    inputNames.clearQuick();
    outputNames.clearQuick();
    inputNames.add(kNone);
    outputNames.add(kNone);
    inputNames.addArray(inputs);
    outputNames.addArray(outputs);
}

// A click counts only strictly inside a box's edges. With frame at 0,0, a click at (100, 70) lies
// in 60..84 and gives kInputPort. A click at y 60 exactly, or x 20, gives 0.
int MIDI_Setup::portCodeAt(int x, int y) const
{
    const int fx = frame.getX(), fy = frame.getY();
    if (!(x > fx + kBandLeft && x < fx + kBandRight)) return 0;
    const auto within = [y, fy](int top) { return y > fy + top && y < fy + top + kBoxHeight; };
    if (within(kInputBox.top)) return MidiSetupCode::kInputPort;
    if (within(kThirdBandTop)) return MidiSetupCode::kThirdPort;
    if (within(kOutputBox.top)) return MidiSetupCode::kOutputPort;
    return 0;
}

void MIDI_Setup::mouseDown(const juce::MouseEvent& e)
{
    if (const int code = portCodeAt(e.x, e.y)) PopPorts(code);
}

void MIDI_Setup::PopPorts(int code)
{
    if (code != MidiSetupCode::kInputPort && code != MidiSetupCode::kThirdPort &&
        code != MidiSetupCode::kOutputPort)
        return;
    // The third band offers the input list too; only kOutputPort uses outputNames.
    const bool input = code != MidiSetupCode::kOutputPort;
    // A copy, so the callback can compare it with the lists as they stand when the choice arrives.
    const auto shown = input ? inputNames : outputNames;
    if (shown.size() < 2) return; // only "NONE": no devices to offer

    juce::PopupMenu menu;
    // Item ids are positions plus 1. A result of 0, or one beyond the list, makes chosen - 1 fall
    // outside 0..size-1 and is dropped.
    for (int i = 0; i < shown.size(); ++i)
        menu.addItem(i + 1, shown[i]);
    const juce::Component::SafePointer<MIDI_Setup> self(this);
    PopupList::show(std::move(menu), this,
                    [self, code, shown](int chosen)
                    {
                        // The panel may have closed, or its lists changed, while the list was up.
                        if (self == nullptr || !juce::isPositiveAndBelow(chosen - 1, shown.size())) return;
                        const auto& now =
                            code == MidiSetupCode::kOutputPort ? self->outputNames : self->inputNames;
                        // If the list is unchanged, the item's position holds. Otherwise the
                        // chosen name is looked up: shown NONE, A, B with A picked (id 2), and the
                        // list now NONE, B, A, gives position 2. A name that has gone gives -1 and
                        // chooses nothing.
                        const int position = now == shown ? chosen - 1 : now.indexOf(shown[chosen - 1]);
                        if (position >= 0) self->choosePort(code, position);
                    });
}

void MIDI_Setup::choosePort(int code, int position)
{
    // Only the input and output selections are stored; a pick in the third band goes to the
    // listeners alone.
    if (code == MidiSetupCode::kInputPort)
        selectedInput = position;
    else if (code == MidiSetupCode::kOutputPort)
        selectedOutput = position;
    report(code, position);
}

void MIDI_Setup::report(int code, int value)
{
    listeners.tell(*this, [code, value](MIDI_SetupListener& l) { l.MidiSetupChanged(code, value); });
}

void MIDI_Setup::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    struct Option
    {
        Check_But* box;
        int code;
    };
    // Each box sends 1 when checked and 0 when not; a source that is none of the four is ignored.
    const Option options[] = {{clockBox.get(), MidiSetupCode::kClock},
                              {programChangeBox.get(), MidiSetupCode::kProgramChangeByAutomation},
                              {thruHostBox.get(), MidiSetupCode::kThruHostToOutput},
                              {thruInputBox.get(), MidiSetupCode::kThruInputToHost}};
    for (const auto& o : options)
        if (source == o.box) return report(o.code, o.box->checked() ? 1 : 0);
}

void MIDI_Setup::Action_Button(QelBut* button, int)
{
    // Told apart by identity: three of them share an id. The listener may close the panel.
    if (button == okButton.get())
        report(MidiSetupCode::kOk, 0);
    else if (button == pollButton.get())
        report(MidiSetupCode::kPoll, 0);
    else if (button == receiveButton.get())
        report(MidiSetupCode::kReceive, 0);
    else if (button == transmitButton.get())
        report(MidiSetupCode::kTransmit, 0);
}

void MIDI_Setup::paint(juce::Graphics& g)
{
    const int fx = frame.getX(), fy = frame.getY();
    // Dims the whole panel area, then draws the frame's rounded fill and its 3-pixel border over
    // it.
    g.fillAll(juce::Colour(0x66000000));
    g.setColour(juce::Colour(0xDD15222A));
    g.fillRoundedRectangle(frame.toFloat(), 10.0f);
    g.setColour(juce::Colour(0xDD457089));
    g.drawRoundedRectangle(frame.toFloat(), 10.0f, 3.0f);

    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.setColour(juce::Colour(kCaptionColour));
    g.drawSingleLineText("MIDI In Port", fx + 20, fy + kInputBox.baseline);
    g.drawSingleLineText("MIDI Out Port", fx + 20, fy + kOutputBox.baseline);

    for (auto* box : {clockBox.get(), thruInputBox.get(), thruHostBox.get(), programChangeBox.get()})
        if (box->isVisible() && !box->captionInside()) box->PrintOver(g);

    const auto drawPort = [&](const Box& b, const juce::StringArray& names, int selected, bool lamp)
    {
        // Same rectangle that portCodeAt tests, so what is drawn is what is clickable.
        const juce::Rectangle<int> r(fx + 20, fy + b.top, kBoxWidth, kBoxHeight);
        g.setColour(juce::Colour(0xFF282626));
        g.fillRect(r);
        g.setColour(juce::Colour(0xFFFBFFFF));
        g.drawRect(r, 1);
        g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
        g.setColour(juce::Colour(0xFFFFFFFF));
        // An out-of-list position draws nothing; names are clipped to the box.
        g.drawText(juce::isPositiveAndBelow(selected, names.size()) ? names[selected] : juce::String(),
                   fx + 24, fy + b.top + 2, kBoxWidth - 30, kBoxHeight - 4, juce::Justification::centredLeft,
                   true);
        // The 8-high lamp sits 8 below the box top, centring it in the 24-high box, and ends 10
        // short of the box's right edge at fx+310.
        drawLamp(g, {fx + 290, fy + b.top + 8, kLampWidth, kLampHeight}, lamp);
    };
    drawPort(kInputBox, inputNames, selectedInput, inputLamp);
    drawPort(kOutputBox, outputNames, selectedOutput, outputLamp);
}
