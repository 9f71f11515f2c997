// The setup selector in the editor: the selection road's host rows and instrument bytes for
// program and setup choices, the selector's keypad and bank buttons, the zone preview and
// its edits, the setup info text written back and read back, and one journey from the
// MULTI tab to the instrument and the host.
#include "support/EditorProbe.h"
#include "support/EditorRig.h"
#include "support/SelectorRig.h"
#include "support/WidgetEvents.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "browsers/InfoDescClass.h"
#include "browsers/StpSelClass.h"
#include "browsers/ZonesArray.h"
#include "core/PluginEditor.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "editor/MainComp.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/ProgBar.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QelGrid_Mlt.h"
#include "widgets/VlmCont.h"
#include "widgets/ZoneKeyClass.h"

#include <functional>
#include <map>

using R = juce::Rectangle<int>;

namespace
{
// A zone as the setups carry it, laid out so that the zone walk finds its program block.
struct ZoneValues
{
    int status, low, high, program;
};

// Bytes of a zone: no controls, no switches, eight empty typed blocks, then enough
// controller entries that the zone is long enough for its positions to be recorded.
Bytes zoneBytes(const ZoneValues& z)
{
    constexpr int kProgramAt = 136, kAnchor = 205, kEntries = 185;
    Bytes b((size_t)(kAnchor + 56 + 4 * kEntries), 0);
    b[2] = (juce::uint8)z.status;
    b[18] = (juce::uint8)z.low;
    b[19] = (juce::uint8)z.high;
    b[kProgramAt] = (juce::uint8)(z.program >> 8);
    b[kProgramAt + 1] = (juce::uint8)(z.program & 0xFF);
    b[kAnchor + 52] = (juce::uint8)(kEntries >> 8);
    b[kAnchor + 53] = (juce::uint8)(kEntries & 0xFF);
    return b;
}

// A setup record: name, common block with the zone count, then the zones.
juce::MemoryBlock setupRecord(const juce::String& name, const std::vector<ZoneValues>& zones)
{
    Bytes common(462, 0);
    for (int i = 0; i < 20; ++i)
        common[(size_t)i] = (juce::uint8)(i < name.length() ? name[i] : ' ');
    common[67] = (juce::uint8)zones.size();
    juce::MemoryBlock record(common.data(), common.size());
    for (const auto& z : zones)
    {
        const auto b = zoneBytes(z);
        record.append(b.data(), b.size());
    }
    return record;
}

std::vector<ZoneValues> zonesOf(int n)
{
    std::vector<ZoneValues> zones;
    for (int z = 0; z < n; ++z)
        zones.push_back({z % 3 == 2 ? 1 : 2, 24 + 4 * z, 48 + 4 * z, 1 + z});
    return zones;
}

struct SetupRig : EditorRig
{
    SetupRig() : EditorRig(Opening::Later) {}
    MainComp& open()
    {
        openEditor(*p);
        dismissSplash();
        settle();
        return main();
    }
    MainComp& openSelector()
    {
        auto& m = open();
        m.Change_MODE(2);
        settle();
        return m;
    }
    // Stores a setup under `id` in the plug-in's bank.
    void storeSetup(int id, const juce::MemoryBlock& record)
    {
        ASSERT_TRUE(engine().rl6().setupStore().bank.ReplaceItem(id, record)) << id;
    }
    std::vector<Bytes> heard(juce::uint8 command)
    {
        std::vector<Bytes> r;
        for (auto& m : instrument->received())
            if (m.size() > 5 && m[0] == 0xF0 && m[5] == command) r.push_back(m);
        return r;
    }
    std::vector<Bytes> controllersHeard()
    {
        std::vector<Bytes> r;
        for (auto& m : instrument->received())
            if (!m.empty() && (m[0] & 0xF0) == 0xB0) r.push_back(m);
        return r;
    }
    std::map<int, float> hostValues()
    {
        std::map<int, float> r;
        for (const auto& c : host.takeChanges())
            r[c.row] = c.value;
        return r;
    }
};
} // namespace

// --- the selection road ----------------------------------------------------------

struct RoadCase
{
    const char* name;
    bool setup; // else a program on `channel`
    int channel, id;
    std::vector<std::pair<int, int>> queued;
    Bytes select; // what the instrument gets once the host has set the rows
};

// Each choice queues its bank and number rows, the host hears both inside 0..1 and the
// instrument gets exactly one select, for the object chosen: no setup made of the new bank
// and the old number goes out first. Played back by the host, the values give the same object.
// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(SetupRig);
TEST_F(SetupRig, ChoicesReachTheHostAndTheInstrumentOnce)
{
    engine().options().programChangeByAutomation = true;
    auto& m = openSelector();
    const RoadCase cases[] = {
        {"factory program", false, 1, 133, {{30, 1}, {31, 5}}, programSelect(1, 1, 5)},
        {"user program", false, 15, 4098, {{254, 32}, {255, 2}}, programSelect(15, 32, 2)},
        {"last user program", false, 0, 8191, {{14, 63}, {15, 127}}, programSelect(0, 63, 127)},
        {"factory setup", true, 0, 5, {{2312, 0}, {2313, 5}}, multiSelect(0, 5)},
        {"user setup, new bank", true, 0, 4101, {{2312, 32}, {2313, 5}}, multiSelect(32, 5)},
        {"same number, other bank", true, 0, 5, {{2312, 0}, {2313, 5}}, multiSelect(0, 5)},
        {"last user setup", true, 0, 8191, {{2312, 63}, {2313, 127}}, multiSelect(63, 127)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drain();
        host.takeChanges();
        const auto command = (juce::uint8)(c.setup ? 0x11 : 0x20);
        const auto before = heard(command).size();
        if (c.setup)
            m.Select_STP(c.id, true);
        else
            m.Select_PRG(c.channel, c.id, true);
        EXPECT_EQ(queuedPairs(), c.queued);

        drain();
        ASSERT_TRUE(waitFor([&] { return heard(command).size() > before; }));
        settle();
        const auto selects = heard(command);
        ASSERT_EQ(selects.size(), before + 1);
        EXPECT_EQ(selects.back(), c.select);

        const auto values = hostValues();
        for (const auto& [row, value] : c.queued)
        {
            ASSERT_EQ(values.count(row), 1u) << row;
            EXPECT_TRUE(values.at(row) >= 0.0f && values.at(row) <= 1.0f) << row;
        }

        // Another object, then the host plays its values back: the chosen object returns.
        if (c.setup)
            m.Select_STP(1, true);
        else
            m.Select_PRG(c.channel, 1, true);
        drain();
        ASSERT_TRUE(waitFor([&] { return heard(command).size() == before + 2; }));
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
        for (const auto& [row, value] : c.queued)
            p->setParameter(row, values.at(row));
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
        ASSERT_TRUE(waitFor([&] { return heard(command).size() == before + 3; }));
        settle();
        EXPECT_EQ(heard(command).size(), before + 3);
        EXPECT_EQ(heard(command).back(), c.select);
        if (c.setup)
        {
            EXPECT_EQ(table().getValue(2304), c.id);
        }
    }
}

// The host moving only the multi bank row sends nothing until the number row follows.
TEST_F(SetupRig, MultiBankRowAloneSendsNoSetup)
{
    const auto before = heard(0x11).size();
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    p->setParameter(2312, 40.0f / 63.0f);
    settle();
    EXPECT_EQ(heard(0x11).size(), before);
    p->setParameter(2313, 3.0f / 127.0f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    ASSERT_TRUE(waitFor([&] { return heard(0x11).size() == before + 1; }));
    EXPECT_EQ(heard(0x11).back(), multiSelect(40, 3));
}

// A preview (command 14) loads the setup and shows it; nothing reaches the host or the
// instrument. Other commands do nothing.
TEST_F(SetupRig, PreviewLoadsAndShowsWithoutTheHost)
{
    auto& m = openSelector();
    storeSetup(4100, setupRecord("Preview Four", zonesOf(4)));
    settle();
    drain();
    takeWords();
    const auto before = instrument->received().size();
    m.StpSelMessage(makeEventWord(14, 114, 114, 0, 4100));
    EXPECT_TRUE(queuedPairs().empty());
    const auto words = takeWords();
    EXPECT_NE(std::find(words.begin(), words.end(), valueWord(2304, 4100)), words.end());
    auto& s = *m.getPanel<StpSelClass>(PanelId::Setup);
    EXPECT_EQ(s.lcd()->number(), 4100);
    EXPECT_TRUE(s.lcd()->line1().startsWith("Preview Four"));
    EXPECT_EQ(s.info()->setupId(), 4100);
    EXPECT_EQ(s.info()->infoText(), "-*-");
    EXPECT_EQ(engine().rl6().getCurrentSetup(), 4100);
    EXPECT_EQ(s.zones()->zoneCount(), 4);
    m.StpSelMessage(makeEventWord(13, 114, 114, 0, 5));
    EXPECT_EQ(s.lcd()->number(), 4100);
    settle();
    EXPECT_EQ(instrument->received().size(), before);
}

// --- the zone preview ------------------------------------------------------------

// Rows show the zones of the chosen setup: numbers, programs, keys, bars; rows past the
// zone count are hidden and muted zones veiled.
TEST_F(SetupRig, ZoneRowsFollowTheChosenSetup)
{
    auto& m = openSelector();
    auto& z = *m.getPanel<StpSelClass>(PanelId::Setup)->zones();
    for (int count : {5, 16, 3, 0})
    {
        SCOPED_TRACE(count);
        const auto wanted = zonesOf(count);
        storeSetup(4102, setupRecord("Zones", wanted));
        m.Select_STP(4102, false);
        EXPECT_EQ(z.zoneCount(), count);
        for (int r = 0; r < ZonesArray::kRows; ++r)
        {
            SCOPED_TRACE(r);
            const bool used = r < count;
            EXPECT_EQ(z.programs()[r]->isVisible(), used);
            EXPECT_EQ(z.lowKeys()[r]->isVisible(), used);
            EXPECT_EQ(z.highKeys()[r]->isVisible(), used);
            EXPECT_EQ(z.bars()[r]->isVisible(), used);
            EXPECT_FALSE(z.statuses()[r]->isVisible());
            const bool veiled = used && wanted[(size_t)r].status != 2;
            EXPECT_EQ(z.veils()[r]->getBounds(), veiled ? ZonesArray::veilPlace(r) : ZonesArray::kVeilAway);
            if (!used) continue;
            const auto& s = wanted[(size_t)r];
            EXPECT_EQ(z.programs()[r]->value(), s.program);
            EXPECT_EQ(z.lowKeys()[r]->value(), s.low);
            EXPECT_EQ(z.highKeys()[r]->value(), s.high);
            EXPECT_EQ(z.bars()[r]->lowKey(), s.low);
            EXPECT_EQ(z.bars()[r]->highKey(), s.high);
        }
    }
}

struct StatusCase
{
    int status, shown;
    bool veiled;
};

// The status byte is clamped into the holder's range: only "Active" (and above) plays.
TEST_F(SetupRig, StatusDecidesTheVeil)
{
    auto& m = openSelector();
    auto& z = *m.getPanel<StpSelClass>(PanelId::Setup)->zones();
    const StatusCase cases[] = {{0, 1, true}, {1, 1, true}, {2, 2, false}, {5, 2, false}, {6, 2, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        storeSetup(4103, setupRecord("Status", {{c.status, 10, 20, 7}}));
        m.Select_STP(4103, false);
        EXPECT_EQ(z.statuses()[0]->value(), c.shown);
        EXPECT_EQ(z.veils()[0]->getBounds(), c.veiled ? ZonesArray::veilPlace(0) : ZonesArray::kVeilAway);
    }
}

// Zone data cut short anywhere reads 0 and never past the data: a setup whose zones run
// out, or whose zone count names more zones than it holds, shows what is there.
TEST_F(SetupRig, ShortZoneDataReadsZero)
{
    auto& m = openSelector();
    auto& z = *m.getPanel<StpSelClass>(PanelId::Setup)->zones();
    const auto full = setupRecord("Short", zonesOf(4));
    for (size_t cut : {(size_t)462, (size_t)470, (size_t)480, (size_t)1200, (size_t)2000, full.getSize() - 1})
    {
        SCOPED_TRACE((int)cut);
        auto record = full;
        record.setSize(cut);
        storeSetup(4104, record);
        m.Select_STP(4104, false);
        EXPECT_EQ(z.zoneCount(), 4);
        for (int r = 0; r < 4; ++r)
        {
            EXPECT_GE(z.lowKeys()[r]->value(), 0);
            EXPECT_LE(z.highKeys()[r]->value(), 127);
        }
    }
    // A zone count beyond sixteen shows sixteen rows.
    auto many = setupRecord("Many", zonesOf(2));
    static_cast<juce::uint8*>(many.getData())[67] = 40;
    storeSetup(4104, many);
    m.Select_STP(4104, false);
    EXPECT_EQ(z.zoneCount(), 16);
}

struct EditCase
{
    const char* name;
    std::function<void(ZonesArray&)> act;
    int lastByte, written; // the byte of every edit sent, and the value of the last
    int low, high;
};

// Edits go to the instrument as seven-controller edits on channel 1 (class 5, the zone, the
// value's byte); the other key box and the bar follow without writing.
TEST_F(SetupRig, ZoneEditsAreSevenControllerEdits)
{
    auto& m = openSelector();
    auto& z = *m.getPanel<StpSelClass>(PanelId::Setup)->zones();
    constexpr int row = 1;
    const auto dragBox = [](VlmCont& box, int steps)
    {
        press(box, 10, 10);
        drag(box, 10, 10 - 3 * steps); // one step per 3 pixels up
        release(box, 10, 10 - 3 * steps);
    };
    const EditCase cases[] = {
        {"low dragged past high", [&](ZonesArray& a) { dragBox(*a.lowKeys()[row], 30); }, 15, 70, 70, 70},
        {"high dragged below low", [&](ZonesArray& a) { dragBox(*a.highKeys()[row], -25); }, 16, 35, 35, 35},
        {"low onto high", [&](ZonesArray& a) { dragBox(*a.lowKeys()[row], 20); }, 15, 60, 60, 60},
        {"program wheel", [&](ZonesArray& a) { wheel(*a.programs()[row], 1.0f); }, 14, 8, 40, 60},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        storeSetup(4105, setupRecord("Edit", {{2, 0, 0, 1}, {2, 40, 60, 7}}));
        m.Select_STP(4105, false);
        settle();
        midi.devices.clearSent(kOut);
        c.act(z);
        settle();
        const auto out = sent(7);
        ASSERT_EQ(out.size(), 7u);
        EXPECT_EQ(out, xpn(0, {5, row, 0, 0, c.lastByte}, c.written));
        EXPECT_EQ(z.lowKeys()[row]->value(), c.low);
        EXPECT_EQ(z.highKeys()[row]->value(), c.high);
        EXPECT_EQ(z.bars()[row]->lowKey(), c.low);
        EXPECT_EQ(z.bars()[row]->highKey(), c.high);
        // The boxes' words do not pile up.
        EXPECT_TRUE(z.lowKeys()[row]->events().isEmpty());
        EXPECT_TRUE(z.highKeys()[row]->events().isEmpty());
        EXPECT_TRUE(z.programs()[row]->events().isEmpty());
    }
}

// Dragging the bar writes both keys on every move, keeping the width inside the keyboard.
TEST_F(SetupRig, BarDragWritesBothKeys)
{
    auto& m = openSelector();
    auto& z = *m.getPanel<StpSelClass>(PanelId::Setup)->zones();
    storeSetup(4106, setupRecord("Bar", {{2, 36, 60, 3}}));
    m.Select_STP(4106, false);
    midi.devices.clearSent(kOut);
    auto& bar = *z.bars()[0];
    const float keyWidth = 341.0f / 127.0f;
    press(bar, 100, 7);
    drag(bar, 100 + (int)std::ceil(10 * keyWidth), 7);
    settle();
    EXPECT_EQ(sent(14), join({xpn(0, {5, 0, 0, 0, 15}, 46), xpn(0, {5, 0, 0, 0, 16}, 70)}));
    EXPECT_EQ(z.lowKeys()[0]->value(), 46);
    EXPECT_EQ(z.highKeys()[0]->value(), 70);

    drag(bar, 340, 7); // far right: stops at 127 with the width kept
    settle();
    release(bar, 340, 7);
    settle();
    EXPECT_EQ(z.highKeys()[0]->value(), 127);
    EXPECT_EQ(z.lowKeys()[0]->value(), 127 - 24);
    const auto all = sent(28);
    EXPECT_EQ(Bytes(all.back()), xpn(0, {5, 0, 0, 0, 16}, 127).back());
}

// --- the selector's own controls -------------------------------------------------

struct KeypadCase
{
    std::string keys;
    int typed;
};

TEST_F(SetupRig, KeypadTypesAtMostFourDigits)
{
    auto& m = openSelector();
    auto& s = *m.getPanel<StpSelClass>(PanelId::Setup);
    const auto type = [&](const std::string& keys)
    {
        for (char k : keys)
            SelectorRig::tap(SelectorRig::find(s.keypadButtons(), k == 'C' ? "CLEAR"
                                                                  : k == 'E'
                                                                      ? "ENTER"
                                                                      : juce::String::charToString(k)));
    };
    const KeypadCase cases[] = {{"12345", 1234}, {"0", 0}, {"07", 7}, {"9C", 0}, {"C0", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        type("C");
        type(c.keys);
        EXPECT_EQ(s.lcd()->typedNumber(), c.typed);
    }

    // ENTER with nothing typed, or a number no setup carries, selects nothing.
    struct Sink : StpSelListener
    {
        std::vector<juce::uint64> words;
        void StpSelMessage(unsigned long long w) override { words.push_back(w); }
    } sink;
    s.addStpSelListener(&sink);
    type("CE");
    s.grid()->dispatchPendingMessages();
    EXPECT_TRUE(sink.words.empty());

    // USER filters the grid; ENTER still finds a factory setup, index-set word first.
    SelectorRig::tap(SelectorRig::find(s.bankButtons(), "USER"));
    EXPECT_TRUE(s.bankButtons()[1]->on());
    for (int id : s.grid()->items())
        EXPECT_GE(id, 4096);
    type("3E");
    s.grid()->dispatchPendingMessages();
    ASSERT_EQ(sink.words.size(), 2u);
    EXPECT_EQ(eventCommand(sink.words[0]), 14);
    EXPECT_EQ(eventCommand(sink.words[1]), 7);
    EXPECT_EQ(eventValue(sink.words[1]), 3);
    EXPECT_EQ(eventGroup(sink.words[1]), 114);
}

struct BankCase
{
    const char* caption;
    int lit;
    std::function<bool(int)> listed;
};

TEST_F(SetupRig, BankButtonsListAndLightAlone)
{
    auto& m = openSelector();
    auto& s = *m.getPanel<StpSelClass>(PanelId::Setup);
    const BankCase cases[] = {{"FACTORY", 0, [](int id) { return id < 4096; }},
                              {"USER", 1, [](int id) { return id >= 4096; }},
                              {"ALL", 2, [](int) { return true; }}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.caption);
        const int current = engine().rl6().getCurrentSetup();
        SelectorRig::tap(SelectorRig::find(s.bankButtons(), c.caption));
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(s.bankButtons()[b]->on(), b == c.lit);
        for (int id : s.grid()->items())
            EXPECT_TRUE(c.listed(id)) << id;
        EXPECT_EQ(s.grid()->selectedIndex(), -1);
        EXPECT_EQ(engine().rl6().getCurrentSetup(), current);
    }
    // Hidden and shown again: every setup is listed while USER stays lit.
    SelectorRig::tap(SelectorRig::find(s.bankButtons(), "USER"));
    m.SHOW_PANEL(MainComp::kMixerPanel, true, 0, 0, 0);
    EXPECT_EQ(s.getBounds(), R(-3800, -3000, 50, 50));
    m.Change_MODE(2);
    EXPECT_TRUE(s.bankButtons()[1]->on());
    EXPECT_EQ(s.grid()->items(), engine().rl6().setupStore().bank.PopulateBanks(4, 0));
}

struct HeightCase
{
    int height;
    R grid, zones;
};

TEST_F(SetupRig, LayoutFollowsThePanelHeight)
{
    auto& m = openSelector();
    auto& s = *m.getPanel<StpSelClass>(PanelId::Setup);
    EXPECT_EQ(s.getBounds(), R(16, 64, 996, 666));
    EXPECT_EQ(s.grid()->getBounds(), R(16, 16, 320, 580));
    EXPECT_EQ(s.zones()->getBounds(), R(350, 228, 670, 368));
    EXPECT_EQ(s.lcd()->getBounds(), R(350, 16, 280, 150));
    EXPECT_EQ(s.info()->getBounds(), R(350, 172, 600, 20));
    const HeightCase cases[] = {{640, R(16, 16, 320, 580), R(350, 228, 670, 368)},
                                {151, R(16, 16, 320, 580), R(350, 228, 670, 0)},
                                {267, R(16, 16, 320, 174), R(350, 228, 670, 0)},
                                {700, R(16, 16, 320, 638), R(350, 228, 670, 426)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.height);
        s.StpShowMe(16, 64, 996, c.height);
        EXPECT_EQ(s.grid()->getBounds(), c.grid);
        EXPECT_EQ(s.zones()->getBounds(), c.zones);
    }
}

// --- the info text ---------------------------------------------------------------

struct InfoRig : SetupRig
{
    static constexpr int kSetup = 4107;
    Bytes header{1, 2, 3, 4, 5, 6, 7, 8};

    StpSelClass& selector(MainComp& m) { return *m.getPanel<StpSelClass>(PanelId::Setup); }
    // Shown without a playing-mode change, whose input gate would drop the replies.
    MainComp& openSelector()
    {
        auto& m = open();
        m.show_STPSEL(true, 0);
        settle();
        return m;
    }
    void prepare(MainComp& m, const juce::String& text)
    {
        storeSetup(kSetup, setupRecord("Info Setup", zonesOf(2)));
        Bytes info = header;
        info.push_back(0);
        info.push_back((juce::uint8)text.length());
        for (auto c : text)
            info.push_back((juce::uint8)c);
        instrument->setBuffer(11, 0x20, kSetup, 0x33, info);
        const auto record = setupRecord("Info Setup", zonesOf(3));
        instrument->storeObject(155, kSetup, "Read Back",
                                Bytes((const juce::uint8*)record.getData() + 20,
                                      (const juce::uint8*)record.getData() + record.getSize()));
        m.Select_STP(kSetup, false);
    }
    void openEditor(MainComp& m)
    {
        auto& info = *selector(m).info();
        click(info, 20, 8);
        ASSERT_EQ(info.viewState(), InfoDescClass::kEditView);
    }
};

// Strip → editor (asks the instrument) → OK with a new text: the buffer dump carries the
// received header, the new length and the characters; 400 ms later the setup is read back
// through the transfer protocol, and the strip returns.
// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(InfoRig);
TEST_F(InfoRig, TextRoundTripsThroughTheInstrument)
{
    auto& m = openSelector();
    prepare(m, "Old info");
    auto& info = *selector(m).info();
    EXPECT_EQ(info.infoText(), "-*-");
    openEditor(m);
    EXPECT_EQ(info.getBounds(), selector(m).getLocalBounds());
    EXPECT_EQ(info.editor()->getBounds(), R(50, 140, 996 - 100, 24));
    ASSERT_TRUE(waitFor([&] { return info.infoText() == "Old info"; }));
    EXPECT_EQ(info.editor()->getText(), "Old info");
    // A click on the editing panel changes nothing.
    click(info, 5, 5);
    EXPECT_EQ(info.viewState(), InfoDescClass::kEditView);

    midi.devices.clearSent(kOut);
    info.editor()->setText("New text", false);
    SelectorRig::tap(info.okButton());
    Bytes written = header;
    written.push_back(0);
    written.push_back(8);
    for (auto c : juce::String("New text"))
        written.push_back((juce::uint8)c);
    Bytes expected{0xF0, 0x07, 0x46, 0x07, 0x00, 11, kSetup >> 7, kSetup & 127, 0x20, 0x33, 0x00, 0x01};
    const auto packed = InstrumentEmulator::pack(written);
    expected.insert(expected.end(), packed.begin(), packed.end());
    expected.push_back(0xF7);
    const auto out = sent(1);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), expected);
    ASSERT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
    auto kept = instrument->buffer(11, 0x20, kSetup, 0x33);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(Bytes(kept->begin(), kept->begin() + (long)juce::jmin(kept->size(), written.size())), written);

    // The read-back runs through the transfer protocol, carried by a hidden progress dialog
    // in single mode that shows what it fetches, and ends by itself.
    ASSERT_TRUE(waitFor([&] { return info.progressDialog() != nullptr; }));
    const auto& progress = *info.progressDialog();
    EXPECT_EQ(progress.getParentComponent(), &info);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(progress.getBounds(), R(0, 0, 300, 50));
    EXPECT_EQ(progress.single, 1);
    EXPECT_FALSE(progress.cancelButton->isVisible());
    EXPECT_FALSE(progress.firstField.isVisible());
    ASSERT_TRUE(waitFor(
        [&] { return engine().rl6().setupStore().bank.GetObjName(kSetup).trimEnd() == "Read Back"; }));
    ASSERT_TRUE(waitFor([&] { return !info.readingBack(); }));
    EXPECT_EQ(progress.status.getText(), "Receiving ID#: " + juce::String(kSetup) + " " +
                                             juce::String("Read Back").paddedRight(' ', 20));
    EXPECT_EQ(info.progressDialog(), &progress); // it stays, hidden, until the next read-back
    EXPECT_FALSE(heard(0x5A).empty());
    EXPECT_FALSE(EngineProbe::isTransferRunning(engine()));
    EXPECT_EQ(info.viewState(), InfoDescClass::kStripView);
    EXPECT_EQ(info.getBounds(), R(350, 172, 600, 20));
    EXPECT_FALSE(info.editor()->isVisible());
    EXPECT_EQ(info.infoText(), "New text");
    EXPECT_EQ(engine().rl6().setupStore().bank.GetObjName(kSetup).trimEnd(), "Read Back");
}

// OK without a change and Cancel close the editor and send nothing.
TEST_F(InfoRig, UnchangedOkAndCancelSendNothing)
{
    auto& m = openSelector();
    prepare(m, "Same");
    auto& info = *selector(m).info();
    for (bool ok : {true, false})
    {
        SCOPED_TRACE(ok);
        openEditor(m);
        ASSERT_TRUE(waitFor([&] { return info.infoText() == "Same"; }));
        settle();
        midi.devices.clearSent(kOut);
        if (!ok) info.editor()->setText("Changed", false);
        SelectorRig::tap(ok ? info.okButton() : info.cancelButton());
        EXPECT_EQ(info.viewState(), InfoDescClass::kStripView);
        // Past the time a write's read-back would start.
        EXPECT_TRUE(waitForTimerRound(InfoDescClass::kReadBackDelayMs));
        settle();
        EXPECT_TRUE(midi.devices.sent(kOut).empty());
        EXPECT_FALSE(info.readingBack());
    }
}

// A read-back the instrument never answers: Cancel ends it, or it gives up by itself after
// a silence; either way later SysEx reaches its receivers again.
TEST_F(InfoRig, SilentReadBackEndsOnCancelOrByItself)
{
    auto& m = openSelector();
    auto& info = *selector(m).info();
    for (bool cancel : {true, false})
    {
        SCOPED_TRACE(cancel);
        instrument->setAnswer(InstrumentEmulator::Answer::normal);
        prepare(m, "Quiet");
        openEditor(m);
        ASSERT_TRUE(waitFor([&] { return info.infoText() == "Quiet"; }));
        instrument->setAnswer(InstrumentEmulator::Answer::none);
        info.editor()->setText("Louder", false);
        SelectorRig::tap(info.okButton());
        ASSERT_TRUE(waitFor([&] { return info.readingBack(); }));
        ASSERT_TRUE(EngineProbe::isTransferRunning(engine()));
        if (cancel)
        {
            SelectorRig::tap(info.cancelButton());
            EXPECT_FALSE(EngineProbe::isTransferRunning(engine()));
        }
        else
        {
            // A timer due at half the silence fires before the silence is out.
            EXPECT_TRUE(waitForTimerRound(InfoDescClass::kReadBackSilenceMs / 2));
            EXPECT_TRUE(EngineProbe::isTransferRunning(engine()));
            ASSERT_TRUE(waitFor([&] { return !info.readingBack(); },
                                InfoDescClass::kReadBackSilenceMs + kWaitDeadlineMs));
            EXPECT_FALSE(EngineProbe::isTransferRunning(engine()));
        }
        EXPECT_EQ(info.viewState(), InfoDescClass::kStripView);

        // The instrument's info reply goes to the setup store again.
        info.ChangeToEdit(400, 300);
        EXPECT_EQ(info.editor()->getBounds(), R(0, 140, 400, 24));
        EXPECT_EQ(info.cancelButton()->getBounds(), R(85, 200, 100, 20));
        EXPECT_EQ(info.okButton()->getBounds(), R(215, 200, 100, 20));
        Bytes reply = header;
        reply.push_back(0);
        reply.push_back(5);
        for (auto c : juce::String("Again"))
            reply.push_back((juce::uint8)c);
        instrument->transmit({InstrumentEmulator::bufferData(11, 0x20, kSetup, 0x33, 0, reply)});
        ASSERT_TRUE(waitFor([&] { return info.infoText() == "Again"; }));
        SelectorRig::tap(info.cancelButton());
    }
}

struct ReplyCase
{
    const char* name;
    Bytes block;
    juce::String shown;
};

// Replies are taken only for the shown setup, and only as far as they reach.
TEST_F(InfoRig, RepliesAreReadWithinTheirBytes)
{
    auto& m = openSelector();
    prepare(m, "Start");
    auto& info = *selector(m).info();
    openEditor(m);
    ASSERT_TRUE(waitFor([&] { return info.infoText() == "Start"; }));
    const ReplyCase cases[] = {
        {"length 0 keeps the text", {1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, "Start"},
        {"no length field", {1, 2, 3}, "Start"},
        {"length past the end", {1, 2, 3, 4, 5, 6, 7, 8, 0, 40, 'A', 'b'}, "Ab"},
        {"zero bytes skipped, high bytes kept",
         {1, 2, 3, 4, 5, 6, 7, 8, 0, 4, 'x', 0, 0xE9, 'y'},
         juce::String("x") + juce::String::charToString((juce::juce_wchar)0xE9) + "y"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        instrument->transmit({InstrumentEmulator::bufferData(11, 0x20, kSetup, 0x33, 0, c.block)});
        ASSERT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
        ASSERT_TRUE(waitForPostedMessages());
        EXPECT_EQ(info.infoText(), c.shown);
    }
    // Another setup's reply is not shown.
    instrument->transmit({InstrumentEmulator::bufferData(
        11, 0x20, kSetup + 1, 0x33, 0, {1, 2, 3, 4, 5, 6, 7, 8, 0, 5, 'O', 't', 'h', 'e', 'r'})});
    ASSERT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
    ASSERT_TRUE(waitForPostedMessages());
    EXPECT_NE(info.infoText(), "Other");
    // Texts past 127 characters are cut when written.
    midi.devices.clearSent(kOut);
    info.editor()->setText(juce::String::repeatedString("z", 140), false);
    SelectorRig::tap(info.okButton());
    const auto out = sent(1);
    ASSERT_FALSE(out.empty());
    const auto data = InstrumentEmulator::unpack(Bytes(out.front().begin() + 12, out.front().end() - 1));
    ASSERT_GE(data.size(), 10u + 127u);
    EXPECT_EQ(data[8], 0);
    EXPECT_EQ(data[9], 127);
    for (size_t i = 10; i < 137; ++i)
        EXPECT_EQ(data[i], 'z') << i;
}

// --- the journey -----------------------------------------------------------------

// The MULTI tab opens the selector; USER lists the user setups; a click on a row chooses a
// 4-zone setup, the host hears the multi rows and the instrument the select, once; a wheel
// turn on a zone's program writes it; a 16-zone setup fills every row. Screenshots of both.
TEST_F(SetupRig, MultiTabToTheInstrumentAndTheHost)
{
    storeSetup(4097, setupRecord("Four Zone Split", zonesOf(4)));
    storeSetup(4098, setupRecord("Sixteen Zone Stack", zonesOf(16)));
    auto& m = open();
    auto* tab = pressTab(AppBar::kMulti);
    ASSERT_NE(tab, nullptr);
    settle();
    ASSERT_NE(m.getPanel<StpSelClass>(PanelId::Setup), nullptr);
    auto& s = *m.getPanel<StpSelClass>(PanelId::Setup);
    EXPECT_TRUE(m.isShown(PanelId::Setup));
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(p->getPlayingMode(), 2);
    EXPECT_TRUE(tab->on());

    SelectorRig::tap(SelectorRig::find(s.bankButtons(), "USER"));
    ASSERT_GE(s.grid()->items().size(), 2);
    ASSERT_EQ(s.grid()->items()[0], 4097);

    const auto choose = [&](int row, int setup)
    {
        drain();
        host.takeChanges();
        const auto before = heard(0x11).size();
        click(*s.grid(), 60, StpSelClass::kGridRowHeight * row + 20);
        s.grid()->dispatchPendingMessages();
        ASSERT_TRUE(waitFor([&] { return heard(0x11).size() > before; }));
        settle();
        EXPECT_EQ(heard(0x11).size(), before + 1);
        EXPECT_EQ(heard(0x11).back(), multiSelect(setup / 128, setup % 128));
        const auto values = hostValues();
        ASSERT_EQ(values.count(2312), 1u);
        ASSERT_EQ(values.count(2313), 1u);
        EXPECT_FLOAT_EQ(values.at(2312), (float)(setup / 128) / 63.0f);
        EXPECT_FLOAT_EQ(values.at(2313), (float)(setup % 128) / 127.0f);
        EXPECT_EQ(s.lcd()->number(), setup);
    };

    choose(0, 4097);
    EXPECT_EQ(s.zones()->zoneCount(), 4);
    EXPECT_TRUE(s.lcd()->line1().startsWith("Four Zone Split"));
    EXPECT_TRUE(Screenshot::save(*editor, "setup-selector-4-zones.png"));

    // A wheel turn on the first zone's program writes program 2 of zone 0.
    midi.devices.clearSent(kOut);
    wheel(*s.zones()->programs()[0], 1.0f);
    EXPECT_EQ(sent(7), xpn(0, {5, 0, 0, 0, 14}, 2));

    choose(1, 4098);
    EXPECT_EQ(s.zones()->zoneCount(), 16);
    for (int r = 0; r < 16; ++r)
        EXPECT_TRUE(s.zones()->programs()[r]->isVisible()) << r;
    EXPECT_TRUE(Screenshot::save(*editor, "setup-selector-16-zones.png"));
}

// --- threads ---------------------------------------------------------------------

struct SetupZonesThreads : SetupRig
{
};

THREADED_SUITE(SetupZonesThreads);

// Zones of the edited multi arrive from the instrument on the MIDI input thread while the
// selector refreshes its rows on the message thread: each refresh reads whole zones.
TEST_F(SetupZonesThreads, ZonesArrivingWhileTheSelectorRefreshes)
{
    storeSetup(4108, setupRecord("Race", zonesOf(8)));
    auto& m = openSelector();
    auto& z = *m.getPanel<StpSelClass>(PanelId::Setup)->zones();
    for (int round = 0; round < 40; ++round)
    {
        const ZoneValues values{2, round % 60, 60 + round % 60, 1 + round};
        instrument->transmit({InstrumentEmulator::bufferData(11, 0, 0, 2, round % 8, zoneBytes(values))});
        m.Select_STP(4108, false);
        for (int r = 0; r < z.zoneCount(); ++r)
            EXPECT_LE(z.lowKeys()[r]->value(), z.highKeys()[r]->value());
        ASSERT_TRUE(waitForPostedMessages());
    }
    ASSERT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
    m.Select_STP(4108, false);
    EXPECT_EQ(z.zoneCount(), 8);
}
