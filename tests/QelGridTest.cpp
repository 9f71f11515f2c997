/*
 * Tests a scrolling two-column list widget that shows a bank's ids with their names and
 * categories, fed here by a fake bank, and that queues each user action as a packed event word
 * tagged with the grid's kind and channel. Each test configures a grid, populates it from the
 * bank, drives it by method calls or synthetic mouse and wheel input, then drains the words as
 * (command, value) pairs and checks selection, top row and scroll state. Command 14 comes when a
 * call moves the selection, 7 when a choice is reported, and 0x5b with a right or ctrl click. The
 * grid also signals its owner through one coalesced change message, and the QelGrid_Mlt variant is
 * checked where it differs.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "support/WidgetEvents.h"
#include "widgets/QelGrid.h"
#include "widgets/QelGrid_Mlt.h"

namespace
{
// A bank of ids with names, listed by mode 4 (all) and mode 1 (param = first id).
struct FakeBank
{
    juce::Array<int> ids;
    // Mode 4 lists every id and mode 1 the ids at or above param; any other mode gives an empty
    // list.
    juce::Array<int> PopulateBanks(int mode, int param)
    {
        if (mode == 4) return ids;
        juce::Array<int> out;
        if (mode == 1)
            for (int id : ids)
                if (id >= param) out.add(id);
        return out;
    }
    // Ids of zero or below get an empty name; odd ids get the category "PIANO" and even ids none.
    juce::String GetObjName(int id) { return id > 0 ? "Name " + juce::String(id) : juce::String(); }
    juce::String GetCategory_M(int id) { return id % 2 ? "PIANO" : ""; }
};

// Consecutive ids, for example bankOf(4096, 30) gives 4096 to 4125.
FakeBank bankOf(int first, int count)
{
    FakeBank b;
    for (int i = 0; i < count; ++i)
        b.ids.add(first + i);
    return b;
}

// The configuration every owner gives its grid.
template <typename Grid> void configure(Grid& grid, int height, int channel, int kind)
{
    grid.Initialize({50, 180, 0, 0});
    grid.setColumnCount(2);
    grid.setRowCount(128);
    grid.setRowHeight(34);
    grid.setNumberFontSize(14);
    grid.setNameFontSize(15);
    grid.setCategoryFontSize(11);
    grid.setSelectedRowFill(juce::Colour(0x22606060));
    grid.setNumberColour(juce::Colour(0xFFAAAAAA));
    grid.setNameColour(juce::Colour(0xFFCCCCCC));
    grid.setCategoryColour(juce::Colour(0xFFBBBBBB));
    grid.setSelectedNumberColour(juce::Colour(0xFFEEEEEE));
    grid.setSelectedNameColour(juce::Colour(0xFFFFFFFF));
    grid.setSelectedCategoryColour(juce::Colour(0xFFFFFFFF));
    grid.setBounds(0, 0, 274, height);
    // The home bounds are taken from the bounds just set, so both describe the same 274-pixel-wide
    // area.
    grid.setHomeBounds(grid.getBounds());
    grid.setChannel(channel);
    grid.setKind(kind);
}

using Words = std::vector<std::pair<int, int>>;

// Checks that every queued word carries the grid's kind as both id and group and its channel, then
// empties the queue so the next action starts from nothing.
Words drain(QelGrid& grid)
{
    Words out;
    for (auto w : grid.events())
    {
        EXPECT_EQ(eventId(w), grid.kind());
        EXPECT_EQ(eventGroup(w), grid.kind());
        EXPECT_EQ(eventChannel(w), grid.channel());
        out.emplace_back(eventCommand(w), eventValue(w));
    }
    grid.clearEvents();
    return out;
}

struct GridFixture : ::testing::Test
{
    // With 34-pixel rows, 476 / 34 = 14 rows fit, so the highest top row is 30 - 14 = 16.
    FakeBank bank = bankOf(4096, 30); // 30 rows; 14 fit in 476 pixels
    QelGrid grid{bank};
    void SetUp() override
    {
        configure(grid, 476, 5, 11);
        grid.Populate(4, 0);
    }
};
} // namespace

TEST_F(GridFixture, WordsCarryKindChannelAndId)
{
    // Row 2 holds id 4096 + 2 = 4098, so the first word is command 14 with that value.
    grid.SetIndex(2, true);
    EXPECT_EQ(grid.events().getFirst(), makeEventWord(14, 11, 11, 5, 4098));
}

TEST_F(GridFixture, SelectionOperations)
{
    struct Case
    {
        const char* what;
        std::function<void(QelGrid&)> act;
        Words expected;
        int selectedIndex, topRow;
    };
    // Top rows follow the selection: index 4 becomes the top row, while index 24 or 29 is clamped
    // to the highest top row, 16.
    const Case cases[] = {
        {"increment after populate selects row 0",
         [](QelGrid& g) { g.Increment(1); },
         {{14, 4096}, {7, 4096}},
         0,
         0},
        {"increment down from nothing keeps the old value",
         [](QelGrid& g) { g.Increment(-1); },
         {{7, 1}},
         -1,
         0},
        {"increment past the last row",
         [](QelGrid& g)
         {
             // Starting at the last row, a further step sends only the choice word for 4125 and
             // moves nothing.
             g.SetIndex(29, true);
             g.clearEvents();
             g.Increment(1);
         },
         {{7, 4125}},
         29,
         16},
        {"select item quietly", [](QelGrid& g) { g.SelectItem(4100, false); }, {{14, 4100}}, 4, 4},
        {"select item with notification",
         [](QelGrid& g) { g.SelectItem(4120, true); },
         {{14, 4120}, {7, 4120}},
         24,
         16},
        {"select an item not listed", [](QelGrid& g) { g.SelectItem(17, true); }, {}, -1, 0},
        {"set to none keeps the highlighted row",
         [](QelGrid& g)
         {
             g.SetIndex(3, true);
             g.clearEvents();
             g.SetToNone();
         },
         {{7, 0}},
         3,
         3},
        {"index out of range", [](QelGrid& g) { g.SetIndex(30, true); }, {}, -1, 0},
    };
    for (const auto& c : cases)
    {
        // SetUp repopulates the same grid, which resets its selection to -1 and its top row to 0
        // between cases; setSelectedValue(1) is the value a step down from no selection reports.
        SetUp();
        grid.clearEvents();
        grid.setSelectedValue(1);
        c.act(grid);
        EXPECT_EQ(drain(grid), c.expected) << c.what;
        EXPECT_EQ(grid.selectedIndex(), c.selectedIndex) << c.what;
        EXPECT_EQ(grid.topRow(), c.topRow) << c.what;
    }
}

TEST_F(GridFixture, ClicksOnRows)
{
    struct Case
    {
        const char* what;
        int x, y;
        juce::ModifierKeys mods;
        Words expected;
    };
    // Rows are 34 pixels high, so y = 2 * 34 + 5 falls in row 2; x = 0 is outside every row.
    const Case cases[] = {
        {"row 2", 100, 2 * 34 + 5, {}, {{7, 4098}}},
        {"left edge does nothing", 0, 5, {}, {}},
        {"right click adds the context word",
         100,
         5,
         juce::ModifierKeys::rightButtonModifier,
         {{7, 4096}, {0x5b, 4096}}},
        {"ctrl click too", 20, 5, juce::ModifierKeys::ctrlModifier, {{7, 4096}, {0x5b, 4096}}},
    };
    for (const auto& c : cases)
    {
        grid.clearEvents();
        press(grid, c.x, c.y, c.mods);
        release(grid, c.x, c.y);
        EXPECT_EQ(drain(grid), c.expected) << c.what;
    }

    FakeBank few = bankOf(10, 3);
    QelGrid small(few);
    configure(small, 476, 0, 133);
    small.Populate(4, 0);
    // With three rows, a press far below them chooses the last one, id 12 at index 2.
    press(small, 100, 400); // below the last row: the last row
    EXPECT_EQ(drain(small), (Words{{7, 12}}));
    EXPECT_EQ(small.selectedIndex(), 2);

    // An empty bank leaves nothing to select, so a right click sends only the context word and the
    // index stays -1.
    FakeBank none;
    QelGrid empty(none);
    configure(empty, 476, 0, 133);
    empty.Populate(4, 0);
    press(empty, 100, 10, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(empty.selectedIndex(), -1);
    EXPECT_EQ(drain(empty), (Words{{0x5b, 1}})); // only the context word
}

TEST_F(GridFixture, ShortListsDoNotScroll)
{
    // Five rows fit well within the 14 visible, so no top row other than 0 is possible.
    FakeBank few = bankOf(1, 5);
    QelGrid small(few);
    configure(small, 476, 0, 11);
    small.Populate(4, 0);
    paintToImage(small);
    wheel(small, -1.0f);
    EXPECT_EQ(small.topRow(), 0);
    press(small, 100, 10);
    drag(small, 100, 600);
    EXPECT_EQ(small.topRow(), 0);
    small.SetIndex(4, true);
    EXPECT_EQ(small.topRow(), 0);
    // x = 260 is inside the strip beside the rows; with nothing to scroll it neither repeats nor
    // drags.
    press(small, 260, 400); // the strip does not react
    EXPECT_FALSE(small.isTimerRunning());
    EXPECT_FALSE(small.thumbDrag());
}

TEST_F(GridFixture, WheelStopsAtTheLastPosition)
{
    // 30 rows minus 14 visible gives 16.
    const int maxTop = grid.maxTop();
    ASSERT_EQ(maxTop, 16);
    for (int i = 0; i < maxTop; ++i)
        wheel(grid, -1.0f);
    EXPECT_EQ(grid.topRow(), maxTop);
    wheel(grid, -1.0f);
    EXPECT_EQ(grid.topRow(), maxTop);
    EXPECT_EQ(grid.scrollPos(), maxTop);
    // Extra downward steps must not build up past the limit, or the next upward step would not
    // move at once.
    wheel(grid, -1.0f);
    wheel(grid, -1.0f);
    EXPECT_EQ(grid.scrollPos(), maxTop);
    // One step up from the limit moves the view at once to 15.
    wheel(grid, 1.0f);
    EXPECT_EQ(grid.topRow(), maxTop - 1);
    for (int i = 0; i < 40; ++i)
        wheel(grid, 1.0f);
    EXPECT_EQ(grid.topRow(), 0);
}

TEST_F(GridFixture, StripThumbAndRowDrag)
{
    // The thumb position is set only by painting, so its place is read after this call.
    paintToImage(grid); // places the thumb
    ASSERT_EQ(grid.thumbY(), 0);
    // A press below the thumb moves one row and starts a timer whose each tick moves one more,
    // until release.
    press(grid, 260, 300); // below the thumb: one row down and auto-repeat
    EXPECT_EQ(grid.topRow(), 1);
    EXPECT_TRUE(grid.isTimerRunning());
    grid.timerCallback();
    EXPECT_EQ(grid.topRow(), 2);
    release(grid, 260, 300);
    EXPECT_FALSE(grid.isTimerRunning());

    paintToImage(grid);
    press(grid, 260, grid.thumbY() + 10);
    EXPECT_TRUE(grid.thumbDrag());
    // Dragging the thumb far below the widget clamps the view at the highest top row.
    drag(grid, 260, 5000);
    EXPECT_EQ(grid.topRow(), grid.maxTop());
    release(grid, 260, 5000);

    grid.SetIndex(5, true);
    press(grid, 100, 10);
    const int before = grid.topRow();
    // Dragging a row above the widget's top scrolls up one row; dragging far below then scrolls
    // back down one.
    drag(grid, 100, -5);
    EXPECT_EQ(grid.topRow(), before - 1);
    drag(grid, 100, 1000);
    EXPECT_EQ(grid.topRow(), before);
}

TEST_F(GridFixture, ChoicesCoalesceIntoOneCallbackInOrder)
{
    struct Owner : juce::ChangeListener
    {
        QelGrid* grid = nullptr;
        int callbacks = 0;
        Words words;
        void changeListenerCallback(juce::ChangeBroadcaster* source) override
        {
            ASSERT_EQ(source, grid);
            ++callbacks;
            for (auto w : grid->events())
                words.emplace_back(eventCommand(w), eventValue(w));
            grid->clearEvents();
        }
    } owner;
    owner.grid = &grid;
    grid.addChangeListener(&owner);
    // At 34 pixels a row, y = 5, 40 and 75 fall in rows 0, 1 and 2.
    press(grid, 100, 5);
    press(grid, 100, 40);
    press(grid, 100, 75);
    // The three change messages arrive as one callback, which reads all three words in order and
    // clears them.
    grid.dispatchPendingMessages();
    EXPECT_EQ(owner.callbacks, 1);
    EXPECT_EQ(owner.words, (Words{{7, 4096}, {7, 4097}, {7, 4098}}));
    EXPECT_TRUE(grid.events().isEmpty());
    grid.removeChangeListener(&owner);
}

TEST(BankGrid, RowNumbers)
{
    FakeBank bank;
    // Ids shorter than four digits are padded with zeros; longer ones are shown whole.
    bank.ids = {0, 7, 10, 99, 100, 999, 1000, 4096, 10000, 65000};
    QelGrid grid(bank);
    grid.Populate(4, 0);
    const juce::StringArray expected{"0000", "0007", "0010", "0099",  "0100",
                                     "0999", "1000", "4096", "10000", "65000"};
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(grid.FormatBANK(r), expected[r]);
    // Rows outside the list, below 0 or past the last, also read "0000".
    EXPECT_EQ(grid.FormatBANK(-1), "0000");
    EXPECT_EQ(grid.FormatBANK(50), "0000");
}

TEST(BankGrid, UnconfiguredOrTinyGridsNeverDivideByZero)
{
    FakeBank bank = bankOf(1, 40);
    struct Case
    {
        int rowHeight, height;
    };
    // Before configuration (row height 0, no size), smaller than the thumb, exactly the thumb.
    for (const auto& c : {Case{0, 0}, Case{0, 300}, Case{34, 0}, Case{34, 20}, Case{34, 43}, Case{50, 43}})
    {
        // Each size is tried on the plain grid and the QelGrid_Mlt variant, neither set up by
        // configure.
        for (bool setup : {false, true})
        {
            std::unique_ptr<QelGrid> grid;
            if (setup)
                grid = std::make_unique<QelGrid_Mlt>(bank);
            else
                grid = std::make_unique<QelGrid>(bank);
            grid->setSize(274, c.height);
            grid->setRowHeight(c.rowHeight);
            grid->Populate(4, 0);
            paintToImage(*grid, 274, 50);
            press(*grid, 100, 10);
            drag(*grid, 100, 500);
            release(*grid, 100, 500);
            press(*grid, 260, 10);
            drag(*grid, 260, 500);
            release(*grid, 260, 500);
            wheel(*grid, -1.0f);
            grid->timerCallback();
            grid->Increment(3);
            grid->SetIndex(39, true);
            paintToImage(*grid, 274, 50);
            // Whatever the row height or size, including zero, the top row never goes negative and
            // the scroll ratio stays finite.
            EXPECT_GE(grid->topRow(), 0);
            EXPECT_TRUE(std::isfinite(grid->scrollRatio()));
        }
    }
}

TEST(SetupGrid, SelectingAlwaysChooses)
{
    FakeBank bank = bankOf(1, 20);
    QelGrid_Mlt grid(bank);
    // At 58 pixels a row, 8 rows fit, so the highest top row is 20 - 8 = 12.
    configure(grid, 58 * 8, 0, 114);
    grid.setStripX(290);
    grid.setRowHeight(58);
    grid.Initialize({40, 160, 0, 0});
    grid.setBounds(16, 16, 320, 58 * 8);
    grid.Populate(4, 0);
    // Unlike the plain grid, this grid reports a choice even when selecting quietly, so both words
    // follow.
    grid.SelectItem(7, false);
    EXPECT_EQ(drain(grid), (Words{{14, 7}, {7, 7}}));
    grid.SelectItem(99, false);
    EXPECT_TRUE(grid.events().isEmpty());
    press(grid, 100, 60);
    // Selecting id 7 put index 6 at the top, so y = 60 hits the second visible row, index 7, id 8.
    EXPECT_EQ(drain(grid), (Words{{7, 8}})); // second row shown, the view starting at row 6
    EXPECT_EQ(grid.maxTop(), 12);
    // These last steps only paint the grid after its selection moves, with nothing checked
    // afterwards.
    grid.SetIndex(15, true);
    drain(grid);
    paintToImage(grid);
    grid.setSelectedIndex(2);
    paintToImage(grid);
}
