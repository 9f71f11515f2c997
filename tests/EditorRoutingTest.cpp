// The main editor's event routing and panel switching: engine words drained into the
// editor, show / hide / restore sequences, the show routines' placement at every size, the
// title-bar tabs clicked as a user would, and panels opened and closed many times.
#include "support/EditorProbe.h"
#include "support/EditorRig.h"
#include "support/TempHome.h"
#include "support/WidgetEvents.h"
#include "support/Threaded.h"
#include "core/PluginEditor.h"
#include "core/PluginProcessor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "editor/MainComp.h"
#include "objects/DataMBHolderClass.h"
#include "widgets/QelGrid.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/kontrols.h"
#include "browsers/AlgSelClass.h"
#include "browsers/FxcSelClass.h"
#include "browsers/KmpSelClass.h"
#include "browsers/PatInSelClass.h"
#include "browsers/PatShSelClass.h"
#include "browsers/PatVlSelClass.h"
#include "browsers/PrgSelClass.h"
#include "browsers/SngSelClass.h"
#include "browsers/StpSelClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/VinfoPclass.h"
#include "library/WriteSnd.h"
#include "objects/RecTrn.h"
#include "widgets/QelBut.h"
#include "widgets/Vu_Meter.h"
#include "widgets/WheelCnt.h"

using R = juce::Rectangle<int>;

namespace
{
struct Routing : BareEditorRig
{
    EditorState& state() { return processor->editorState(); }
    // Empties both editor queues and says how many words were still in them.
    int wordsLeftQueued()
    {
        juce::Array<juce::uint32> midiWords;
        juce::Array<juce::uint64> words;
        // Taking a queue empties it, so one call both measures and clears; a nonzero sum after a
        // drain means words the drain did not consume, MIDI words and 64-bit event words counted
        // alike.
        engine().takeMidiEvents(midiWords);
        engine().takeEvents(words);
        return midiWords.size() + words.size();
    }
    // Tests call this first, so every check starts from an open editor with no about panel and
    // nothing left over from opening.
    MainComp& open()
    {
        openEditor(*processor);
        auto& m = main();
        // Hiding the about panel through SHOW_PANEL with show false leaves only the work panels
        // for shownPanels to report.
        if (EditorProbe::isAboutShown(m)) m.SHOW_PANEL(MainComp::kAboutPanel, false, 0, 0, 0);
        // Words queued while the editor opened are handled here, so later checks and
        // wordsLeftQueued see only what the test itself adds.
        m.drainQueues();
        return m;
    }

    // The work panels on screen, by name, in the hide-pass order.
    juce::StringArray shownPanels()
    {
        auto& m = main();
        juce::StringArray names;
        // A panel that was never built comes back null and counts as not shown, so the list holds
        // only panels that exist and are visible.
        const auto add = [&names](const juce::Component* c, const char* name)
        {
            if (c != nullptr && c->isVisible()) names.add(name);
        };
        add(m.getPanel<kontrols>(PanelId::Controls), "controls");
        // getMixer returns a reference, so the mixer is taken by address rather than looked up by
        // id.
        add(&m.getMixer(), "mixer");
        add(m.getPanel<AlgSelClass>(PanelId::Algorithm), "algorithm");
        add(m.getPanel<FxcSelClass>(PanelId::FxChain), "fxchain");
        add(m.getPanel<KmpSelClass>(PanelId::Keymap), "keymap");
        add(m.getPanel<PatInSelClass>(PanelId::Intonation), "intonation");
        add(m.getPanel<PatShSelClass>(PanelId::ShiftPattern), "shift");
        add(m.getPanel<PatVlSelClass>(PanelId::VelocityPattern), "velocity");
        add(m.getPanel<PrgSelClass>(PanelId::Program), "program");
        add(m.getPanel<StpSelClass>(PanelId::Setup), "setup");
        add(m.getPanel<SngSelClass>(PanelId::Song), "song");
        return names;
    }
    // Names join with commas in hide-pass order, e.g. the mixer and the program panel give
    // "mixer,program"; nothing shown gives "".
    juce::String shown() { return shownPanels().joinIntoString(","); }
};

int displayRow(int channel)
{
    // Tests use this row to address a channel's program number in event words; the mixer slot for
    // that channel then shows the value.
    return AutoParamTable::mixerRow(channel, 11);
}
} // namespace

// --- engine words ---------------------------------------------------------------

TEST_F(Routing, QueuedWordsReachTheEditor)
{
    struct Case
    {
        const char* what;
        std::function<void(Routing&)> arrange; // before the words are queued
        std::vector<MidiEventWord> midiWords;
        std::vector<EventWord> words;
        std::function<void(Routing&)> check;
    };
    // 69 * 128 + 5 = 8837; the wheel check below expects 69, so the low five is dropped on the way
    // to the pitch wheel.
    const int bend = 69 * 128 + 5; // a 14-bit bend whose upper seven bits are 69
    const std::vector<Case> cases = {
        {"identity reply",
         [](Routing& t) { t.engine().setInstrumentName("R5730"); },
         {makeMidiEventWord(MidiEventKind::Online, 0, 0, 0)},
         {},
         [](Routing& t) { EXPECT_EQ(EditorProbe::footer(t.main()).statusText, "R5730: ON-LINE"); }},
        {"identity request",
         {},
         {makeMidiEventWord(MidiEventKind::Offline, 0, 0, 0)},
         {},
         [](Routing& t) { EXPECT_EQ(EditorProbe::footer(t.main()).statusText, "OFF-LINE"); }},
        {"a loud note, then a softer one",
         {},
         {makeMidiEventWord(MidiEventKind::NoteOn, 2, 60, 90),
          makeMidiEventWord(MidiEventKind::NoteOn, 2, 61, 30)},
         {},
         [](Routing& t)
         {
             // Both notes are on channel 2: the meter holds the louder 90 rather than the later
             // 30, and the next strip stays at 0.
             EXPECT_EQ(t.main().getMixer().strips[2]->meter->level(), 90);
             EXPECT_EQ(t.main().getMixer().strips[3]->meter->level(), 0);
         }},
        {"a note while the mixer is hidden",
         [](Routing& t) { t.main().SHOW_PANEL(111, true, 0, 0, 0); },
         {makeMidiEventWord(MidiEventKind::NoteOn, 2, 60, 90)},
         {},
         [](Routing& t) { EXPECT_EQ(t.main().getMixer().strips[2]->meter->level(), 0); }},
        {"modulation and bend on the keyboard channel",
         [](Routing& t) { t.engine().setKeyboardChannel(3); },
         {makeMidiEventWord(MidiEventKind::Controller, 2, 1, 100),
          makeMidiEventWord(MidiEventKind::PitchBend, 2, 0, bend)},
         {},
         [](Routing& t)
         {
             // The words carry channel 2 and the keyboard channel is 3, yet the wheels move: the
             // keyboard channel counts one above the word's channel, as the mixer test below also
             // shows (6 gives 7, 9 gives 10).
             EXPECT_EQ(EditorProbe::keyboard(t.main()).modWheel->position(), 100.0f);
             EXPECT_EQ(EditorProbe::keyboard(t.main()).pitchWheel->position(), 69.0f);
         }},
        {"another channel, another controller",
         [](Routing& t) { t.engine().setKeyboardChannel(3); },
         {makeMidiEventWord(MidiEventKind::Controller, 0, 1, 100),
          makeMidiEventWord(MidiEventKind::Controller, 2, 7, 100),
          makeMidiEventWord(MidiEventKind::PitchBend, 5, 0, bend)},
         {},
         [](Routing& t)
         {
             // Controller 1 on channel 0 is not the keyboard's, controller 7 on its channel is not
             // modulation, and the bend is on channel 5, so neither wheel moves from its resting
             // value.
             EXPECT_EQ(EditorProbe::keyboard(t.main()).modWheel->position(), 0.0f);
             EXPECT_EQ(EditorProbe::keyboard(t.main()).pitchWheel->position(), 64.0f);
         }},
        {"a program row",
         {},
         {},
         {makeEventWord(EventCommand::ValueChange, displayRow(4), 0, 0, 7)},
         [](Routing& t)
         {
             auto& e = t.engine();
             juce::ignoreUnused(e);
             // Value 7 on channel 4's program row sets slot 4's number text to what
             // programNumberText gives for 7.
             EXPECT_EQ(t.main().getMixer().header->slots[4]->numberText, ChMixerComp::programNumberText(7));
         }},
        {"a program row under another command",
         {},
         {},
         {makeEventWord(EventCommand::Choose, displayRow(4), 0, 0, 7)},
         [](Routing& t)
         {
             auto& e = t.engine();
             // Under Choose the slot must match whatever the table holds for the row, which need
             // not be the word's 7.
             EXPECT_EQ(t.main().getMixer().header->slots[4]->numberText,
                       ChMixerComp::programNumberText(e.autoParams().getValue(displayRow(4))));
         }},
        {"the playing-mode row arms the check",
         {},
         {},
         {makeEventWord(EventCommand::ValueChange, MainComp::kPlayingModeRow, 0, 0, 2)},
         [](Routing& t) { EXPECT_EQ(EditorProbe::pendingRow(t.main()), MainComp::kPlayingModeRow); }},
        {"a row beyond the table",
         {},
         {},
         {makeEventWord(EventCommand::ValueChange, 0xFFFF, 0, 0, -10)},
         [](Routing& t) { EXPECT_EQ(EditorProbe::pendingRow(t.main()), 0); }},
        {"an arrangement applied in multi mode",
         [](Routing& t) { t.engine().autoParams().setValue(MainComp::kPlayingModeRow, 2); },
         {makeMidiEventWord(MidiEventKind::ArrangementApplied, 0, 0, 0)},
         {},
         [](Routing& t)
         {
             // The playing-mode row is 2 before the word arrives, so the applied arrangement
             // lights the multi tab and clears the program tab.
             auto& bar = EditorProbe::appBar(t.main());
             EXPECT_FALSE(bar.tabs[bar.programTab]->on());
             EXPECT_TRUE(bar.tabs[bar.multiTab]->on());
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh editor and processor, so a case's arrangement (a hidden mixer, a
        // keyboard channel, a table value) cannot leak into the next; the editor goes before the
        // processor it refers to is replaced.
        editor.reset();
        // Messages the old editor posted are handled before the new processor exists.
        ASSERT_TRUE(waitForPostedMessages());
        processor = std::make_unique<TrelonAudioProcessor>();
        open();
        // Arranging after open lets a case act on the live editor, e.g. hiding the mixer with
        // SHOW_PANEL(111) before its note arrives.
        if (c.arrange) c.arrange(*this);
        for (auto w : c.midiWords)
            engine().queueMidiEvent(w);
        for (auto w : c.words)
            engine().queueEvent(w);
        // One drain handles all the case's words together, so order within a queue matters, as in
        // the loud-then-soft notes.
        main().drainQueues();
        c.check(*this);
        // Even words with no visible effect, such as a note for a hidden mixer or a row of 0xFFFF,
        // must still be taken off the queues.
        EXPECT_EQ(wordsLeftQueued(), 0);
    }
}

TEST_F(Routing, BacklogQueuedWithoutAnEditorIsHandledByTheFirstDrain)
{
    engine().queueMidiEvent(makeMidiEventWord(MidiEventKind::NoteOn, 5, 60, 77));
    engine().queueEvent(makeEventWord(EventCommand::ValueChange, displayRow(6), 0, 0, 9));
    // openEditor is called directly rather than open(), so no drain is forced: the editor's own
    // first drain must find the backlog.
    openEditor(*processor);
    auto& m = main();
    const auto expected = ChMixerComp::programNumberText(9);
    // The backlog is handled after opening returns, hence the wait; value 9 on channel 6's row
    // must reach slot 6.
    EXPECT_TRUE(waitFor([&] { return m.getMixer().header->slots[6]->numberText == expected; }));
    EXPECT_EQ(wordsLeftQueued(), 0);
}

TEST_F(Routing, PlayingModeChangeSwitchesToTheMixerOnlyWhenItDiffers)
{
    auto& m = open();
    // The controls panel is shown first so that a switch to the mixer can be told apart from
    // staying put.
    m.SHOW_PANEL(MainComp::kControlsPanel, true, 0, 0, 0);
    ASSERT_EQ(EditorProbe::editorPlayingMode(m), 1); // a fresh processor starts in the PROGRAM mode
    for (const int mode : {1, 2})
    {
        SCOPED_TRACE(mode);
        // Shown again each pass, since mode 2's pass ends on the mixer and mode 1's check needs
        // the controls up to prove nothing switched.
        m.SHOW_PANEL(MainComp::kControlsPanel, true, 0, 0, 0);
        // The table holds the new mode before the word is sent, so the editor's check compares its
        // own mode with the table's.
        engine().autoParams().setValue(MainComp::kPlayingModeRow, mode);
        engine().Update_GUI_64_as(MainComp::kPlayingModeRow, mode, 0);
        ASSERT_TRUE(waitForPostedMessages()); // the word is handled: the mode check is due
        // pendingRow back at 0 means the armed mode check has run.
        EXPECT_TRUE(waitFor([&] { return EditorProbe::pendingRow(m) == 0; }));
        // Mode 1 equals the editor's mode, so the controls stay; mode 2 differs, so the editor
        // switches to the mixer.
        EXPECT_EQ(shown(), mode == 1 ? "controls" : "mixer");
    }
}

// The host sets the playing mode with the editor open: the lit tab follows, the editor
// switches to the mixer, and nothing goes back to the host or on to the instrument.
using ModeTabs = EditorRig;

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(ModeTabs);
TEST_F(ModeTabs, FollowThePlayingModeTheHostSets)
{
    auto& m = main();
    auto& bar = EditorProbe::appBar(m);
    const int row = MainComp::kPlayingModeRow;
    // Controls are up first, so the switch to the mixer each round is observable.
    m.SHOW_PANEL(MainComp::kControlsPanel, true, 0, 0, 0);
    // A fresh instrument table starts in mode 1 with the program tab lit, the baseline each round
    // changes from.
    ASSERT_EQ(table().getValue(row), 1);
    ASSERT_TRUE(bar.tabs[bar.programTab]->on());
    settle(); // the editor's identity request is out of the way
    midi.devices.clearSent(kOut);
    // The order 2, 1, 2 makes every step a change from the mode before, so each round must switch
    // and relight.
    for (const int mode : {2, 1, 2})
    {
        SCOPED_TRACE(mode);
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
        p->setParameter(row, p->normalisedValue(row, mode));
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
        // The host's own edit leaves for the instrument; what follows is the editor's.
        EXPECT_EQ(sent(7), xpn(0, {12, 0, 0, 0, 11}, mode));
        // Clearing the output and the host's change record leaves the later checks seeing only
        // what the editor does after the host's edit.
        midi.devices.clearSent(kOut);
        host.takeChanges();

        // The emulator answers on its own thread, so the test waits until the mixer is shown and
        // the mode check has run.
        ASSERT_TRUE(waitFor([&] { return m.isShown(PanelId::Mixer) && EditorProbe::pendingRow(m) == 0; }));
        EXPECT_EQ(bar.tabs[bar.programTab]->on(), mode == 1);
        EXPECT_EQ(bar.tabs[bar.multiTab]->on(), mode == 2);
        EXPECT_EQ(EditorProbe::editorPlayingMode(m), mode);
        settle();
        // After settling, the editor's following of the mode has sent nothing to the instrument
        // and reported nothing to the host.
        EXPECT_TRUE(sent(0).empty());
        EXPECT_TRUE(host.takeChanges().empty());
        EXPECT_EQ(table().getValue(row), mode);
        // Back to the controls so the next round's switch to the mixer is visible.
        m.SHOW_PANEL(MainComp::kControlsPanel, true, 0, 0, 0);
    }
}

// --- switching ------------------------------------------------------------------

TEST_F(Routing, ShowHideAndRestoreSequences)
{
    struct Step
    {
        const char* what;
        std::function<void(MainComp&)> act;
        const char* shownAfter;
        // code and previous are the expected panelCode and previousPanelCode after the step.
        int code, previous;
    };
    // From the steps, the codes are 111 controls, 113 mixer, 117 FX chain, 118 keymap, 119
    // intonation, 122 program, 123 setup, 124 song; selector calls pass code 0 with a type (133
    // keymap, 112 song, 103 intonation, 3 FX chain, 114 setup), and type 55 names no selector.
    const std::vector<Step> steps = {
        {"controls tab", [](MainComp& m) { m.SHOW_PANEL(111, true, 0, 0, 0); }, "controls", 111, 113},
        {"keymap selector", [](MainComp& m) { m.SHOW_PANEL(0, true, 133, 2, 5); }, "keymap", 118, 111},
        // A relayout shows nothing new: the codes stay, so the hide below still finds the controls.
        {"resize", [](MainComp& m) { m.getParentComponent()->setSize(1200, 800); }, "keymap", 118, 111},
        {"keyboard toggled", [](MainComp& m) { m.SHOW_PANEL(105, true, 0, 0, 0); }, "keymap", 118, 111},
        {"keymap hidden", [](MainComp& m) { m.show_KMPSEL(false, 0, 0); }, "controls", 111, 118},
        {"mixer tab", [](MainComp& m) { m.SHOW_PANEL(113, true, 0, 0, 0); }, "mixer", 113, 111},
        {"same panel again", [](MainComp& m) { m.SHOW_PANEL(113, true, 0, 0, 0); }, "mixer", 113, 113},
        {"song selector", [](MainComp& m) { m.SHOW_PANEL(0, true, 112, 0, 3); }, "song", 124, 113},
        // Hiding the selector in the hide pass brings back the mixer, which stays behind.
        {"song to intonation", [](MainComp& m) { m.SHOW_PANEL(0, true, 103, 0, 3); }, "mixer,intonation", 119,
         113},
        // Hiding the intonation selector brings the mixer back after the pass has hidden it.
        {"FX chain slot", [](MainComp& m) { m.SHOW_PANEL(0, true, 3, 4, 7); }, "mixer,fxchain", 117, 113},
        {"FX chain closed", [](MainComp& m) { m.show_FXCSEL(false, 0, 0, 0); }, "mixer", 113, 117},
        {"restore of a panel never built", [](MainComp& m) { m.RESTORE_PANEL(122); }, "mixer", 113, 117},
        {"restore of no panel", [](MainComp& m) { m.RESTORE_PANEL(0); }, "mixer", 113, 117},
        {"program panel in program mode", [](MainComp& m) { m.SHOW_PANEL(122, true, 11, 2, 5); },
         "mixer,program", 122, 113},
        // The program panel's hide brings the whole mixer back; the setup selector hides it again.
        {"multi: setup selector", [](MainComp& m) { m.SHOW_PANEL(123, true, 114, 0, 1); }, "setup", 113, 122},
        {"a type naming no selector only hides", [](MainComp& m) { m.SHOW_PANEL(0, true, 55, 0, 0); }, "",
         113, 122},
        {"setup restored", [](MainComp& m) { m.RESTORE_PANEL(123); }, "setup", 123, 113},
    };
    auto& m = open();
    // A freshly opened editor shows the mixer alone; every step below builds on the one before.
    ASSERT_EQ(shown(), "mixer");
    for (const auto& step : steps)
    {
        step.act(m);
        EXPECT_EQ(shown(), step.shownAfter) << step.what;
        EXPECT_EQ(state().panelCode, step.code) << step.what;
        EXPECT_EQ(state().previousPanelCode, step.previous) << step.what;
        // Whenever the state says the keyboard is up, it must be visible and kept on top so panels
        // shown after it do not cover it.
        if (state().keyboardShown)
        {
            EXPECT_TRUE(EditorProbe::keyboard(m).isVisible()) << step.what;
            EXPECT_TRUE(EditorProbe::keyboard(m).isAlwaysOnTop()) << step.what;
        }
    }
}

TEST_F(Routing, FxChainCloseWordStopsTheSelectorsQueue)
{
    auto& m = open();
    // The FX chain selector opens on the first aux slot with channel 4 and value 7.
    m.SHOW_PANEL(0, true, FxcSelClass::kAux1Slot, 4, 7);
    ASSERT_NE(m.getPanel<FxcSelClass>(PanelId::FxChain), nullptr);
    // A SafePointer lets the test see when the selector is deleted without touching freed memory.
    juce::Component::SafePointer<FxcSelClass> selector(m.getPanel<FxcSelClass>(PanelId::FxChain));
    auto& grid = *selector->grid();
    ASSERT_TRUE(grid.items().contains(9) && grid.items().contains(11));
    // One message brings the selector's queue: chain 9 set, the close, then chain 11 set.
    grid.SelectItem(9, false);
    // Handling the grid's message queues the IndexSet word for chain 9 in the selector.
    grid.dispatchPendingMessages();
    ASSERT_EQ(selector->events().getLast(), makeEventWord(EventCommand::IndexSet, 3, 3, 4, 9));
    // The close button queues its word after chain 9's, and before chain 11's below.
    selector->Action_Button(selector->commandButtons()[FxcSelClass::kCloseIndex], 0);
    // Would make the mixer the panel shown before: it must not be read after the close.
    grid.SelectItem(11, false);
    grid.dispatchPendingMessages();
    // The queue now holds three words in order: set 9, close, set 11.
    ASSERT_EQ(selector->events().size(), 3);
    // One dispatch lets the editor handle the whole queue; it must stop at the close word.
    selector->dispatchPendingMessages();
    EXPECT_EQ(m.getPanel<FxcSelClass>(PanelId::FxChain), nullptr);
    EXPECT_FALSE(m.isShown(PanelId::FxChain));
    // The selector outlives the message it is handling; deletion comes later.
    ASSERT_NE(selector.getComponent(), nullptr) << "deleted inside its own message";
    // Chain 9 stands: the set of 11 after the close was not applied.
    EXPECT_EQ(selector->chain(), 9);
    EXPECT_TRUE(waitFor([&] { return selector.getComponent() == nullptr; }));
    EXPECT_EQ(shown(), "mixer");
}

TEST_F(Routing, ChildrenOfHiddenSelectorsKeepTheirWords)
{
    auto& m = open();
    // A hide before any show builds the keymap selector and parks it.
    m.show_KMPSEL(false, 0, 0); // built and parked
    auto& keymaps = *m.getPanel<KmpSelClass>(PanelId::Keymap);
    keymaps.Action_Button(keymaps.okButton(), 0); // queues its word and tells the editor
    keymaps.dispatchPendingMessages();
    // While hidden, the selector keeps its word in its own queue.
    EXPECT_EQ(keymaps.events().size(), 1);
    // Once shown, the next change message lets the editor take the word kept while hidden,
    // emptying the queue.
    m.SHOW_PANEL(0, true, selectorTypeOf(PanelId::Keymap), 0, 1);
    keymaps.sendChangeMessage();
    keymaps.dispatchPendingMessages();
    EXPECT_TRUE(keymaps.events().isEmpty());
}

TEST_F(Routing, MixerWordsMoveTheKeyboardChannelAndOpenTheProgramPanel)
{
    auto& m = open();
    m.getMixer().eventQueue.add(
        makeEventWord(EventCommand::SelectorRequest, 0, FxcSelClass::kAux2Slot, 6, 0));
    m.getMixer().sendChangeMessage();
    m.getMixer().dispatchPendingMessages();
    EXPECT_EQ(engine().keyboardChannel(), 7);
    EXPECT_EQ(shown(), "mixer"); // FX slot requests are ignored
    m.getMixer().eventQueue.add(
        makeEventWord(EventCommand::SelectorRequest, 0, selectorTypeOf(PanelId::Program), 9, 0));
    m.getMixer().sendChangeMessage();
    m.getMixer().dispatchPendingMessages();
    EXPECT_EQ(engine().keyboardChannel(), 10);
    // Both words are consumed by the editor.
    EXPECT_TRUE(m.getMixer().eventQueue.isEmpty());
    EXPECT_EQ(shown(), "mixer,program");
    EXPECT_EQ(m.getPanel<PrgSelClass>(PanelId::Program)->channel(), 9);
    // The browser's selection comes back as a preview, and the panel shows that program.
    EXPECT_TRUE(waitFor([&] { return m.getPanel<PrgSelClass>(PanelId::Program)->programId() >= 1; }));
}

// --- show routines ---------------------------------------------------------------

TEST_F(Routing, ShowRoutinesPlacePanelsForEverySize)
{
    struct Routine
    {
        const char* what;
        std::function<void(MainComp&)> show;
        std::function<juce::Component*(MainComp&)> panel;
        std::function<R(int w, int h)> expected;
    };
    // Work panels keep 16 px each side, top at 64, down to the bottom: at 1028 x 730 that is (16,
    // 64, 996, 666).
    const auto work = [](int w, int h) { return R(16, 64, w - 32, h - 64); };
    // Selectors start lower, at 126: at 1028 x 730 that is (16, 126, 996, 604).
    const auto selector = [](int w, int h) { return R(16, 126, w - 32, h - 126); };
    // Most routines use these two formulas; the mixer over the program panel is cut to 62 high so
    // 64 + 62 meets the selector's top at 126, the FX chain leaves 20 px at the bottom, the write
    // dialog is 768 high from 0 at any height, and the receive panel spans the full width from 64
    // with height h.
    const std::vector<Routine> routines = {
        {"mixer", [](MainComp& m) { m.SHOW_PANEL(113, true, 0, 0, 0); },
         [](MainComp& m) { return &m.getMixer(); }, work},
        {"controls", [](MainComp& m) { m.SHOW_PANEL(111, true, 0, 0, 0); },
         [](MainComp& m) { return m.getPanel<kontrols>(PanelId::Controls); }, work},
        {"setup", [](MainComp& m) { m.SHOW_PANEL(123, true, 114, 0, 1); },
         [](MainComp& m) { return m.getPanel<StpSelClass>(PanelId::Setup); }, work},
        {"program", [](MainComp& m) { m.SHOW_PANEL(122, true, 11, 1, 2); },
         [](MainComp& m) { return m.getPanel<PrgSelClass>(PanelId::Program); }, selector},
        {"mixer strip above the program panel", [](MainComp& m) { m.SHOW_PANEL(122, true, 11, 1, 2); },
         [](MainComp& m) { return &m.getMixer(); }, [](int w, int) { return R(16, 64, w - 32, 62); }},
        {"FX chain", [](MainComp& m) { m.SHOW_PANEL(0, true, 0, 1, 2); },
         [](MainComp& m) { return m.getPanel<FxcSelClass>(PanelId::FxChain); },
         [](int w, int h) { return R(16, 64, w - 32, h - 84); }},
        {"algorithm", [](MainComp& m) { m.SHOW_PANEL(0, true, 787, 1, 2); },
         [](MainComp& m) { return m.getPanel<AlgSelClass>(PanelId::Algorithm); }, selector},
        {"keymap", [](MainComp& m) { m.SHOW_PANEL(0, true, 133, 1, 2); },
         [](MainComp& m) { return m.getPanel<KmpSelClass>(PanelId::Keymap); }, selector},
        {"intonation", [](MainComp& m) { m.SHOW_PANEL(0, true, 103, 1, 2); },
         [](MainComp& m) { return m.getPanel<PatInSelClass>(PanelId::Intonation); }, selector},
        {"shift pattern", [](MainComp& m) { m.SHOW_PANEL(0, true, 163, 1, 2); },
         [](MainComp& m) { return m.getPanel<PatShSelClass>(PanelId::ShiftPattern); }, selector},
        {"velocity pattern", [](MainComp& m) { m.SHOW_PANEL(0, true, 164, 1, 2); },
         [](MainComp& m) { return m.getPanel<PatVlSelClass>(PanelId::VelocityPattern); }, selector},
        {"song", [](MainComp& m) { m.SHOW_PANEL(0, true, 112, 1, 2); },
         [](MainComp& m) { return m.getPanel<SngSelClass>(PanelId::Song); }, selector},
        {"parameter table", [](MainComp& m) { m.show_VinfoP(true, 3); },
         [](MainComp& m) { return EditorProbe::parameterTable(m); }, work},
        {"write dialog", [](MainComp& m) { m.show_WRITE(true, 11, 2, 0, 20); },
         [](MainComp& m) { return EditorProbe::writeDialog(m); },
         [](int w, int) { return R(16, 0, w - 32, 768); }},
        {"receive panel", [](MainComp& m) { m.show_RECEIVE_TRANSMIT(true, 2012); },
         [](MainComp& m) { return (juce::Component*)EditorProbe::receivePanel(m); },
         [](int w, int h) { return R(0, 64, w, h); }},
    };
    // The small 452 x 150 leaves a selector only 24 high (150 - 126) and 420 wide, so placement is
    // tested where panels barely fit.
    const std::vector<std::pair<int, int>> sizes = {{1028, 730}, {452, 150}, {1233, 1092}, {800, 600}};
    auto& m = open();
    for (const auto& [w, h] : sizes)
        for (const auto& r : routines)
        {
            SCOPED_TRACE(juce::String(r.what) + " at " + juce::String(w) + " x " + juce::String(h));
            // The size is set before each routine, so every show lays out for the current size.
            editor->setSize(w, h);
            // Hiding the receive panel first keeps the previous routine's receive panel from
            // staying up into this one.
            m.show_RECEIVE_TRANSMIT(false, 0);
            r.show(m);
            auto* panel = r.panel(m);
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(panel->getBounds(), r.expected(w, h));
            // Every panel is a child of the main component, not a window of its own.
            EXPECT_EQ(panel->getParentComponent(), &m);
        }
}

TEST_F(Routing, SelectorsAreRepopulatedOnEveryShowAndParkedWhenHidden)
{
    auto& m = open();
    // The song selector opens on channel 3 with value 17.
    m.SHOW_PANEL(0, true, selectorTypeOf(PanelId::Song), 3, 17);
    auto& song = *m.getPanel<SngSelClass>(PanelId::Song);
    EXPECT_EQ(song.selectorType(), selectorTypeOf(PanelId::Song));
    EXPECT_EQ(song.grid()->channel(), 3);
    // Kept to prove the next show builds a new grid.
    const auto* firstGrid = song.grid();
    // Choosing a bank inside the selector changes its bank mode and parameter, which the next show
    // must reset.
    song.Action_Button(song.categoryButtons()[5], 5); // a bank chosen inside the selector
    ASSERT_EQ(song.bankMode(), DataMBHolderClass::kListBank);
    ASSERT_EQ(song.bankParam(), 5);
    // Showing the mixer hides the song selector.
    m.SHOW_PANEL(113, true, 0, 0, 0);
    EXPECT_FALSE(song.isVisible());
    // A parked selector sits off-screen to the left at width 50, and savedBounds keeps where it
    // was shown.
    EXPECT_LT(song.getRight(), 0);
    EXPECT_EQ(song.getWidth(), 50);
    EXPECT_EQ(song.savedBounds, R(16, 126, 996, 604));
    // Reshowing on channel 2 resets the bank to kListPresent with parameter 0 and points the new
    // grid at channel 2.
    m.SHOW_PANEL(0, true, selectorTypeOf(PanelId::Song), 2, 20);
    EXPECT_EQ(song.bankMode(), DataMBHolderClass::kListPresent);
    EXPECT_EQ(song.bankParam(), 0);
    EXPECT_EQ(song.grid()->channel(), 2);
    EXPECT_NE(song.grid(), firstGrid) << "a fresh grid on every show";
    EXPECT_EQ(m.getPanel<SngSelClass>(PanelId::Song), &song) << "built once";

    // A hide before any show builds the panel and parks it.
    m.show_STPSEL(false, 0);
    ASSERT_NE(m.getPanel<StpSelClass>(PanelId::Setup), nullptr);
    EXPECT_FALSE(m.getPanel<StpSelClass>(PanelId::Setup)->isVisible());
    m.show_VinfoP(false, 0);
    ASSERT_NE(EditorProbe::parameterTable(m), nullptr);
    EXPECT_FALSE(EditorProbe::parameterTable(m)->isVisible());
    // A hide of the FX chain selector that does not exist restores nothing.
    const auto codes = std::make_pair(state().panelCode, state().previousPanelCode);
    m.show_FXCSEL(false, 0, 0, 0);
    EXPECT_EQ(std::make_pair(state().panelCode, state().previousPanelCode), codes);
}

TEST_F(Routing, ClosingReturnsToThePreviousPanel)
{
    struct Case
    {
        const char* what;
        int type;
        std::function<void(MainComp&)> hide;
    };
    const std::vector<Case> cases = {
        {"algorithm", 787, [](MainComp& m) { m.show_ALGSEL(false, 0, 0); }},
        {"keymap", 133, [](MainComp& m) { m.show_KMPSEL(false, 0, 0); }},
        {"intonation", 103, [](MainComp& m) { m.show_PATINSEL(false, 0, 0); }},
        {"shift pattern", 163, [](MainComp& m) { m.show_PATSHSEL(false, 0, 0); }},
        {"velocity pattern", 164, [](MainComp& m) { m.show_PATVLSEL(false, 0, 0); }},
        {"song", 112, [](MainComp& m) { m.show_SNGSEL(false, 0, 0); }},
        {"FX chain", 6, [](MainComp& m) { m.show_FXCSEL(false, 0, 0, 0); }},
    };
    auto& m = open();
    for (const auto& c : cases)
        for (const int before : {111, 113})
        {
            SCOPED_TRACE(juce::String(c.what) + " over " + juce::String(before));
            m.SHOW_PANEL(before, true, 0, 0, 0);
            m.SHOW_PANEL(0, true, c.type, 0, 1);
            // A relayout while the selector is up must not lose where to return.
            editor->setSize(1100, 700); // relayout while the selector is shown
            c.hide(m);
            EXPECT_EQ(shown(), before == 111 ? "controls" : "mixer");
            // After the hide, the panel code is back to the one shown before the selector.
            EXPECT_EQ(state().panelCode, before);
            // Restored so each case starts at the same size.
            editor->setSize(1028, 730);
        }
}

TEST_F(Routing, OpeningAndClosingEachRoutineManyTimesLeavesNothingBehind)
{
    auto& m = open();
    // The child count after opening; every panel built by the loop must be either kept or removed
    // by the end.
    const int children = m.getNumChildComponents();
    for (int round = 0; round < 100; ++round)
    {
        m.SHOW_PANEL(111, true, 0, 0, 0);
        // Every selector type is opened in turn, each hiding the one before.
        for (const int type : {0, 3, 6, 11, 103, 112, 114, 133, 163, 164, 787})
            m.SHOW_PANEL(0, true, type, round % 16, 1 + round);
        m.SHOW_PANEL(113, true, 0, 0, 0);
        m.show_VinfoP(true, round % 16);
        m.show_VinfoP(false, 0);
        m.show_WRITE(true, 11, 0, 0, 20);
        m.show_WRITE(false, 11, 0, 4096, 0);
        m.show_RECEIVE_TRANSMIT(true, 2012);
        m.show_RECEIVE_TRANSMIT(false, 0);
        m.show_Lib(true);
        m.show_Lib(true); // to the front, not a second window
        m.show_Lib(false);
        m.SHOW_PANEL(102, true, 0, 0, 0);
        m.SHOW_PANEL(102, false, 0, 0, 0);
        // Posted messages are handled each round, so deletions deferred from a round happen before
        // the next.
        ASSERT_TRUE(waitForPostedMessages());
    }
    ASSERT_TRUE(waitForPostedMessages());
    // After the last round ends on the mixer, only the mixer is shown.
    EXPECT_EQ(shown(), "mixer");
    EXPECT_EQ(m.getPanel<FxcSelClass>(PanelId::FxChain), nullptr);
    EXPECT_EQ(EditorProbe::writeDialog(m), nullptr);
    EXPECT_EQ(EditorProbe::libraryWindow(m), nullptr);
    // Built once and kept: the controls panel, six library selectors, the setup selector, the
    // program panel and the parameter table.
    EXPECT_EQ(m.getNumChildComponents(), children + 10);
}

// --- the title bar, clicked ------------------------------------------------------------

TEST_F(Routing, TitleBarTabsSwitchPanelsAndThePlayingMode)
{
    auto& m = open();
    auto& bar = EditorProbe::appBar(m);
    struct Case
    {
        int tab;
        const char* shownAfter;
        int playingMode;
        bool keyboard;
    };
    const std::vector<Case> cases = {
        {AppBar::kControls, "controls", 1, false},    {AppBar::kMixer, "mixer", 1, false},
        {AppBar::kMulti, "setup", 2, false},          {AppBar::kKeys, "setup", 2, true},
        {AppBar::kProgram, "mixer,program", 1, true}, {AppBar::kKeys, "mixer,program", 1, false},
        {AppBar::kMixer, "mixer", 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tab);
        // Each tab is pressed as a user would, and cases build on the panel left by the one
        // before.
        pressTab(c.tab);
        EXPECT_EQ(shown(), c.shownAfter);
        EXPECT_EQ(processor->getPlayingMode(), c.playingMode);
        EXPECT_EQ(EditorProbe::keyboard(m).isVisible(), c.keyboard);
        // The lit tab follows the playing mode: program for 1, multi for 2.
        EXPECT_EQ(bar.tabs[bar.programTab]->on(), c.playingMode == 1);
        EXPECT_EQ(bar.tabs[bar.multiTab]->on(), c.playingMode == 2);
    }
    pressTab(AppBar::kAbout);
    EXPECT_TRUE(EditorProbe::isAboutShown(m));
    ASSERT_NE(EditorProbe::aboutPanel(m), nullptr);
    press(*EditorProbe::aboutPanel(m), 300, 300); // it covers the editor: a click on it closes it
    // The click's message must be handled before the about panel is gone.
    EditorProbe::aboutPanel(m)->dispatchPendingMessages();
    EXPECT_FALSE(EditorProbe::isAboutShown(m));

    // Saves an image of the editor after the tab presses.
    EXPECT_TRUE(Screenshot::save(*editor, "editor-tabs.png"));
}
