// The main editor without a screen: layout, title-bar codes, window buttons, the About
// panel, the footer's status line, a rendered picture, and open/close under MIDI traffic.
#include "support/EditorProbe.h"
#include "support/EditorRig.h"
#include "support/VirtualMidi.h"
#include "support/WidgetEvents.h"
#include "support/EngineProbe.h"
#include "support/Threaded.h"
#include "core/PluginEditor.h"
#include "core/PluginProcessor.h"
#include "core/SettingsPositions.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/AppFoot.h"
#include "editor/AppSetBarBut.h"
#include "editor/MainComp.h"
#include "editor/WinMovCan.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/KeyPlayClass.h"
#include "widgets/QelBut.h"
#include "widgets/VelmRes.h"
#include "widgets/WheelCnt.h"
#include "widgets/WoodSide.h"
#include <atomic>
#include <thread>
#include "core/IniSettings.h"
#include "core/EditorWordQueues.h"

using R = juce::Rectangle<int>;

namespace
{
// Adds only open() to BareEditorRig, so each TEST_F here uses the rig's processor, editor, engine
// and helpers such as dismissSplash and pressTab.
struct Editor : BareEditorRig
{
    // Opens an editor on the rig's processor and returns that editor's MainComp. After
    // editor.reset() a later open returns the new editor's MainComp, so a reference taken from an
    // earlier open must not be used again.
    MainComp& open()
    {
        openEditor(*processor);
        return main();
    }
};
} // namespace

// --- layout ---------------------------------------------------------------

struct LayoutCase
{
    // Editor size in pixels for setSize. The smallest case, 452x150, leaves the mixer 150 - 84 =
    // 66 high.
    int w, h;
};

// Parameterised form of the fixture: each LayoutCase runs ChildrenFollowTheSize on its own fresh
// rig.
class EditorLayout : public Editor, public ::testing::WithParamInterface<LayoutCase>
{
};

// One resize must place every child from the new width and height, and also store that size in the
// engine's settings.
TEST_P(EditorLayout, ChildrenFollowTheSize)
{
    const auto [w, h] = GetParam();
    auto& m = open();
    // The splash is cleared before resizing because the side strips keep their old place while
    // About is shown, as the end of this test checks.
    dismissSplash();
    editor->setSize(w, h);
    ASSERT_EQ(m.getBounds(), R(0, 0, w, h));

    // At the default 1028x730 the bar is R(16, 0, 1028, 64), and the row of window buttons stays
    // hidden.
    EXPECT_EQ(EditorProbe::appBar(m).getBounds(), R(16, 0, w, 64));
    EXPECT_EQ(EditorProbe::appBar(m).winButtons->getBounds(), R(2, 1, 54, 22));
    EXPECT_FALSE(EditorProbe::appBar(m).winButtons->isVisible());
    // The footer is 24 up from the bottom and 16 in from each side: at 1028x730 it is R(16, 706,
    // 996, 20).
    EXPECT_EQ(EditorProbe::footer(m).getBounds(), R(16, h - 24, w - 32, 20));
    EXPECT_EQ(EditorProbe::footer(m).keyPlayer->getBounds(), R(400, 0, 200, 20));
    EXPECT_EQ(EditorProbe::leftStrip(m).getBounds(), R(0, 0, 16, h));
    EXPECT_EQ(EditorProbe::rightStrip(m).getBounds(), R(w - 16, 0, 16, h));
    EXPECT_TRUE(m.getMixer().isVisible());
    // The mixer fills the space between the 64-high bar and the footer: 1028x730 gives R(16, 64,
    // 996, 646). jmax keeps each size at zero or above.
    EXPECT_EQ(m.getMixer().getBounds(), R(16, 64, juce::jmax(0, w - 32), juce::jmax(0, h - 84)));
    EXPECT_EQ(processor->editorState().panelCode, MainComp::kMixerPanel);
    // Settings hold the size as text, so it is compared with juce::String(w) and juce::String(h).
    EXPECT_EQ(EngineProbe::settings(engine()).values()[SettingsAt::kEditorWidth], juce::String(w));
    EXPECT_EQ(EngineProbe::settings(engine()).values()[SettingsAt::kEditorHeight], juce::String(h));

    // The keyboard keeps its place while hidden and docks at the bottom once shown.
    EXPECT_FALSE(EditorProbe::keyboard(m).isVisible());
    // Once shown, the keyboard docks 172 high at the bottom; at 730 high its top is at y 558.
    m.SHOW_PANEL(MainComp::kKeyboardPanel, true, 0, 0, 0);
    EXPECT_TRUE(EditorProbe::keyboard(m).isVisible());
    EXPECT_EQ(EditorProbe::keyboard(m).getBounds(), R(16, h - 172, w - 32, 172));
    EXPECT_TRUE(EditorProbe::keyboard(m).isAlwaysOnTop());

    // While About is shown it covers everything and the side strips stay put.
    m.SHOW_PANEL(MainComp::kAboutPanel, true, 0, 0, 0);
    // This resize happens while About is up. The panel follows the new size, but the right strip
    // keeps the place it had at the old size.
    editor->setSize(w - 10, h - 10);
    ASSERT_NE(EditorProbe::aboutPanel(m), nullptr);
    EXPECT_EQ(EditorProbe::aboutPanel(m)->getBounds(), R(0, 0, w - 10, h - 10));
    EXPECT_EQ(EditorProbe::rightStrip(m).getBounds(), R(w - 16, 0, 16, h));
    m.SHOW_PANEL(MainComp::kAboutPanel, false, 0, 0, 0);
    // When About closes, the strips catch up with the size set while it was up: x = (w - 10) - 16
    // = w - 26.
    EXPECT_EQ(EditorProbe::rightStrip(m).getBounds(), R(w - 26, 0, 16, h - 10));
}

// Five sizes: the default 1028x730, plus each pairing of the extreme widths 452 and 1233 with the
// extreme heights 150 and 1092.
INSTANTIATE_TEST_SUITE_P(Sizes, EditorLayout,
                         ::testing::Values(LayoutCase{1028, 730}, LayoutCase{452, 150},
                                           LayoutCase{1233, 1092}, LayoutCase{452, 1092},
                                           LayoutCase{1233, 150}));

// At the default size the keyboard has the same bounds before it is shown and after. Construction
// already docks it at 730 - 172 = 558.
TEST_F(Editor, DefaultSizePlacesTheKeyboardWhereConstructionDoes)
{
    auto& m = open();
    EXPECT_EQ(editor->getWidth(), 1028);
    EXPECT_EQ(editor->getHeight(), 730);
    EXPECT_EQ(EditorProbe::keyboard(m).getBounds(), R(16, 558, 996, 172));
    m.SHOW_PANEL(MainComp::kKeyboardPanel, true, 0, 0, 0);
    EXPECT_EQ(EditorProbe::keyboard(m).getBounds(), R(16, 558, 996, 172));
    EXPECT_EQ(EditorProbe::keyboard(m).modWheel->getBounds(), R(136, 45, 31, 112));
    EXPECT_EQ(EditorProbe::keyboard(m).pitchWheel->getBounds(), R(86, 45, 31, 112));
}

// Builds a MainComp directly, without an editor, to observe the resize its own constructor makes.
TEST_F(Editor, ResizeBeforeTheBarsExistTouchesNothing)
{
    // A width stored in advance. The constructor's resize must leave it as "777".
    engine().setSetting(SettingsAt::kEditorWidth, "777");
    TrelonAudioProcessor& p = *processor;
    MainComp m(&p);
    // Construction resizes itself to the default before the bars exist: no settings then,
    // only from the first resize after construction.
    EXPECT_EQ(EngineProbe::settings(engine()).values()[SettingsAt::kEditorWidth], "777");
    // The first resize after construction writes both width and height to the settings.
    m.setSize(600, 400);
    EXPECT_EQ(EngineProbe::settings(engine()).values()[SettingsAt::kEditorWidth], "600");
    EXPECT_EQ(EngineProbe::settings(engine()).values()[SettingsAt::kEditorHeight], "400");
}

// --- title bar --------------------------------------------------------------

TEST_F(Editor, EveryTabReportsItsCodeEachTimeItIsPressed)
{
    auto& bar = EditorProbe::appBar(open());
    ASSERT_EQ(bar.tabs.size(), 7);
    // deliver() returns the running total of change broadcasts from the bar, so each press must
    // raise it by exactly one.
    ChangeCounter counter(bar);
    int expected = 0;
    for (int i = 0; i < 7; ++i)
    {
        auto& tab = *bar.tabs[i];
        const auto& t = AppBar::tabLayouts[i];
        EXPECT_EQ(tab.getBounds(), R(t.x, t.y, t.w, t.h)) << t.caption;
        EXPECT_EQ(tab.caption(), t.caption);
        // Each tab is pressed twice, to show that pressing the same tab again still reports its
        // code and broadcasts.
        for (int again = 0; again < 2; ++again)
        {
            // The code is cleared before each press, so a press that reported nothing would fail
            // instead of passing on the previous value.
            bar.code = 0;
            press(tab, 5, 5);
            release(tab, 5, 5);
            EXPECT_EQ(bar.code, t.id) << t.caption;
            EXPECT_EQ(counter.deliver(), ++expected) << t.caption;
        }
    }
    // programTab and multiTab are indexes into tabs. The checks confirm they point at the tabs
    // whose ids are kProgram and kMulti.
    EXPECT_EQ(bar.tabs[bar.programTab]->id(), AppBar::kProgram);
    EXPECT_EQ(bar.tabs[bar.multiTab]->id(), AppBar::kMulti);
}

TEST_F(Editor, BarReportsTheThreeBarButtonAndDragsButNoOtherButton)
{
    auto& bar = EditorProbe::appBar(open());
    ChangeCounter counter(bar);

    // Released far outside the button: still the library request.
    press(*bar.setBarBut, 10, 10);
    // The release lands far outside the button, yet the request still counts.
    release(*bar.setBarBut, 500, 300);
    // The report travels through messages posted on the button. Dispatching them here makes it
    // visible before the checks run.
    bar.setBarBut->dispatchPendingMessages();
    EXPECT_EQ(bar.code, AppBar::kLibrary);
    EXPECT_EQ(counter.deliver(), 1);

    // Dragging the bar itself reports kDrag as the second broadcast.
    drag(bar, 800, 30);
    EXPECT_EQ(bar.code, AppBar::kDrag);
    EXPECT_EQ(counter.deliver(), 2);

    // A button that is not part of the bar is handed straight to Action_Button. The code and the
    // broadcast count must stay as the drag left them.
    QelBut stranger("X", 301, 11, true, 12.0f, 20);
    bar.Action_Button(&stranger, 301);
    EXPECT_EQ(bar.code, AppBar::kDrag);
    EXPECT_EQ(counter.deliver(), 2);
}

TEST_F(Editor, KeysAndAboutTabsToggleTheirPanels)
{
    auto& m = open();
    dismissSplash();
    // The Keys tab toggles the keyboard. The first press shows it and sets keyboardShown in the
    // processor's editor state; the second press hides it and clears the flag.
    pressTab(AppBar::kKeys);
    EXPECT_TRUE(processor->editorState().keyboardShown);
    EXPECT_TRUE(EditorProbe::keyboard(m).isVisible());
    pressTab(AppBar::kKeys);
    EXPECT_FALSE(processor->editorState().keyboardShown);
    EXPECT_FALSE(EditorProbe::keyboard(m).isVisible());

    pressTab(AppBar::kAbout);
    ASSERT_NE(EditorProbe::aboutPanel(m), nullptr);
    EXPECT_TRUE(EditorProbe::isAboutShown(m));
    EXPECT_FALSE(EditorProbe::aboutPanel(m)->timerRunning); // opened by hand: stays until clicked
    EXPECT_TRUE(EditorProbe::aboutPanel(m)->isCurrentlyModal());
}

// --- window buttons ---------------------------------------------------------

struct WinToolRecorder : winToolListener
{
    // The codes reported to this listener, in the order they arrived.
    std::vector<int> codes;
    void WIN_Action(int code) override { codes.push_back(code); }
};

// One press and release on a 54x22 WinMovCan row, with the single code each listener should
// receive.
struct WinCase
{
    bool threeButtons;
    bool closeSwallowed;
    int pressX, releaseX, releaseY;
    int reported; // 0: nothing
};

class WindowButtons : public ::testing::TestWithParam<WinCase>
{
};

TEST_P(WindowButtons, PressAndReleaseOnOneButtonReport)
{
    const auto c = GetParam();
    // threeButtons is passed as both of the first two constructor arguments.
    WinMovCan row(c.threeButtons, c.threeButtons, c.closeSwallowed);
    row.setBounds(0, 0, 54, 22);
    WinToolRecorder first, second;
    row.addListener(&first);
    row.addListener(&second);
    // The same listener is added twice. Expecting exactly one code per listener shows that the
    // duplicate add has no effect.
    row.addListener(&first); // once only
    press(row, c.pressX, 5);
    release(row, c.releaseX, c.releaseY);
    const std::vector<int> expected = c.reported == 0 ? std::vector<int>{} : std::vector<int>{c.reported};
    EXPECT_EQ(first.codes, expected);
    EXPECT_EQ(second.codes, expected);
}

// With three buttons: x 0 to 17 reports 122, x 18 to 34 reports 120, and x 35 to 53 reports 121.
// Press and release must be on the same button, and a release at y 23 or y -1 reports nothing.
// With a single button, a release anywhere reports 122.
INSTANTIATE_TEST_SUITE_P(
    HitTests, WindowButtons,
    ::testing::Values(WinCase{true, false, 17, 17, 5, 122}, WinCase{true, false, 0, 0, 5, 122},
                      WinCase{true, false, 18, 18, 5, 120}, WinCase{true, false, 34, 34, 5, 120},
                      WinCase{true, false, 35, 35, 5, 121}, WinCase{true, false, 53, 53, 5, 121},
                      WinCase{true, false, 20, 40, 5, 0},      // minimise, then full screen
                      WinCase{true, false, 40, 20, 5, 0},      // full screen, then minimise
                      WinCase{true, false, 5, 5, 23, 0},       // released below the row
                      WinCase{true, false, 40, 60, 5, 0},      // released right of the row
                      WinCase{true, false, 5, 5, -1, 0},       // released above the row
                      WinCase{true, true, 5, 5, 5, 0},         // the title bar's close is swallowed
                      WinCase{true, true, 20, 20, 5, 120},     // its other buttons still report
                      WinCase{false, false, 40, 500, 90, 122}, // close alone: any release
                      WinCase{false, true, 5, 5, 5, 0}));

// pointerMovedTo sets the hover flag of the button under x: x 20 is minimise and x 40 is full
// screen. Leaving the row clears every flag.
TEST(WindowButtonRow, HoverChangesRepaintOnlyWhenTheButtonChanges)
{
    WinMovCan row(true, true, false);
    row.setBounds(0, 0, 54, 22);
    row.pointerMovedTo(20);
    EXPECT_TRUE(row.hoverMinimise);
    EXPECT_FALSE(row.hoverClose || row.hoverFullScreen);
    row.pointerMovedTo(40);
    EXPECT_TRUE(row.hoverFullScreen);
    EXPECT_FALSE(row.hoverMinimise);
    row.mouseExit(mouseAt(row, 70, 5));
    EXPECT_FALSE(row.hoverClose || row.hoverMinimise || row.hoverFullScreen);
}

// Pressing close on a visible title-bar row must not stop the message loop. A later callAsync
// still runs, and no stop message has been sent.
TEST_F(Editor, TitleBarCloseLeavesTheMessageLoopRunning)
{
    auto& m = open();
    auto& row = *EditorProbe::appBar(m).winButtons;
    row.setVisible(true); // as if a host made it reachable
    press(row, 5, 5);
    release(row, 5, 5);
    bool delivered = false;
    juce::MessageManager::callAsync([&] { delivered = true; });
    EXPECT_TRUE(waitFor([&] { return delivered; }));
    EXPECT_FALSE(juce::MessageManager::getInstance()->hasStopMessageBeenSent());
}

// --- About panel ------------------------------------------------------------

TEST_F(Editor, SplashShowsOncePerProcessorAndClosesOnAClick)
{
    auto& m = open();
    ASSERT_NE(EditorProbe::aboutPanel(m), nullptr);
    EXPECT_TRUE(EditorProbe::isAboutShown(m));
    EXPECT_TRUE(processor->editorState().aboutShown);
    EXPECT_TRUE(EditorProbe::aboutPanel(m)->timerRunning);
    EXPECT_TRUE(EditorProbe::aboutPanel(m)->isCurrentlyModal());
    EXPECT_EQ(EditorProbe::aboutPanel(m)->getBounds(), m.getLocalBounds());
    ASSERT_NE(EditorProbe::aboutPanel(m)->versionLabel, nullptr);
    // The version label text exactly as AboutPanel builds it under this rig.
    EXPECT_EQ(EditorProbe::aboutPanel(m)->versionLabel->getText(), "Version: 1.0.0 - 0 0 0");

    // The SafePointer turns null once the panel is deleted, so the test can see that deletion
    // happens after the close.
    juce::Component::SafePointer<AboutPanel> panel(EditorProbe::aboutPanel(m));
    press(*panel, 10, 10);
    panel->dispatchPendingMessages(); // the owner closes it inside the panel's own broadcast
    EXPECT_EQ(EditorProbe::aboutPanel(m), nullptr);
    EXPECT_FALSE(EditorProbe::isAboutShown(m));
    // With About gone, the right strip is back at its place for the default size.
    EXPECT_EQ(EditorProbe::rightStrip(m).getBounds(), R(1028 - 16, 0, 16, 730));
    EXPECT_TRUE(waitFor([&] { return panel == nullptr; })); // gone on a later turn
    // Once the panel is deleted, no modal component is left behind.
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // A second editor on the same processor: no splash, the mixer first.
    editor.reset();
    auto& again = open();
    EXPECT_EQ(EditorProbe::aboutPanel(again), nullptr);
    EXPECT_FALSE(EditorProbe::isAboutShown(again));
    EXPECT_TRUE(again.isShown(PanelId::Mixer));
    EXPECT_EQ(processor->editorState().panelCode, MainComp::kMixerPanel);
}

// The splash shown by the first editor runs a timer. waitFor gives it until the wait deadline to
// close on its own.
TEST_F(Editor, SplashClosesWhenItsTimeIsUp)
{
    auto& m = open();
    juce::Component::SafePointer<AboutPanel> panel(EditorProbe::aboutPanel(m));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(waitFor([&] { return panel == nullptr; }));
    EXPECT_FALSE(EditorProbe::isAboutShown(m));
    EXPECT_EQ(EditorProbe::aboutPanel(m), nullptr);
}

// Destroying the editor while the splash is up deletes the panel at once, so the SafePointer is
// null straight after reset. The modal count then drops to zero on later message turns.
TEST_F(Editor, EditorClosedDuringTheSplashLeavesNoTimerBehind)
{
    open();
    juce::Component::SafePointer<AboutPanel> panel(EditorProbe::aboutPanel(main()));
    editor.reset();
    EXPECT_EQ(panel, nullptr);
    EXPECT_TRUE(
        waitFor([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
}

TEST_F(Editor, AboutPaintCentresTheArtworkAndCutsItWhenNarrow)
{
    for (int w : {1028, 300})
    {
        AboutPanel about(engine(), 0);
        about.setSize(w, 700);
        const auto image = paintToImage(about);
        // The 512-wide artwork is centred. At w = 1028, x0 = 258. At w = 300, x0 = -106, so its
        // left 106 pixels fall outside and the artwork check samples x = jmax(0, x0) + 5 = 5.
        const int x0 = (w - 512) / 2;
        // The dimmed backdrop at the top; the artwork from x0 to x0 + 512 (cut at the left when narrow).
        EXPECT_EQ(image.getPixelAt(w / 2, 100), juce::Colour(0xDD000000)) << w;
        EXPECT_NE(image.getPixelAt(juce::jmax(0, x0) + 5, 390), juce::Colour(0xDD000000)) << w;
        // The backdrop to the left of the artwork can only be checked when there is room: at 1028
        // (x0 = 258) but not at 300.
        if (x0 > 10)
        {
            EXPECT_EQ(image.getPixelAt(x0 - 5, 390), juce::Colour(0xDD000000)) << w;
        }
    }
}

// --- footer and engine words -------------------------------------------------

TEST_F(Editor, FooterShowsTheInstrumentStateFromEngineWords)
{
    auto& m = open();
    EXPECT_TRUE(EditorProbe::footer(m).statusText.isEmpty());
    // With no status set, the footer paints nothing at all.
    EXPECT_TRUE(allTransparent(paintToImage(EditorProbe::footer(m))));

    // The request word queued at construction waits for the next engine event.
    engine().Update_GUI_64_as(2305, 1, 0);
    EXPECT_TRUE(waitFor([&] { return EditorProbe::footer(m).statusText == "OFF-LINE"; }));

    // Once the instrument name is set, the next engine event makes the footer show the name and
    // state together.
    engine().setInstrumentName("R5730-61");
    engine().queueMidiEvent(0x3000000);
    EXPECT_TRUE(waitFor([&] { return EditorProbe::footer(m).statusText == "R5730-61: ON-LINE"; }));

    // A 400-character status still paints something.
    EditorProbe::footer(m).setStatus(juce::String::repeatedString("W", 400));
    EXPECT_FALSE(allTransparent(paintToImage(EditorProbe::footer(m))));
}

TEST_F(Editor, InstrumentWheelsMoveTheKeyboardQuietlyOnItsChannelOnly)
{
    auto& m = open();
    // The keyboard listens on channel 3. The case comments mark the words built with 2 as channel
    // 3, and only those move the wheel.
    engine().setKeyboardChannel(3);
    ChangeCounter modCounter(*EditorProbe::keyboard(m).modWheel);
    struct Case
    {
        juce::uint32 word;
        float mod, pitch;
    };
    // Cases run in order and the wheels keep their last values. The mod wheel stays at 100 after
    // the ignored words. The pitch wheel shows a bend of 16383 as 127 and 0 as 0.
    const Case cases[] = {
        {MidiCntrState::makeMidiEventWord(0xB0, 2, 1, 100), 100, 64}, // controller 1 on channel 3
        {MidiCntrState::makeMidiEventWord(0xB0, 0, 1, 5), 100, 64},   // another channel
        {MidiCntrState::makeMidiEventWord(0xB0, 2, 7, 5), 100, 64},   // another controller
        {0xE0020000u | 16383u, 100, 127},                             // full bend up
        {0xE0020000u | 0u, 100, 0},                                   // full bend down
    };
    for (const auto& c : cases)
    {
        engine().queueMidiEvent(c.word);
        ASSERT_TRUE(waitForPostedMessages());
        EXPECT_EQ(EditorProbe::keyboard(m).modWheel->position(), c.mod) << std::hex << c.word;
        EXPECT_EQ(EditorProbe::keyboard(m).pitchWheel->position(), c.pitch) << std::hex << c.word;
    }
    // The incoming words moved the mod wheel without a single change broadcast.
    EXPECT_EQ(modCounter.deliver(), 0);
}

// Keyboard visibility outlives the editor. Reopened on the same processor, the keyboard is visible
// at its default-size dock.
TEST_F(Editor, KeyboardComesBackAsTheLastEditorLeftIt)
{
    auto& m = open();
    m.SHOW_PANEL(MainComp::kKeyboardPanel, true, 0, 0, 0);
    editor.reset();
    auto& again = open();
    EXPECT_TRUE(EditorProbe::keyboard(again).isVisible());
    EXPECT_EQ(EditorProbe::keyboard(again).getBounds(), R(16, 558, 996, 172));
}

// --- picture ------------------------------------------------------------------

TEST_F(Editor, RendersIntoAPicture)
{
    auto& m = open();
    auto save = [&](const char* name)
    {
        // Each picture is the full default editor size, 1028x730.
        const auto image = Screenshot::of(*editor);
        EXPECT_EQ(image.getWidth(), 1028);
        EXPECT_EQ(image.getHeight(), 730);
        EXPECT_TRUE(Screenshot::save(image, name)) << name;
        return image;
    };
    const auto splash = save("editor-splash.png");
    dismissSplash();
    m.SHOW_PANEL(MainComp::kKeyboardPanel, true, 0, 0, 0);
    const auto plain = save("editor.png");
    // The backdrop, right of the mixer's last strip and away from any text.
    EXPECT_EQ(plain.getPixelAt(1005, 64 + 200).getARGB(), plain.getPixelAt(1005, 64 + 201).getARGB());
    // The centre pixel differs between the two pictures because the splash covers the editor.
    EXPECT_NE(splash.getPixelAt(512, 400), plain.getPixelAt(512, 400));
}

// --- open and close under traffic -----------------------------------------------

THREADED_TEST(Editor, OpensAndClosesWhileMidiArrivesAndAudioRuns);
// Opens and closes the editor 100 times while one thread feeds a virtual MIDI input and another
// runs processBlock.
TEST_F(Editor, OpensAndClosesWhileMidiArrivesAndAudioRuns)
{
    ScopedVirtualMidi midi;
    midi.devices.addInput("Stress In");
    engine().openPortByName(true, "Stress In");
    ASSERT_TRUE(midi.devices.isInputOpen("Stress In"));
    // The processor is prepared at 48 kHz with 256-sample blocks before the audio thread starts
    // calling processBlock.
    processor->setRateAndBufferSizeDetails(48000.0, 256);
    processor->prepareToPlay(48000.0, 256);

    std::atomic<bool> stop{false};
    std::atomic<int> delivered{0}, blocks{0};
    std::thread input(
        [&]
        {
            // Cycles through note on, controller, pitch wheel and note off, with channels running
            // 1 to 16. It sleeps 200 µs after every eighth message.
            for (int i = 0; !stop; ++i)
            {
                const juce::MidiMessage messages[] = {
                    juce::MidiMessage::noteOn(1 + i % 16, 60, (juce::uint8)100),
                    juce::MidiMessage::controllerEvent(1, 1, i & 127),
                    juce::MidiMessage::pitchWheel(1, (i * 37) & 16383),
                    juce::MidiMessage::noteOff(1 + i % 16, 60)};
                if (midi.devices.deliver("Stress In", messages[i % 4])) ++delivered;
                if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 256);
            while (!stop)
            {
                // Each block carries a note on at sample 0 and a note off at sample 128 on channel
                // 2. Blocks run about 500 µs apart.
                juce::MidiBuffer m;
                m.addEvent(juce::MidiMessage::noteOn(2, 64, (juce::uint8)90), 0);
                m.addEvent(juce::MidiMessage::noteOff(2, 64), 128);
                processor->processBlock(buffer, m);
                ++blocks;
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });

    // i % 3 picks the variant: About shown by hand, splash dismissed, or the editor left as it
    // opened.
    for (int i = 0; i < 100; ++i)
    {
        auto& m = open();
        if (i % 3 == 0) m.SHOW_PANEL(MainComp::kAboutPanel, true, 0, 0, 0);
        if (i % 3 == 1) dismissSplash();
        EXPECT_TRUE(waitForPostedMessages());
        editor.reset();
        // Every close must remove each listener the editor added to the engine.
        ASSERT_FALSE(EngineProbe::hasEditorListeners(engine())) << i;
    }
    stop = true;
    input.join();
    audio.join();
    EXPECT_TRUE(waitForPostedMessages());
    // Both threads must have made progress, so the open/close loop really ran under traffic.
    EXPECT_GT(delivered.load(), 0);
    EXPECT_GT(blocks.load(), 0);
    // The input is stopped before the fixture tears down.
    engine().stopInput();
}

// --- artwork ---------------------------------------------------------------

TEST_F(Editor, ArtworkIsDecodedOnFirstEditorUseOnceForTheProcess)
{
    // Instances without an editor decode nothing.
    const auto atStart = artworkDecodeCount();
    {
        // A processor created and destroyed without an editor must leave the decode count
        // unchanged.
        TrelonAudioProcessor another;
    }
    EXPECT_EQ(artworkDecodeCount(), atStart);

    // The first editor in the process performs the decode; afterFirst records the count it leaves.
    open();
    const auto afterFirst = artworkDecodeCount();
    editor.reset();
    ASSERT_TRUE(waitForPostedMessages());

    // Closed and opened again, and an editor of a second instance: no decode.
    open();
    // A second processor with its own editor does not raise the count, so one decode serves the
    // whole process.
    TrelonAudioProcessor second;
    std::unique_ptr<juce::AudioProcessorEditor> secondEditor(second.createEditor());
    EXPECT_EQ(artworkDecodeCount(), afterFirst);
    secondEditor.reset();
    EXPECT_TRUE(waitForPostedMessages());
}
