// The MIDI set-up panel as a user meets it: the MIDI tab opens it over the editor, the port
// boxes offer the system's devices in pop-up lists (answered here through the list seam),
// the chosen ports open and the instrument is polled, the four options reach the engine and
// the settings file at once, and the ports file holds the choice when the panel closes, so
// that a restart opens the same ports.
#include "support/EditorProbe.h"
#include "support/Bytes.h"
#include "support/EditorRig.h"
#include "support/VirtualMidi.h"
#include "support/InstrumentEmulator.h"
#include "support/WidgetEvents.h"
#include "support/WiredEngine.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "core/FileMan.h"
#include "core/PluginEditor.h"
#include "core/PluginProcessor.h"
#include "core/SettingsPositions.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "editor/MainComp.h"
#include "editor/MIDI_SETUP_VST.h"
#include "editor/MIDI_Sync.h"
#include "widgets/PopupList.h"
#include "objects/RecTrn.h"
#include "widgets/Check_But.h"
#include "widgets/QelBut.h"
#include "widgets/QelLabel.h"
#include "widgets/RateSlider.h"
#include "core/IniSettings.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{
const juce::String kOtherIn = "Desk Keys", kOtherOut = "Desk Synth";
const juce::String kOnLine = "VELMARCK R5730/61: ON-LINE";

// Press points inside the boxes, in editor (and panel) coordinates.
constexpr int kBoxX = 100, kInputY = 190, kOutputY = 240, kThirdY = 290;

// The lists the panel asked to show, answered by the test when it chooses.
struct ListDesk
{
    struct Shown
    {
        juce::StringArray items;
        juce::Array<int> ids;
        PopupList::Answer answer;
    };
    std::vector<Shown> shown;
    PopupList::ScopedShower seam{[this](const juce::PopupMenu& menu, PopupList::Answer answer)
                                 {
                                     Shown s;
                                     for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                                     {
                                         s.items.add(it.getItem().text);
                                         s.ids.add(it.getItem().itemID);
                                     }
                                     s.answer = std::move(answer);
                                     shown.push_back(std::move(s));
                                 }};

    // Answers the latest list with the item of that text (the list stays answered).
    void choose(const juce::String& text)
    {
        ASSERT_FALSE(shown.empty());
        auto& s = shown.back();
        const int at = s.items.indexOf(text);
        ASSERT_GE(at, 0) << text;
        auto answer = std::move(s.answer);
        answer(s.ids[at]);
    }
};

juce::StringArray settingsOnDisk()
{
    return IniSettings::tokens(FileMan::SettingsFile().loadFileAsString());
}

struct MidiSetupPanel : BareEditorRig
{
    ScopedVirtualMidi midi;
    std::unique_ptr<InstrumentEmulator> instrument;
    ListDesk lists;

    // The processor comes after the devices it lists.
    MidiSetupPanel() : BareEditorRig(Making::Later)
    {
        midi.devices.addInput(kOtherIn);
        midi.devices.addInput(kIn);
        midi.devices.addOutput(kOtherOut);
        midi.devices.addOutput(kOut);
        instrument = std::make_unique<InstrumentEmulator>(midi.devices, kOut, kIn);
        start();
    }
    ~MidiSetupPanel() override { stop(); }

    void start()
    {
        processor = std::make_unique<TrelonAudioProcessor>();
        openEditor(*processor);
        dismissSplash();
        ASSERT_TRUE(waitForPostedMessages());
    }
    // Closes the editor and the plug-in, as the host does when the project closes.
    void stop()
    {
        closeEditor();
        processor.reset();
    }

    MIDI_Setup& panel() { return *EditorProbe::midiSetup(main()); }

    void openPanel()
    {
        pressTab(AppBar::kMidi);
        ASSERT_TRUE(EditorProbe::isMidiSetupShown(main()));
        ASSERT_NE(EditorProbe::midiSetup(main()), nullptr);
    }
    // Presses a port box and answers its list with the entry of that name.
    void pick(int y, const juce::String& name)
    {
        const auto before = lists.shown.size();
        press(panel(), kBoxX, y);
        ASSERT_EQ(lists.shown.size(), before + 1) << "no list for " << name;
        lists.choose(name);
    }
    void clickBox(Check_But& box)
    {
        press(box, 5, 5);
        release(box, 5, 5);
        box.dispatchPendingMessages();
    }
    void clickButton(QelBut& button)
    {
        press(button, 5, 5);
        release(button, 5, 5);
    }
    // Drags the latency slider to 121 ms and taps its left arrow once: 120 ms.
    void setDelayTo120()
    {
        auto& slider = *panel().latency->slider;
        press(slider, 50, 9);
        drag(slider, 38, 9);
        release(slider, 38, 9);
        press(slider, 5, 9); // the left arrow: one step a tick while held
        slider.timerCallback();
        release(slider, 5, 9);
        slider.dispatchPendingMessages();
        ASSERT_EQ(slider.value(), 120.0f);
    }
    size_t identityRequests()
    {
        size_t n = 0;
        for (auto& m : instrument->received())
            if (m == InstrumentEmulator::identityRequest) ++n;
        return n;
    }
    juce::String portsFileText()
    {
        juce::MemoryBlock data;
        FileMan::MidiPortsFile().loadFileAsData(data);
        return juce::String::fromUTF8(static_cast<const char*>(data.getData()), (int)data.getSize());
    }
};
} // namespace

// --- the journey -------------------------------------------------------------------------

THREADED_SUITE(MidiSetupPanel);

TEST_F(MidiSetupPanel, FromTheMidiTabToTheInstrumentAndTheStatusLine)
{
    openPanel();
    auto& p = panel();
    EXPECT_EQ(p.getBounds(), main().getLocalBounds());
    EXPECT_TRUE(p.isAlwaysOnTop());
    EXPECT_EQ(p.status->caption(), "------");
    // Nothing open yet: both boxes show "NONE", both lamps dark.
    EXPECT_EQ(p.inputNames, juce::StringArray(juce::String("NONE"), kOtherIn, kIn));
    EXPECT_EQ(p.outputNames, juce::StringArray(juce::String("NONE"), kOtherOut, kOut));
    EXPECT_EQ(p.selectedInput, 0);
    EXPECT_EQ(p.selectedOutput, 0);
    EXPECT_FALSE(p.inputLamp || p.outputLamp);
    EXPECT_TRUE(p.okButton->isVisible() && p.receiveButton->isVisible());
    EXPECT_FALSE(p.pollButton->isVisible() || p.transmitButton->isVisible());

    pick(kInputY, kIn);
    EXPECT_EQ(lists.shown.back().items, p.inputNames);
    EXPECT_TRUE(p.inputLamp);
    EXPECT_EQ(p.selectedInput, 2);
    EXPECT_TRUE(midi.devices.isInputOpen(kIn));

    pick(kOutputY, kOut);
    EXPECT_TRUE(p.outputLamp);
    EXPECT_EQ(p.selectedOutput, 2);

    // With the output open the poll reaches the instrument, byte for byte, and its answer
    // shows in the status line and the footer.
    ASSERT_TRUE(waitFor([&] { return identityRequests() >= 1; }));
    EXPECT_TRUE(waitFor([&] { return p.status->caption() == kOnLine; }));
    EXPECT_EQ(EditorProbe::footer(main()).statusText, kOnLine);

    // The choice is in the settings at once; the ports reach their file when the panel closes.
    clickBox(*p.clockBox);
    EXPECT_TRUE(engine().options().clockOn.load());
    EXPECT_EQ(settingsOnDisk()[SettingsAt::kClockOn], "1");

    // The delay for the host's rate (44.1 kHz: entry 0), taken when the panel closes.
    setDelayTo120();
    EXPECT_EQ(engine().userDelayTable()[0], 0);

    ASSERT_TRUE(waitForPostedMessages());
    const auto image = Screenshot::of(*editor);
    EXPECT_TRUE(Screenshot::save(image, "midi-setup.png"));
    // The lit lamps and the dimmed editor behind the frame.
    EXPECT_EQ(image.getPixelAt(314, 191), juce::Colour(0xFFFF0000));
    EXPECT_EQ(image.getPixelAt(314, 241), juce::Colour(0xFFFF0000));

    const juce::Component::SafePointer<MIDI_Setup> alive(&p);
    clickButton(*p.okButton);
    EXPECT_FALSE(EditorProbe::isMidiSetupShown(main()));
    EXPECT_FALSE(p.isVisible());
    EXPECT_NE(alive, nullptr); // its own button's report is still on the stack
    EXPECT_TRUE(waitFor([&] { return alive == nullptr; }));
    EXPECT_EQ(EditorProbe::midiSetup(main()), nullptr);
    EXPECT_EQ(portsFileText(), kIn + "\x0f" + kOut + "\x10" + "NONE\x11");
    EXPECT_EQ(processor->LatencyDelay(), 120);
    EXPECT_EQ(settingsOnDisk()[SettingsAt::userDelayPosition(0)], "120");
}

// --- options -----------------------------------------------------------------------------

TEST_F(MidiSetupPanel, EachOptionReachesTheEngineAndTheSettingsFileAtOnce)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<Check_But> MIDI_Setup::*owned;
        std::atomic<bool> EngineOptions::*flag;
        int position;
    };
    const Case cases[] = {
        {"clock", &MIDI_Setup::clockBox, &EngineOptions::clockOn, SettingsAt::kClockOn},
        {"program change", &MIDI_Setup::programChangeBox, &EngineOptions::programChangeByAutomation,
         SettingsAt::kProgramChangeByAutomation},
        {"host thru", &MIDI_Setup::thruHostBox, &EngineOptions::thruHostToInstrument,
         SettingsAt::kThruHostToInstrument},
        {"input thru", &MIDI_Setup::thruInputBox, &EngineOptions::thruInstrumentToHost,
         SettingsAt::kThruInstrumentToHost},
    };
    engine().openPortByName(false, kOut);
    openPanel();
    ASSERT_TRUE(waitFor([&] { return identityRequests() == 1; })); // the opening poll
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& box = *(panel().*c.owned);
        const bool was = (engine().options().*c.flag).load();
        EXPECT_EQ(box.checked(), was);
        for (const bool expected : {!was, was}) // twice: on and off again (or the reverse)
        {
            const auto polls = identityRequests();
            clickBox(box);
            EXPECT_EQ((engine().options().*c.flag).load(), expected);
            EXPECT_EQ(settingsOnDisk()[c.position], expected ? "1" : "0");
            EXPECT_TRUE(waitFor([&] { return identityRequests() == polls + 1; }));
        }
    }
    // What the boxes set is what the next editor shows, and the next start reads.
    clickBox(*panel().clockBox);
    clickBox(*panel().thruInputBox);
    stop();
    start();
    EXPECT_TRUE(engine().options().clockOn.load());
    EXPECT_TRUE(engine().options().thruInstrumentToHost.load());
    openPanel();
    EXPECT_TRUE(panel().clockBox->checked());
    EXPECT_TRUE(panel().thruInputBox->checked());
    EXPECT_TRUE(panel().thruHostBox->checked()); // on unless switched off
}

TEST_F(MidiSetupPanel, CodesOutsideTheTableAndCodesAfterClosingDoNothing)
{
    openPanel();
    const auto settings = EngineProbe::settings(engine()).values();
    const auto polls = identityRequests();
    for (int code : {204, 205, 207, 208, 209, 211, 0, -1})
        main().MidiSetupChanged(code, 1);
    EXPECT_EQ(EngineProbe::settings(engine()).values(), settings);
    EXPECT_TRUE(EditorProbe::isMidiSetupShown(main()));

    main().show_MIDI(false);
    main().MidiSetupChanged(MidiSetupCode::kClock, 1);
    main().MidiSetupChanged(MidiSetupCode::kInputPort, 2);
    EXPECT_FALSE(engine().options().clockOn.load());
    EXPECT_FALSE(midi.devices.isInputOpen(kIn));
    EXPECT_EQ(identityRequests(), polls);
}

// --- ports -------------------------------------------------------------------------------

TEST_F(MidiSetupPanel, ChoosingAPortClosesTheOneOpenBeforeInBothDirections)
{
    struct Step
    {
        int y;
        juce::String choice;
        juce::StringArray openIns, openOuts; // open afterwards
        bool lamp;
    };
    const Step steps[] = {
        {kInputY, kIn, {kIn}, {}, true},
        {kInputY, kOtherIn, {kOtherIn}, {}, true},
        {kInputY, kOtherIn, {kOtherIn}, {}, true}, // the open one again: closed and opened
        {kInputY, "NONE", {}, {}, false},
        {kOutputY, kOut, {}, {kOut}, true},
        {kOutputY, kOtherOut, {}, {kOtherOut}, true},
        {kOutputY, "NONE", {}, {}, false},
    };
    openPanel();
    for (const auto& s : steps)
    {
        SCOPED_TRACE(("choose " + s.choice).toStdString());
        pick(s.y, s.choice);
        for (auto& name : {kIn, kOtherIn})
            EXPECT_EQ(midi.devices.isInputOpen(name), s.openIns.contains(name)) << name;
        for (auto& name : {kOut, kOtherOut})
            EXPECT_EQ(midi.devices.openOutputCount(name), s.openOuts.contains(name) ? 1 : 0) << name;
        EXPECT_EQ(s.y == kInputY ? panel().inputLamp : panel().outputLamp, s.lamp);
        const int nameAt = s.y == kInputY ? 0 : 1;
        EXPECT_EQ(EngineProbe::portNames(engine())[nameAt], s.choice);
    }
    // Nothing leaves for an output the user let go of.
    midi.devices.clearSent(kOtherOut);
    engine().Send_CC_Message(1, 5, false);
    // A send hands its message to the output before it returns.
    EXPECT_TRUE(midi.devices.waitUntilDelivered(kOtherOut, kWaitDeadlineMs));
    EXPECT_TRUE(midi.devices.sent(kOtherOut).empty());
}

TEST_F(MidiSetupPanel, EveryPortChoicePollsAndSavesTheSettings)
{
    engine().openPortByName(false, kOut);
    openPanel();
    ASSERT_TRUE(waitFor([&] { return identityRequests() == 1; })); // the opening poll
    for (int code : {MidiSetupCode::kInputPort, MidiSetupCode::kThirdPort, MidiSetupCode::kOutputPort})
    {
        SCOPED_TRACE(code);
        FileMan::SettingsFile().deleteFile();
        const auto polls = identityRequests();
        main().Config_MIDI(code, 2);
        EXPECT_TRUE(FileMan::SettingsFile().existsAsFile());
        EXPECT_TRUE(waitFor([&] { return identityRequests() == polls + 1; }));
    }
    // The third band changes no port.
    engine().ports()->closeOpenDevice(true);
    main().Config_MIDI(MidiSetupCode::kThirdPort, 1);
    EXPECT_FALSE(midi.devices.isInputOpen(kOtherIn));
}

TEST_F(MidiSetupPanel, ADeviceThatGoesWhileItsListIsUpOpensNothingElse)
{
    openPanel();
    // The list offers both inputs; the first one goes before the user chooses.
    press(panel(), kBoxX, kInputY);
    midi.devices.removeInput(kOtherIn);
    lists.choose(kIn); // was at position 2, now the only device
    EXPECT_TRUE(midi.devices.isInputOpen(kIn));
    EXPECT_TRUE(panel().inputLamp);

    // The chosen device itself goes: nothing opens in its place, the lamp stays dark.
    press(panel(), kBoxX, kOutputY);
    midi.devices.removeOutput(kOut);
    lists.choose(kOut);
    EXPECT_EQ(midi.devices.openOutputCount(kOtherOut), 0);
    EXPECT_FALSE(panel().outputLamp);
    EXPECT_FALSE(engine().ports()->isOutputOpen());
    // The choice is kept: when the device comes back, the next start opens it.
    EXPECT_EQ(EngineProbe::portNames(engine())[1], kOut);
    main().show_MIDI(false);
    stop();
    midi.devices.addOutput(kOut);
    start();
    EXPECT_EQ(midi.devices.openOutputCount(kOut), 1);
}

TEST_F(MidiSetupPanel, ANameOutsideAsciiSurvivesTheRestart)
{
    const auto name = juce::String(juce::CharPointer_UTF8("Z\xc3\xbcrich Kl\xc3\xa4nge \xe2\x98\x83"));
    midi.devices.addInput(name);
    midi.devices.addOutput(name);
    openPanel();
    pick(kInputY, name);
    pick(kOutputY, name);
    EXPECT_TRUE(panel().inputLamp && panel().outputLamp);
    clickButton(*panel().okButton);
    EXPECT_EQ(portsFileText(), name + "\x0f" + name + "\x10" + "NONE\x11");

    stop();
    start();
    EXPECT_EQ(EngineProbe::portNames(engine())[0], name);
    EXPECT_TRUE(midi.devices.isInputOpen(name));
    EXPECT_EQ(midi.devices.openOutputCount(name), 1);
    openPanel();
    EXPECT_EQ(panel().inputNames[panel().selectedInput], name);
    EXPECT_EQ(panel().outputNames[panel().selectedOutput], name);
    EXPECT_TRUE(panel().inputLamp && panel().outputLamp);
}

// --- the lists ---------------------------------------------------------------------------

TEST_F(MidiSetupPanel, OnlyPressesStrictlyInsideABoxOpenAList)
{
    struct Press
    {
        int x, y, code; // code 0: no list
    };
    const Press presses[] = {
        {41, 181, MidiSetupCode::kInputPort},
        {329, 203, MidiSetupCode::kInputPort},
        {40, 190, 0},
        {330, 190, 0},
        {100, 180, 0},
        {100, 204, 0},
        {41, 231, MidiSetupCode::kOutputPort},
        {100, 230, 0},
        {100, 254, 0},
        {100, 220, 0},
    };
    openPanel();
    for (const auto& p : presses)
    {
        SCOPED_TRACE(juce::String(p.x) + ", " + juce::String(p.y));
        EXPECT_EQ(panel().portCodeAt(p.x, p.y), p.code);
        const auto before = lists.shown.size();
        panel().mouseDown(mouseAt(panel(), p.x, p.y));
        EXPECT_EQ(lists.shown.size(), before + (p.code != 0 ? 1 : 0));
    }
    // The third band lies under the clock box and the latency part, which take the presses.
    EXPECT_EQ(panel().portCodeAt(kBoxX, kThirdY), MidiSetupCode::kThirdPort);
}

TEST_F(MidiSetupPanel, DismissingOrAnsweringLateChangesNothing)
{
    openPanel();
    pick(kInputY, kIn);
    const auto polls = identityRequests();

    // Dismissed: no report, the selection stays.
    press(panel(), kBoxX, kInputY);
    auto dismiss = std::move(lists.shown.back().answer);
    dismiss(0);
    EXPECT_EQ(panel().selectedInput, 2);
    EXPECT_TRUE(midi.devices.isInputOpen(kIn));

    // Answered after the panel closed: the panel is gone and nothing is carried out.
    press(panel(), kBoxX, kInputY);
    auto late = std::move(lists.shown.back().answer);
    main().show_MIDI(false);
    EXPECT_TRUE(waitFor([&] { return EditorProbe::midiSetup(main()) == nullptr; }));
    late(2);
    EXPECT_TRUE(midi.devices.isInputOpen(kIn));
    EXPECT_FALSE(midi.devices.isInputOpen(kOtherIn));
    EXPECT_EQ(identityRequests(), polls);
}

TEST_F(MidiSetupPanel, NoDevicesShowNoList)
{
    for (auto& n : {kIn, kOtherIn})
        midi.devices.removeInput(n);
    openPanel();
    press(panel(), kBoxX, kInputY);
    EXPECT_TRUE(lists.shown.empty());
    EXPECT_EQ(panel().inputNames, juce::StringArray({"NONE"}));
}

// --- closing -----------------------------------------------------------------------------

TEST_F(MidiSetupPanel, ReceiveDataClosesThePanelSavesAndOpensTheReceivePanel)
{
    openPanel();
    FileMan::SettingsFile().deleteFile();
    FileMan::MidiPortsFile().deleteFile();
    clickButton(*panel().receiveButton);
    EXPECT_FALSE(EditorProbe::isMidiSetupShown(main()));
    EXPECT_TRUE(FileMan::SettingsFile().existsAsFile());
    EXPECT_TRUE(FileMan::MidiPortsFile().existsAsFile());
    ASSERT_NE(EditorProbe::receivePanel(main()), nullptr);
    EXPECT_TRUE(EditorProbe::isReceiveShown(main()));
    EXPECT_EQ(EditorProbe::receivePanel(main())->direction, MidiSetupCode::kReceive);
    EXPECT_TRUE(waitFor([&] { return EditorProbe::midiSetup(main()) == nullptr; }));

    // The hidden TRANSMIT DATA button's code opens the panel the other way.
    main().show_RECEIVE_TRANSMIT(false, 0);
    openPanel();
    main().MidiSetupChanged(MidiSetupCode::kTransmit, 0);
    ASSERT_NE(EditorProbe::receivePanel(main()), nullptr);
    EXPECT_EQ(EditorProbe::receivePanel(main())->direction, MidiSetupCode::kTransmit);
}

TEST_F(MidiSetupPanel, TitleBarClicksOnlyCloseThePanelAndClosingAlwaysWritesThePorts)
{
    openPanel();
    const bool mixerWasShown = main().isShown(PanelId::Mixer);
    FileMan::MidiPortsFile().deleteFile();
    pressTab(AppBar::kControls);
    EXPECT_FALSE(EditorProbe::isMidiSetupShown(main()));
    EXPECT_FALSE(main().isShown(PanelId::Controls));
    EXPECT_EQ(main().isShown(PanelId::Mixer), mixerWasShown);
    EXPECT_TRUE(FileMan::MidiPortsFile().existsAsFile());

    // Opening polls even with nothing to change.
    engine().openPortByName(true, kIn);
    engine().openPortByName(false, kOut);
    const auto polls = identityRequests();
    openPanel();
    EXPECT_TRUE(waitFor([&] { return identityRequests() == polls + 1; }));
    EXPECT_TRUE(waitFor([&] { return panel().status->caption() == kOnLine; }));

    // A relayout keeps the panel over the editor, short of the footer.
    editor->setSize(1100, 760);
    EXPECT_EQ(panel().getWidth(), main().getWidth());
    EXPECT_EQ(panel().getHeight(), main().getHeight() - MainComp::kMidiSetupFooterGap);
}

TEST_F(MidiSetupPanel, ClosingTheEditorWithThePanelOpenKeepsThePortsChosen)
{
    openPanel();
    pick(kInputY, kOtherIn);
    stop();
    start();
    EXPECT_TRUE(midi.devices.isInputOpen(kOtherIn));
}

// --- latency ------------------------------------------------------------------------------

// What leaves for the instrument with the delay, measured from the call that sent it: a host
// note after the block's first sample (thru) and a host-automation send. Each lies between
// the time left after the call and the time left after its start, since the call's thread
// may lose the processor for a while on its way.
struct DueTimes
{
    struct Window
    {
        double least = 0, most = 0;
    };
    Window thru, automation;
};

// The delay `added` lies between what the two windows allow.
void expectDelayAdded(DueTimes::Window before, DueTimes::Window after, double added)
{
    constexpr double kStampMs = 2.0; // undelayed sends carry the whole-millisecond counter
    EXPECT_LE(after.least - before.most, added + kStampMs);
    EXPECT_GE(after.most - before.least, added - kStampMs);
}

TEST_F(MidiSetupPanel, ALatencySetOnThePanelDelaysWhatLeavesForTheInstrumentAndIsKept)
{
    engine().openPortByName(true, kIn);
    engine().openPortByName(false, kOut);
    engine().options().thruHostToInstrument = true;
    processor->setRateAndBufferSizeDetails(48000.0, 480);
    processor->prepareToPlay(48000.0, 480);
    ASSERT_EQ(processor->LatencyDelay(), 0);
    constexpr int kNoteAt = 240; // 5 ms into the block
    float pan = 0.25f;

    // Each time checked against the window in which its call ran.
    const auto measure = [&](double delayMs)
    {
        // `inBlockMs`: where the message lies in its block, on top of the delay.
        const auto due = [&](const Bytes& first, double inBlockMs, const std::function<void()>& call)
        {
            midi.devices.clearSent(kOut);
            const double before = juce::Time::getMillisecondCounterHiRes();
            call();
            const double after = juce::Time::getMillisecondCounterHiRes();
            double at = -1;
            waitFor(
                [&]
                {
                    for (auto& m : midi.devices.sent(kOut))
                        if (m.bytes == first) at = m.scheduledMs;
                    return at >= 0;
                });
            EXPECT_GE(at, 0.0) << "nothing left";
            // An undelayed send is stamped with the whole-millisecond counter.
            EXPECT_GE(at - before, delayMs + inBlockMs - 1.0);
            EXPECT_LE(at - after, delayMs + inBlockMs + 1.0);
            return DueTimes::Window{at - after - inBlockMs, at - before - inBlockMs};
        };
        DueTimes t;
        t.thru = due({0x90, 60, 100}, 1000.0 * kNoteAt / 48000.0,
                     [&]
                     {
                         juce::AudioBuffer<float> audio(2, 480);
                         juce::MidiBuffer block;
                         block.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100), kNoteAt);
                         processor->processBlock(audio, block);
                     });
        pan = 1.0f - pan;
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
        t.automation = due({0xB0, 10, (juce::uint8)(pan > 0.5f ? 95 : 31)}, 0.0,
                           [&] { processor->setParameter(9, pan); });
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
        return t;
    };
    const auto before = measure(0);

    openPanel();
    EXPECT_EQ(panel().latency->rateLabel->caption(), "48000 Hz");
    setDelayTo120();
    // Moving the slider alone changes nothing yet.
    EXPECT_EQ(processor->LatencyDelay(), 0);
    clickButton(*panel().okButton);
    ASSERT_FALSE(EditorProbe::isMidiSetupShown(main()));
    EXPECT_EQ(processor->LatencyDelay(), 120);

    const auto after = measure(120);
    expectDelayAdded(before.thru, after.thru, 120.0);
    expectDelayAdded(before.automation, after.automation, 120.0);

    // The settings file holds the latency block; the preset stays as it was outside Logic.
    const auto saved = settingsOnDisk();
    EXPECT_EQ(saved[SettingsAt::kDelayTableMark], "333");
    EXPECT_EQ(saved[SettingsAt::userDelayPosition(1)], "120");
    for (int entry : {0, 2, 3, 4, 5, 6})
        EXPECT_EQ(saved[SettingsAt::userDelayPosition(entry)], "0") << entry;
    EXPECT_EQ(saved[SettingsAt::kLatencyPreset], "402");

    // The next instance starts with it.
    stop();
    start();
    EXPECT_EQ(engine().userDelayTable(), juce::Array<int>({0, 120, 0, 0, 0, 0, 0}));
    processor->setRateAndBufferSizeDetails(48000.0, 480);
    processor->prepareToPlay(48000.0, 480);
    EXPECT_EQ(processor->LatencyDelay(), 120);
}

TEST_F(MidiSetupPanel, ALatencyEditIsKeptWhenTheEditorClosesAndOnlyAnEditIsWritten)
{
    // Opening and closing without an edit leaves the settings file as it was.
    openPanel();
    const auto file = FileMan::SettingsFile();
    ASSERT_TRUE(file.setLastModificationTime(juce::Time(2001, 0, 1, 0, 0)));
    clickButton(*panel().okButton);
    EXPECT_EQ(file.getLastModificationTime(), juce::Time(2001, 0, 1, 0, 0));

    openPanel();
    setDelayTo120();
    stop(); // the host closes the editor, then the plug-in
    EXPECT_EQ(settingsOnDisk()[SettingsAt::userDelayPosition(0)], "120");
    start();
    EXPECT_EQ(engine().userDelayTable()[0], 120);
}

TEST(LatencyKept, TheBlockAndTheSettingsTakeTheEdit)
{
    const TempHome home;
    MidiCntrState engine;
    // Outside Logic the preset stays 0 and its setting keeps what it held.
    engine.setSetting(SettingsAt::kLatencyPreset, "401");
    engine.keepLatency(0, {1, 2, 3});
    EXPECT_EQ(engine.userDelayTable(), juce::Array<int>({1, 2, 3, 0, 0, 0, 0}));
    const auto saved = settingsOnDisk();
    EXPECT_EQ(saved[SettingsAt::kLatencyPreset], "401");
    const int positions[] = {11, 12, 13, 14, 15, 16, 18};
    for (int entry = 0; entry < 7; ++entry)
    {
        EXPECT_EQ(SettingsAt::userDelayPosition(entry), positions[entry]);
        EXPECT_EQ(saved[positions[entry]], juce::String(entry < 3 ? entry + 1 : 0)) << entry;
    }
    // More than seven entries: the rest is dropped.
    engine.keepLatency(0, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(engine.userDelayTable(), juce::Array<int>({1, 2, 3, 4, 5, 6, 7}));
}

// --- latency part ------------------------------------------------------------------------

namespace
{
struct LatencyPart : ::testing::Test
{
    ListDesk lists;
    MIDI_Sync sync;
    const juce::Array<int> table{10, 20, 30, 40, 50, 60, 70};

    int changes()
    {
        sync.dispatchPendingMessages();
        return counter.deliver();
    }
    void choosePreset(const juce::String& text)
    {
        press(*sync.presetLabel, 5, 5);
        sync.presetLabel->dispatchPendingMessages();
        lists.choose(text);
    }
    ChangeCounter counter{sync};
};
} // namespace

TEST_F(LatencyPart, LoadingShowsTheRateAndTheDelayOfThatRate)
{
    struct Case
    {
        bool logic;
        int preset, rateIndex;
        juce::Array<int> delays;
        juce::String rateText;
        float slider;
        bool presetShown, sliderShown;
        juce::String presetText;
    };
    const Case cases[] = {
        {false, 0, 1, table, "48000 Hz", 20.0f, false, true, ""},
        {false, 0, 5, table, "192000 Hz", 60.0f, false, true, ""},
        {false, 0, 7, table, "", 0.0f, false, true, ""},
        {false, 0, 0, {1500}, "44100 Hz", 1000.0f, false, true, ""},
        {false, 0, 0, {-5}, "44100 Hz", 0.0f, false, true, ""},
        {true, 400, 1, table, "48000 Hz", 70.0f, true, true, "USER"},
        {true, 402, 1, table, "48000 Hz", 70.0f, true, false, "MEDIUM"},
        {true, 77, 1, {1, 2}, "48000 Hz", 0.0f, true, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.logic ? "Logic " : "") + juce::String(c.preset) + " @" +
                     juce::String(c.rateIndex));
        MIDI_Sync s;
        s.Load(c.logic, c.preset, c.rateIndex, c.delays);
        EXPECT_EQ(s.rateLabel->caption(), c.rateText);
        EXPECT_EQ(s.slider->value(), c.slider);
        EXPECT_EQ(s.presetLabel->isVisible(), c.presetShown);
        EXPECT_EQ(s.slider->isVisible(), c.sliderShown);
        EXPECT_EQ(s.delayCaption->isVisible(), c.sliderShown);
        if (c.logic)
        {
            EXPECT_EQ(s.presetLabel->caption(), c.presetText);
        }
    }
}

TEST_F(LatencyPart, TheSliderEditsTheEntryOfTheRateOrUnderLogicTheUserEntry)
{
    sync.Load(false, 0, 3, table);
    press(*sync.slider, 100, 5);
    drag(*sync.slider, 100, 5); // half way
    sync.slider->dispatchPendingMessages();
    const int ms = (int)sync.slider->value();
    EXPECT_NEAR(ms, 500, 1);
    EXPECT_EQ(sync.userDelays, juce::Array<int>({10, 20, 30, ms, 50, 60, 70}));
    EXPECT_EQ(changes(), 1);

    MIDI_Sync logic;
    logic.Load(true, 401, 2, table);
    ChangeCounter counted(logic);
    logic.slider->setValue(250.0f);
    logic.changeListenerCallback(logic.slider.get());
    EXPECT_EQ(logic.userDelays[MIDI_Sync::kLogicEntry], 250);
    EXPECT_EQ(logic.userDelays[2], 30);
    EXPECT_EQ(logic.latencyPreset, LatencyPreset::kUser);
    EXPECT_EQ(logic.presetLabel->caption(), "SMALL"); // the label keeps its text
    EXPECT_EQ(counted.deliver(), 1);
}

TEST_F(LatencyPart, UnderLogicTheBufferRangeListSwitchesTheSlider)
{
    sync.Load(true, 400, 0, table);
    choosePreset("LARGE");
    EXPECT_FALSE(sync.slider->isVisible());
    EXPECT_FALSE(sync.delayCaption->isVisible());
    EXPECT_EQ(sync.presetLabel->caption(), "LARGE");
    EXPECT_EQ(sync.latencyPreset, LatencyPreset::kLarge);
    EXPECT_EQ(changes(), 1);
    EXPECT_EQ(lists.shown.back().items, juce::StringArray({"USER", "SMALL", "MEDIUM", "LARGE"}));
    EXPECT_EQ(lists.shown.back().ids, juce::Array<int>({400, 401, 402, 403}));

    // USER: the slider comes back showing what it showed, while the entry starts at 0.
    choosePreset("USER");
    EXPECT_TRUE(sync.slider->isVisible());
    EXPECT_EQ(sync.slider->value(), 70.0f);
    EXPECT_EQ(sync.userDelays[MIDI_Sync::kLogicEntry], 0);
    EXPECT_EQ(changes(), 2);

    // Dismissed: nothing changes and nothing is reported.
    press(*sync.presetLabel, 5, 5);
    sync.presetLabel->dispatchPendingMessages();
    auto answer = std::move(lists.shown.back().answer);
    answer(0);
    EXPECT_EQ(sync.latencyPreset, LatencyPreset::kUser);
    EXPECT_EQ(changes(), 2);
}

TEST_F(LatencyPart, AShortTableGrowsToTheEntryEdited)
{
    sync.Load(true, 400, 0, {5});
    choosePreset("USER");
    EXPECT_EQ(sync.userDelays, juce::Array<int>({5, 0, 0, 0, 0, 0, 0}));
    sync.slider->setValue(9.0f);
    sync.changeListenerCallback(sync.slider.get());
    EXPECT_EQ(sync.userDelays, juce::Array<int>({5, 0, 0, 0, 0, 0, 9}));
}
