// The channel mixer: strip controls bound to the channels' mixer rows, what the host and
// the instrument hear when a strip moves, strips following the host and the instrument,
// the program slots' requests, the level meters, and one drag from the MIXER tab.
#include "support/EditorProbe.h"
#include "support/EngineProbe.h"
#include "support/EditorRig.h"
#include "support/WidgetEvents.h"
#include "support/Threaded.h"
#include "core/PluginEditor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/MainComp.h"
#include "panels/ChMixerComp.h"
#include "widgets/QelBut.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
using Change = HostRecorder::Change;

// --- the strip parts on their own ---------------------------------------------------

struct NameCase
{
    const char* name;
    const char* line1;
    const char* line2;
};

TEST(MixerNameSlot, NamesBreakAfterTheFirstLongWord)
{
    const NameCase cases[] = {
        {"Standard Grand", "Standard", "Grand"},
        {"E Piano", "E Piano", ""},
        {"EP Soft Tines", "EP Soft", "Tines"},
        {"AB CDEFGHIJ", "AB", "CDEFGHIJ"},
        {"Concertgrand", "Concertgrand", ""},
        {"Bright Stage Piano 2", "Bright", "Stage Piano 2"},
        {"Strings             ", "Strings", "            "}, // padded one-word name
        {"", "", ""},
        {" Leading  ab", " Leading", " ab"}, // a first space before 5 waits for the next one
    };
    NameSlot slot(NameSlot::programKind, 0);
    for (const auto& c : cases)
    {
        slot.FilterText(c.name);
        EXPECT_EQ(slot.line1, juce::String(c.line1)) << c.name;
        EXPECT_EQ(slot.line2, juce::String(c.line2)) << c.name;
    }
}

TEST(MixerNameSlot, StartsWithTheDefaultTextsAndAsksOnReleaseAnywhere)
{
    NameSlot slot(NameSlot::programKind, 15);
    EXPECT_EQ(slot.numberText, "BS1:0001");
    EXPECT_EQ(slot.line1, "Standard");
    EXPECT_EQ(slot.line2, "Grand");
    EXPECT_EQ(slot.categoryText, "Piano");
    slot.setSize(NameSlot::kProgramW, NameSlot::kProgramH);
    ChangeCounter counter(slot);

    press(slot, 10, 10);
    EXPECT_TRUE(slot.pressed);
    const auto pressedLook = paintToImage(slot);
    EXPECT_EQ(pressedLook.getPixelAt(0, 20), juce::Colour(0xFF000000)); // sunken frame, left edge
    EXPECT_EQ(pressedLook.getPixelAt(57, 20), juce::Colour(0xFF777777));
    release(slot, 400, -300); // far outside: still a request
    EXPECT_FALSE(slot.pressed);
    EXPECT_EQ(counter.deliver(), 1);
    ASSERT_EQ(slot.requests.size(), 1);
    EXPECT_EQ(slot.requests[0], (juce::uint64)12 << 48 | (juce::uint64)11 << 20 | (juce::uint64)15 << 16);

    // A category slot has no listener: it keeps no requests.
    NameSlot category(NameSlot::categoryKind, 3);
    click(category, 5, 5);
    EXPECT_TRUE(category.requests.isEmpty());
}

TEST(MixerNumbers, ProgramNumbersHaveAtLeastFourDigits)
{
    const std::pair<int, const char*> cases[] = {{1, "0001"},    {7, "0007"},      {1234, "1234"},
                                                 {8191, "8191"}, {12345, "12345"}, {0, "0000"}};
    for (auto [number, text] : cases)
        EXPECT_EQ(ChMixerComp::programNumberText(number), juce::String(text)) << number;
}

// --- the mixer on a processor wired to the instrument --------------------------------

struct MixerRig : ParamRig
{
    std::unique_ptr<ChMixerComp> mixer = std::make_unique<ChMixerComp>(p.get());

    ~MixerRig() override { mixer.reset(); }

    QelCont& control(int channel, int slot) { return *mixer->controlFor(channel, slot); }
    // Every strip shown from the table, as the main component does when it shows the mixer.
    void refresh()
    {
        for (int c = 0; c < 16; ++c)
            mixer->Program_Changing(c * 16 + 11, table().getValue(c * 16 + 11));
    }
};

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(MixerRig);
TEST_F(MixerRig, EveryControlIsBoundToItsChannelsRow)
{
    ASSERT_EQ(mixer->strips.size(), 16);
    EXPECT_EQ(mixer->getWidth(), 944);
    EXPECT_EQ(mixer->getHeight(), 678);
    for (int c = 0; c < 16; ++c)
    {
        auto& strip = *mixer->strips[c];
        EXPECT_EQ(strip.channel, c);
        EXPECT_EQ(strip.meter->getBounds(), juce::Rectangle<int>(8, 406, 5, 109));
        EXPECT_EQ(strip.categorySlot->getBounds(), juce::Rectangle<int>(0, 565, 58, 18));
        EXPECT_EQ(mixer->header->slots[c]->getBounds(), juce::Rectangle<int>(61 * c, 18, 58, 44));
        ASSERT_EQ(strip.controls.size(), 14);
        for (int k = 0; k < 14; ++k)
        {
            auto& q = control(c, k);
            EXPECT_EQ(q.id(), k);
            EXPECT_EQ(q.group(), 15);
            EXPECT_EQ(q.channel(), c);
            EXPECT_TRUE(q.isVisible());
            EXPECT_FALSE(q.hoverReport());
            EXPECT_EQ(q.listeners().getListeners(), juce::Array<QelContListener*>{mixer.get()});
        }
        // The FX slots span their rows' whole range.
        for (int k : {0, 3, 6})
        {
            EXPECT_EQ(control(c, k).minimum(), table().getMin(c * 16 + k));
            EXPECT_EQ(control(c, k).maximum(), table().getMax(c * 16 + k));
        }
    }
    EXPECT_EQ(control(0, 1).itemTexts(), juce::StringArray({"PRG", "PRE", "POST"}));

    // The framed panel's images are read once, whatever the number of mixers.
    ChMixerComp second(p.get());
    EXPECT_TRUE(second.artwork->feelAndLook.mixerPanelLoaded());
    EXPECT_EQ(second.artwork->feelAndLook.mixerPanelLoads(), 1);
    EXPECT_TRUE(second.strips[15]->background.isValid());
}

enum class Move
{
    wheelUp,
    wheelDown,
    click,
    drag
};

struct StripCase
{
    const char* what;
    int channel, slot;
    int start;
    Move move;
    juce::Point<int> from, to; // press and drag points, for clicks and drags
    int value;                 // the row afterwards
    float host;                // what the host hears
    std::vector<Bytes> bytes;  // what the instrument hears
    juce::String text;         // what the control shows
};

std::vector<StripCase> stripCases()
{
    const auto pan = [](int channel, int value)
    {
        auto r = std::vector<Bytes>{{(juce::uint8)(0xB0 | channel), 10, (juce::uint8)(value + 63)}};
        auto x = xpn(channel, {1, 0, 1, 0, 22}, value);
        r.insert(r.end(), x.begin(), x.end());
        return r;
    };
    return {
        {"level fader dragged",
         0,
         10,
         0,
         Move::drag,
         {17, 50},
         {17, 72},
         -35,
         61.0f / 120,
         xpn(0, {1, 0, 1, 0, 20}, -35),
         "-35 dB"},
        {"level fader wheel",
         11,
         10,
         24,
         Move::wheelDown,
         {},
         {},
         23,
         119.0f / 120,
         xpn(11, {1, 0, 1, 0, 20}, 23),
         "23 dB"},
        {"pan knob dragged up",
         5,
         9,
         0,
         Move::drag,
         {27, 40},
         {27, 30},
         10,
         74.0f / 128,
         pan(5, 10),
         "R: 10"},
        {"pan knob dragged left",
         6,
         9,
         0,
         Move::drag,
         {27, 40},
         {17, 40},
         -10,
         54.0f / 128,
         pan(6, -10),
         "L: 10"},
        {"aux 1 level knob",
         15,
         4,
         50,
         Move::drag,
         {27, 30},
         {27, 20},
         60,
         60.0f / 100,
         xpn(15, {1, 0, 5, 0, 2}, 60),
         "60%"},
        {"aux 2 level knob wheel",
         3,
         7,
         96,
         Move::wheelUp,
         {},
         {},
         97,
         97.0f / 120,
         xpn(3, {1, 0, 5, 0, 3}, 97),
         "1 dB"},
        {"insert output PRE to PRG",
         7,
         1,
         1,
         Move::click,
         {5, 5},
         {},
         0,
         0.0f,
         xpn(7, {1, 0, 5, 0, 0}, 0),
         "OFF"},
        {"insert output PRG to PRE",
         8,
         1,
         0,
         Move::click,
         {5, 5},
         {},
         1,
         1.0f,
         xpn(8, {1, 0, 5, 0, 0}, 1),
         "ON"},
        {"aux 1 output", 2, 5, 0, Move::click, {5, 5}, {}, 1, 1.0f, {}, "ON"},
        {"aux 2 output", 9, 8, 1, Move::click, {5, 5}, {}, 0, 0.0f, {}, "OFF"},
        {"FX allocation LED clicked", 12, 2, 0, Move::click, {7, 4}, {}, 1, 1.0f, {}, "ON"},
        {"FX allocation LED wheel", 13, 2, 1, Move::wheelDown, {}, {}, 0, 0.0f, {}, "OFF"},
        {"insert chain wheel",
         5,
         0,
         10,
         Move::wheelUp,
         {},
         {},
         11,
         11.0f / 8192,
         xpn(5, {1, 0, 5, 0, 1}, 11),
         {}},
        {"aux 1 chain above 2048 steps from itself",
         0,
         3,
         3000,
         Move::wheelDown,
         {},
         {},
         2999,
         2999.0f / 8192,
         xpn(0, {1, 0, 5, 1, 1}, 2999),
         {}},
        {"aux 2 chain from none",
         15,
         6,
         0,
         Move::wheelUp,
         {},
         {},
         1,
         1.0f / 8192,
         xpn(15, {1, 0, 5, 2, 1}, 1),
         {}},
    };
}

TEST_F(MixerRig, StripMovesReachTheRowTheHostAndTheInstrument)
{
    for (const auto& c : stripCases())
    {
        SCOPED_TRACE(c.what);
        const int row = c.channel * 16 + c.slot;
        table().setValue(row, c.start);
        mixer->Parameter_Changing(row, c.start);
        mixer->eventQueue.clearQuick();
        midi.devices.clearSent(kOut);
        host.takeChanges();
        host.takeGestures();
        host.takeGestureEnds();
        takeWords();

        auto& q = control(c.channel, c.slot);
        switch (c.move)
        {
        case Move::wheelUp:
            wheel(q, 1.0f);
            break;
        case Move::wheelDown:
            wheel(q, -1.0f);
            break;
        case Move::click:
            click(q, c.from.x, c.from.y);
            break;
        case Move::drag:
            press(q, c.from.x, c.from.y);
            drag(q, c.to.x, c.to.y);
            // Held: the host's gesture stays open past two rounds of the gesture watch.
            EXPECT_TRUE(waitForTimerRound(60));
            EXPECT_EQ(host.takeGestureEnds(), std::vector<int>{});
            release(q, c.to.x, c.to.y);
            break;
        }

        EXPECT_EQ(table().getValue(row), c.value);
        EXPECT_EQ(q.value(), c.value);
        if (c.text.isNotEmpty())
        {
            EXPECT_EQ(q.valueText(), c.text);
        }
        EXPECT_EQ(host.takeChanges(), (std::vector<Change>{{row, c.host}}));
        EXPECT_EQ(host.takeGestures(), std::vector<int>{row});
        EXPECT_TRUE(waitFor([&] { return host.takeGestureEnds() == std::vector<int>{row}; }));
        EXPECT_EQ(sent(c.bytes.size()), c.bytes);
        EXPECT_EQ(takeWords(), (std::vector<juce::uint64>{valueWord(row, c.value)}));

        // Only the FX slots ask the main component for anything: their channel.
        if (c.slot == 0 || c.slot == 3 || c.slot == 6)
            EXPECT_EQ(mixer->eventQueue, (EventQueue{makeEventWord(12, 0, c.slot, c.channel, 0)}));
        else
            EXPECT_TRUE(mixer->eventQueue.isEmpty());
    }
}

TEST_F(MixerRig, MovesThatChangeNothingSendNothing)
{
    // The top of a range, a chain at the top of its row's range, a knob dragged nowhere.
    table().setValue(10, 24);
    table().setValue(16 + 3, 8192);
    refresh();
    wheel(control(0, 10), 1.0f);
    wheel(control(1, 3), 1.0f);
    press(control(2, 4), 27, 30);
    drag(control(2, 4), 27, 30);
    release(control(2, 4), 27, 30);
    EXPECT_EQ(table().getValue(16 + 3), 8192);
    EXPECT_TRUE(host.takeChanges().empty());
    EXPECT_TRUE(sent(0).empty());
    // No word reached the mixer, so the chain slot asked for nothing either.
    EXPECT_TRUE(mixer->eventQueue.isEmpty());
}

TEST_F(MixerRig, SelectorChoicesLandOnTheStripOnlyWhenApplied)
{
    table().setValue(4 * 16 + 3, 0);
    refresh();
    mixer->Action(makeEventWord(7, 3, 3, 4, 77), false);
    mixer->Action(makeEventWord(14, 3, 3, 4, 77), true);
    EXPECT_EQ(table().getValue(4 * 16 + 3), 0);
    EXPECT_TRUE(host.takeChanges().empty());

    mixer->Action(makeEventWord(7, 3, 3, 4, 77), true);
    EXPECT_EQ(table().getValue(67), 77);
    EXPECT_EQ(control(4, 3).value(), 77);
    EXPECT_EQ(host.takeChanges(), (std::vector<Change>{{67, 77.0f / 8192}}));
    EXPECT_EQ(sent(7), xpn(4, {1, 0, 5, 1, 1}, 77));
    EXPECT_TRUE(mixer->eventQueue.isEmpty());
}

TEST_F(MixerRig, ShownValuesFollowTheTableAndIgnoreRowsWithoutAControl)
{
    // Rows 14 and 15 (bank and number) have no control; other groups are not the mixer's.
    const int level = 3 * 16 + 10;
    table().setValue(level, -12);
    refresh();
    EXPECT_EQ(control(3, 10).value(), -12);
    EXPECT_EQ(control(3, 10).valueText(), "-12 dB");
    const auto before = control(3, 10).value();
    for (int row : {3 * 16 + 14, 3 * 16 + 15, 256 + 3 * 128 + 10, 2305, 5000, -1})
    {
        mixer->Parameter_Changing(row, 7);
        mixer->Program_Changing(row, 7);
    }
    EXPECT_EQ(control(3, 10).value(), before);
    EXPECT_EQ(control(0, 10).value(), table().getValue(10));
    // A value outside a control's range is shown clamped; the row keeps it.
    mixer->Parameter_Changing(level, 90);
    EXPECT_EQ(control(3, 10).value(), 24);
}

TEST_F(MixerRig, ProgramSlotsShowNumberNameAndCategoryOfTheEditRecord)
{
    // An edit record whose name holds bytes above 127, which are skipped, and category 5.
    juce::MemoryBlock record(64, true);
    const char name[] = "EP Soft\xC3 Tines\x80";
    std::memcpy(record.getData(), name, sizeof(name) - 1);
    static_cast<juce::uint8*>(record.getData())[30] = 5;
    engine().rl6().programEdit(6)->editBuffer.setData(record);
    mixer->Program_Changing(6 * 16 + 11, 7);
    auto& slot = *mixer->header->slots[6];
    EXPECT_EQ(slot.numberText, "0007");
    EXPECT_EQ(slot.line1, "EP Soft");
    EXPECT_EQ(slot.line2, "Tines");
    EXPECT_EQ(mixer->strips[6]->categorySlot->categoryText, "STRINGS");

    // Too short for a category byte: the dashes; empty: no name.
    engine().rl6().programEdit(6)->editBuffer.setData(juce::MemoryBlock("Tiny", 4));
    mixer->Program_Changing(6 * 16 + 11, 1234);
    EXPECT_EQ(slot.numberText, "1234");
    EXPECT_EQ(slot.line1, "Tiny");
    EXPECT_EQ(mixer->strips[6]->categorySlot->categoryText, "-----------");
    engine().rl6().programEdit(6)->editBuffer.setData(juce::MemoryBlock());
    mixer->Program_Changing(6 * 16 + 11, 2);
    EXPECT_EQ(slot.line1, "");
}

TEST_F(MixerRig, LayoutCentresTheStripsInWidePanels)
{
    const std::pair<int, int> cases[] = {{973, 0}, {972, 0}, {996, 11}, {1000, 13}, {400, 0}};
    for (auto [width, margin] : cases)
    {
        mixer->SetPosition(16, 64, width, 600);
        EXPECT_EQ(mixer->getBounds(), juce::Rectangle<int>(16, 64, width, 600)) << width;
        EXPECT_EQ(mixer->header->getBounds(), juce::Rectangle<int>(margin, 0, width, 62)) << width;
        for (int i : {0, 15})
            EXPECT_EQ(mixer->strips[i]->getBounds(), juce::Rectangle<int>(margin + 61 * i, 62, 58, 582))
                << width;
    }
}

// --- inside the editor -------------------------------------------------------------

struct MixerInEditor : EditorRig
{
    MixerInEditor()
    {
        settle();
        midi.devices.clearSent(kOut);
        takeWordsFromEditor();
    }
    ChMixerComp& shownMixer() { return main().getMixer(); }
    QelCont& strip(int channel, int slot) { return *shownMixer().controlFor(channel, slot); }
    void takeWordsFromEditor() { settle(); }
    // Clicks the program slot of a channel and delivers the messages it starts.
    void clickProgramSlot(int channel)
    {
        auto& slot = *shownMixer().header->slots[channel];
        click(slot, 20, 20);
        slot.dispatchPendingMessages();
        shownMixer().dispatchPendingMessages();
    }
};

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(MixerInEditor);
TEST_F(MixerInEditor, HostAndInstrumentChangesMoveTheStrips)
{
    ASSERT_TRUE(main().isShown(PanelId::Mixer));
    // The host automates channel 4's pan and channel 9's AUX 2 level.
    p->setParameter(3 * 16 + 9, 96.0f / 128);
    p->setParameter(8 * 16 + 7, 60.0f / 120);
    ASSERT_TRUE(waitFor([&] { return strip(3, 9).value() == 32 && strip(8, 7).value() == 60; }));
    EXPECT_EQ(strip(3, 9).valueText(), "R: 32");

    // The instrument turns channel 3 to program 5: its mixer rows come from the program.
    const int row = 2 * 16 + 11;
    instrument->transmit({{0xB2, 32, 0}});
    instrument->transmit({{0xC2, 5}});
    ASSERT_TRUE(waitFor(
        [&] { return table().getValue(row) == 5 && shownMixer().header->slots[2]->numberText == "0005"; }));
    for (int k : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(strip(2, k).value(),
                  juce::jlimit(strip(2, k).minimum(), strip(2, k).maximum(), table().getValue(2 * 16 + k)))
            << k;
    const auto stored = engine().rl6().programStore().bank.GetObjName(5).trim();
    EXPECT_TRUE(stored.startsWith(shownMixer().header->slots[2]->line1.trim())) << stored;
}

TEST_F(MixerInEditor, NotesFromTheInstrumentLightTheMeters)
{
    auto& meter = *shownMixer().strips[4]->meter;
    instrument->transmit({{0x94, 60, 100}});
    ASSERT_TRUE(waitFor([&] { return meter.isTimerRunning(); }));
    EXPECT_EQ(meter.level(), 100);
    EXPECT_EQ(meter.getTimerInterval(), 60);
    meter.stopTimer();

    // A softer note while the meter is higher changes nothing and restarts nothing.
    instrument->transmit({{0x94, 62, 40}});
    // A note on channel 4 after it marks when the soft one has been handled.
    instrument->transmit({{0x93, 60, 100}});
    ASSERT_TRUE(waitFor([&] { return shownMixer().strips[3]->meter->level() == 100; }));
    EXPECT_EQ(meter.level(), 100);
    EXPECT_FALSE(meter.isTimerRunning());

    // The decay: 92, 84, ..., 20, 12, then 0 where the timer stops.
    meter.startTimer(100000);
    std::vector<int> levels;
    while (meter.isTimerRunning() && levels.size() < 20)
    {
        meter.timerCallback();
        levels.push_back(meter.level());
    }
    EXPECT_EQ(levels, (std::vector<int>{92, 84, 76, 68, 60, 52, 44, 36, 28, 20, 12, 0}));
    EXPECT_EQ(shownMixer().strips[5]->meter->level(), 0);
}

struct ModeCase
{
    int mode, channel;
    std::vector<Bytes> bytes;
};

TEST_F(MixerInEditor, ProgramSlotClickSendsThePartSelectOnlyInProgramMode)
{
    const ModeCase cases[] = {
        {1, 15, {{0xF0, 0x07, 0x46, 0x07, 0x00, 0x40, 0x0F, 0xF7}}},
        {1, 0, {{0xF0, 0x07, 0x46, 0x07, 0x00, 0x40, 0x00, 0xF7}}},
        {2, 6, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        table().setValue(2305, c.mode);
        EngineProbe::setPlayingMode(*p, c.mode);
        midi.devices.clearSent(kOut);
        clickProgramSlot(c.channel);
        EXPECT_EQ(sent(c.bytes.size()), c.bytes);
        EXPECT_EQ(engine().keyboardChannel(), c.channel + 1);
        EXPECT_TRUE(shownMixer().eventQueue.isEmpty());
    }

    // Hidden, the mixer's requests are dropped.
    table().setValue(2305, 1);
    main().SHOW_PANEL(MainComp::kMixerPanel, false, 0, 0, 0);
    midi.devices.clearSent(kOut);
    engine().setKeyboardChannel(1);
    clickProgramSlot(9);
    EXPECT_TRUE(sent(0).empty());
    EXPECT_EQ(engine().keyboardChannel(), 1);
}

TEST_F(MixerInEditor, FxSlotWheelMakesItsChannelTheKeyboardsAndOpensNothing)
{
    table().setValue(5 * 16, 0);
    shownMixer().Parameter_Changing(5 * 16, 0);
    wheel(strip(5, 0), 1.0f);
    shownMixer().dispatchPendingMessages();
    EXPECT_EQ(engine().keyboardChannel(), 6);
    EXPECT_EQ(table().getValue(80), 1);
    EXPECT_TRUE(shownMixer().eventQueue.isEmpty());
    EXPECT_EQ(p->editorState().panelCode, MainComp::kMixerPanel);
}

// The journey: the MIXER tab, a fader dragged, what the instrument and the host get, and
// a picture of the mixer with varied values.
TEST_F(MixerInEditor, DraggingAFaderFromTheMixerTab)
{
    auto& m = main();
    m.SHOW_PANEL(MainComp::kMixerPanel, false, 0, 0, 0);
    ASSERT_FALSE(shownMixer().isVisible());
    ASSERT_NE(pressTab(AppBar::kMixer), nullptr);
    ASSERT_TRUE(shownMixer().isVisible());
    EXPECT_EQ(p->editorState().panelCode, MainComp::kMixerPanel);

    // Channel 4's fader, from 0 dB down by dragging its thumb.
    const int row = 3 * 16 + 10;
    table().setValue(row, 0);
    shownMixer().Parameter_Changing(row, 0);
    host.takeChanges();
    host.takeGestures();
    host.takeGestureEnds();
    auto& fader = strip(3, 10);
    press(fader, 17, 30);
    drag(fader, 17, 50);
    drag(fader, 17, 72);
    release(fader, 17, 72);

    EXPECT_EQ(table().getValue(row), -35);
    EXPECT_EQ(host.takeChanges(), (std::vector<Change>{{row, 81.0f / 120}, {row, 61.0f / 120}}));
    EXPECT_EQ(host.takeGestures(), std::vector<int>{row});
    EXPECT_TRUE(waitFor([&] { return host.takeGestureEnds() == std::vector<int>{row}; }));
    EXPECT_EQ(sent(14), join({xpn(3, {1, 0, 1, 0, 20}, -15), xpn(3, {1, 0, 1, 0, 20}, -35)}));
    takeWordsFromEditor(); // the engine's own words come back to the strip
    EXPECT_EQ(fader.value(), -35);
    EXPECT_EQ(fader.valueText(), "-35 dB");

    // Varied values for the picture.
    for (int c = 0; c < 16; ++c)
    {
        p->PARAM_CHANGE(c * 16 + 10, -96 + c * 8);
        p->PARAM_CHANGE(c * 16 + 9, -64 + c * 8);
        p->PARAM_CHANGE(c * 16 + 4, c * 6);
        p->PARAM_CHANGE(c * 16 + 1, c % 2);
        p->PARAM_CHANGE(c * 16 + 2, c % 3 == 0 ? 1 : 0);
        shownMixer().Parameter_Changing(c * 16 + 10, -96 + c * 8);
        shownMixer().Parameter_Changing(c * 16 + 9, -64 + c * 8);
        shownMixer().Parameter_Changing(c * 16 + 4, c * 6);
        shownMixer().Parameter_Changing(c * 16 + 1, c % 2);
        shownMixer().Parameter_Changing(c * 16 + 2, c % 3 == 0 ? 1 : 0);
        shownMixer().strips[c]->meter->setLevel(8 * c);
    }
    const auto image = Screenshot::of(*editor);
    EXPECT_TRUE(Screenshot::save(image, "mixer.png"));
    // The strips are drawn: the strip outline colour shows inside the mixer's area.
    const auto mixerArea = shownMixer().getBounds();
    EXPECT_GT(countPixels(image.getClippedImage(mixerArea), juce::Colour(0xFF5B5B5B)), 0);
}
} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
