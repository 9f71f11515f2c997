// The virtual parameter table window, opened through the editor's show routine (nothing in
// the editor opens it yet): its rows for programs with and without virtual parameters,
// its scrolling, the cells that ask for the value control, the value written into the
// channel's edit buffer, and CLOSE with the word the editor gets.
#include "support/EditorProbe.h"
#include "support/EditorRig.h"
#include "support/ProgramBytes.h"
#include "support/Threaded.h"
#include "library/VinfoPclass.h"
#include "library/vptGrid.h"
#include "objects/ObjBytes.h"
#include "widgets/QelBut.h"
#include "widgets/VlmCont.h"

namespace
{
constexpr int kChannel = 5;

struct TableWindow : EditorRig
{
    VinfoPclass& show(int channel = kChannel)
    {
        main().show_VinfoP(true, channel);
        return *EditorProbe::parameterTable(main());
    }
    vptGrid& grid() { return *EditorProbe::parameterTable(main())->grid(); }
    void loadProgram(int id, const Bytes& program)
    {
        ASSERT_TRUE(engine().rl6().programStore().bank.ReplaceItem(
            id, juce::MemoryBlock(program.data(), program.size())));
        engine().SetVSTPROG(id, kChannel);
    }
    juce::StringArray row(int r)
    {
        juce::StringArray cells;
        for (int c = 0; c < 6; ++c)
            cells.add(vptGrid::getCaption(engine(), kChannel, r, c));
        return cells;
    }
    int clickY(int r) { return r * vptGrid::kRowHeight + 10; }
};

const std::vector<InfoRecord> kInfo = {
    {1, 0xFFFF, "Volume"}, {7, 0xFFFF, "Cutoff"}, {20, 0xFFFF, "Resonance"}};
const std::vector<VpEntry> kEntries = {{1, 1, 64, 127}, {4, 7, -1, 74},   {13, 20, 100, -1},
                                       {-2, 3, 0, 29},  {12, 9, 127, 11}, {0, 5, 12, 200}};
} // namespace

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(TableWindow);
TEST_F(TableWindow, RowsShowTheProgramsVirtualParameters)
{
    loadProgram(4500, makeProgram(1, {}, kInfo, kEntries));
    // The program panel's request for the window of its channel.
    main().PrgSelMessage(makeEventWord(EventCommand::ShowParameterTable, 0, 0, kChannel, 0));
    ASSERT_NE(EditorProbe::parameterTable(main()), nullptr);
    auto& window = *EditorProbe::parameterTable(main());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.getBounds(),
              juce::Rectangle<int>(16, 64, main().getWidth() - 32, main().getHeight() - 64));
    EXPECT_EQ(grid().getBounds(), juce::Rectangle<int>(84, 56, 810, 540));
    EXPECT_EQ(grid().channel(), kChannel);
    EXPECT_EQ(window.closeButton()->getBounds(), juce::Rectangle<int>(875, 620, 80, 32));
    EXPECT_FALSE(window.valueControl()->isVisible());

    struct Case
    {
        int row;
        juce::StringArray cells; // id, name, sub-system, controller, number, value
    };
    const Case cases[] = {
        {0, {"1", "Volume", "Synth", "MOD WHEEL", "# 127", "64"}},           // 127: the id as controller
        {1, {"7", "Cutoff", "Prg Insert", "CONTROLLER #74", "# 74", "---"}}, // value -1
        {2, {"20", "Resonance", "", "NONE", "# -1", "100"}},                 // sub-system 13, no controller
        {3, {"3", "?", "", "VARIATION", "# 29", "0"}},                       // negative sub-system
        {4, {"9", "?", "Layer Insert 8", "CC PEDAL 1", "# 11", "127"}},
        {5, {"5", "?", "Global", "NONE", "# -56", "12"}}, // 200 read as a signed byte
        {6, {"", "", "", "", "", ""}},                    // beyond the entries
    };
    for (const auto& c : cases)
    {
        auto got = row(c.row);
        // Names of ids the program does not name may come from the channel's FX chains.
        for (int i = 0; i < got.size(); ++i)
            if (c.cells[i] == "?") got.set(i, "?");
        EXPECT_EQ(got, c.cells) << c.row;
    }
    EXPECT_TRUE(vptGrid::getCaption(engine(), kChannel, 0, 6).isEmpty());
    grid().repaint();
    EXPECT_TRUE(Screenshot::save(window, "parameter-table.png"));
}

TEST_F(TableWindow, AProgramWithFewerThanFourEntriesShowsNothingAndIgnoresClicks)
{
    const std::vector<std::pair<const char*, Bytes>> programs = {
        {"three entries", makeProgram(0, {}, kInfo, {{1, 1, 5, 20}, {1, 7, 5, 21}, {1, 20, 5, 22}})},
        {"no entries", makeProgram(2, {}, kInfo, {})},
    };
    int id = 4600;
    for (const auto& [what, program] : programs)
    {
        loadProgram(id++, program);
        show();
        const auto before = engine().rl6().programEdit(kChannel)->getProgram();
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c)
                EXPECT_TRUE(vptGrid::getCaption(engine(), kChannel, r, c).isEmpty()) << what << r << c;
        click(grid(), 700, clickY(0)); // an entry-value cell
        EXPECT_TRUE(grid().codes().isEmpty()) << what;
        grid().dispatchPendingMessages();
        EXPECT_TRUE(EditorProbe::parameterTable(main())->events().isEmpty()) << what;
        EXPECT_EQ(engine().rl6().programEdit(kChannel)->getProgram(), before) << what;
    }
}

TEST_F(TableWindow, ValueAndControllerCellsAskForTheControlAndItsValueIsWritten)
{
    loadProgram(4500, makeProgram(1, {}, kInfo, kEntries));
    auto& window = show();
    ChangeCounter told(window);

    // Cells 0 to 3 only select.
    for (int x : {20, 100, 400, 500})
    {
        press(grid(), x, clickY(1));
        EXPECT_TRUE(grid().codes().isEmpty()) << x;
        EXPECT_EQ(grid().selectedRow(), 1);
    }
    struct Case
    {
        int x, column, group;
        const char* caption;
        int minimum, maximum, value;
        int byte; // within the entry
    };
    const Case cases[] = {{720, 5, 1, "Entry Value", -1, 127, -1, 2}, {660, 4, 2, "MIDI CC", 1, 127, 1, 3}};
    for (const auto& c : cases)
    {
        window.clearEvents();
        press(grid(), c.x, clickY(2));
        EXPECT_EQ(grid().selectedColumn(), c.column);
        grid().dispatchPendingMessages();
        auto& control = *window.valueControl();
        control.dispatchPendingMessages();
        EXPECT_EQ(control.caption(), c.caption);
        EXPECT_EQ(control.minimum(), c.minimum);
        EXPECT_EQ(control.maximum(), c.maximum);
        EXPECT_EQ(control.value(), c.value);
        EXPECT_EQ(control.textId(), 783);
        EXPECT_EQ((int)control.group(), c.group);
        EXPECT_EQ(control.addrB(), 2);
        ASSERT_EQ(window.events().size(), 1);
        EXPECT_EQ(window.events()[0], makeEventWord(EventCommand::ControllerRequest, 2, 0, kChannel, 0));
        EXPECT_FALSE(control.isVisible());

        // The control reports a value: the entry's byte in the edit buffer takes it.
        control.Send_Change(42);
        control.dispatchPendingMessages();
        const auto program = engine().rl6().programEdit(kChannel)->getProgram();
        const ObjBytes bytes(program);
        const auto at = ProgramLayout::vpsStart(bytes) + 4 + 4 * 2 + c.byte;
        EXPECT_EQ(bytes.u8(at), 42) << c.caption;
    }
    // The edit to the instrument went out on the channel with the entry's address.
    const auto out = sent(14);
    const auto expected = join({xpn(kChannel, {1, 0, 9, 2, 1}, 42), xpn(kChannel, {1, 0, 9, 2, 2}, 42)});
    EXPECT_EQ(std::vector<Bytes>(out.end() - 14, out.end()), expected);
    EXPECT_GT(told.deliver(), 0);
}

TEST_F(TableWindow, ScrollingStaysWithinTheThirtyNineRows)
{
    loadProgram(4500, makeProgram(1, {}, kInfo, kEntries));
    show();
    auto& g = grid();
    EXPECT_EQ(g.visibleRows(), 15);
    EXPECT_EQ(g.maxFirstRow(), 24);
    wheel(g, 1.0f); // up at the top
    EXPECT_EQ(g.firstVisibleRow(), 0);
    for (int i = 0; i < 30; ++i)
        wheel(g, -1.0f);
    EXPECT_EQ(g.firstVisibleRow(), 24);
    EXPECT_EQ(g.scrollPosition(), 24);
    wheel(g, 1.0f);
    EXPECT_EQ(g.firstVisibleRow(), 23);
    wheel(g, 0.0f);
    EXPECT_EQ(g.firstVisibleRow(), 23);

    // A press on the strip above the thumb steps up; the rows follow the scroll.
    press(g, 790, 1);
    release(g, 790, 1);
    EXPECT_EQ(g.firstVisibleRow(), 22);
    press(g, 100, clickY(0));
    EXPECT_EQ(g.selectedRow(), 22);
    // Hiding keeps the place.
    main().show_VinfoP(false, 0);
    EXPECT_FALSE(EditorProbe::parameterTable(main())->isVisible());
    EXPECT_EQ(EditorProbe::parameterTable(main())->getBounds(), juce::Rectangle<int>(-4000, -3000, 50, 50));
    show();
    EXPECT_EQ(g.firstVisibleRow(), 22);
    EXPECT_EQ(g.selectedRow(), 22);
}

TEST_F(TableWindow, CloseQueuesTheChannelsProgramAndTheEditorHidesTheWindow)
{
    struct Case
    {
        int program, expected;
    };
    for (auto c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{4500, 4500}})
    {
        table().setValue(16 * kChannel + 11, c.program);
        auto& window = show();
        window.clearEvents();
        EXPECT_EQ(window.closeWord(), makeEventWord(EventCommand::Close, 0, 11, kChannel, c.expected));
        ChangeCounter told(window);
        window.Action_Button(window.closeButton(), VinfoPclass::kCloseId);
        ASSERT_EQ(window.events().size(), 1);
        EXPECT_EQ(window.events()[0], window.closeWord());
        window.dispatchPendingMessages();
        EXPECT_FALSE(window.isVisible()) << c.program;
        EXPECT_FALSE(window.shown);
        EXPECT_TRUE(window.events().isEmpty());
    }
}
