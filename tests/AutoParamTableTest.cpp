/*
 * Tests the automation parameter table, which the engine builds as 2314 rows: 256 mixer rows (16
 * channels by 16 slots), 2048 controller rows (16 channels by 128 controllers) and 10 global rows.
 * The tests check each row's type, range, initial value, caption and names, and the helpers that
 * map a (channel, index) pair to a row. They also check that reads and writes outside the table
 * are inert, that a rebuild keeps values, and that captions and values stay whole when several
 * threads write them. The engine tests go through the processor to check host parameter names,
 * performance panel rows and program state restore.
 */
#include "support/EngineProbe.h"
#include "support/TempHome.h"
#include "core/PluginProcessor.h"
#include "automation/AutoParamTable.h"
#include "automation/AutoParamCaptions.h"

#include <climits>
#include <set>
#include <thread>

// The engine tests call the index-based AudioProcessor parameter methods, which JUCE marks
// deprecated; the matching end macro is the file's last line, so the suppression covers every
// test.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
// expectRowShape compares against this value with != and skips getController for rows that carry
// it.
constexpr int kNotRead = INT_MIN; // the controller column is read on controller rows only
using T = AutoParamType;
using G = AutoParamGroup;
using D = AutoParamDisplay;

// One expected row; the fields are in the same order as the initialisers in kRows. The caption
// holds a numeric code, or is empty on controller rows. hostName adds " Ch.N" on per-channel rows
// and panelName does not.
struct RowCase
{
    // initial is checked only on a freshly built table and, in the engine test, on rows outside
    // the mixer group.
    int row, subIndex, type, controller, group, channel, minValue, maxValue, initial, displayId;
    const char* caption;
    const char* hostName;
    const char* panelName;
};

// First and last row of every family, every mixer slot, every global row.
const RowCase kRows[] = {
    // mixer rows, channel 1, every slot
    {0, 0, T::InsertChain, kNotRead, G::Mixer, 0, 0, 8192, 0, D::FxChainName, "216", "RFU Ch.1", "RFU"},
    {1, 1, T::MixerSetting, kNotRead, G::Mixer, 0, 0, 1, 0, D::OnOff, "201", "Insert Out Ch.1", "Insert Out"},
    {2, 2, T::MixerSetting, kNotRead, G::Mixer, 0, 0, 1, 0, D::OnOff, "202", "FX Alloc Ch.1", "FX Alloc"},
    {3, 3, T::Aux1Chain, kNotRead, G::Mixer, 0, 0, 8192, 0, D::FxChainName, "216", "RFU Ch.1", "RFU"},
    {4, 4, T::MixerSetting, kNotRead, G::Mixer, 0, 0, 100, 0, D::Percent, "204", "Aux 1 Level Ch.1",
     "Aux 1 Level"},
    {5, 5, T::MixerSetting, kNotRead, G::Mixer, 0, 0, 1, 0, D::OnOff, "205", "AUX 1 Out Ch.1", "AUX 1 Out"},
    {6, 6, T::Aux2Chain, kNotRead, G::Mixer, 0, 0, 8192, 0, D::FxChainName, "216", "RFU Ch.1", "RFU"},
    {7, 7, T::MixerSetting, kNotRead, G::Mixer, 0, 0, 120, 0, D::LevelScale, "207", "Aux 2 Level Ch.1",
     "Aux 2 Level"},
    {8, 8, T::MixerSetting, kNotRead, G::Mixer, 0, 0, 1, 0, D::OnOff, "208", "AUX 2 Out Ch.1", "AUX 2 Out"},
    {9, 9, T::MixerSetting, kNotRead, G::Mixer, 0, -64, 64, 0, D::Pan, "209", "Pan Ch.1", "Pan"},
    {10, 10, T::MixerSetting, kNotRead, G::Mixer, 0, -96, 24, 0, D::Decibels, "210", "Level Ch.1", "Level"},
    {11, 11, T::Program, kNotRead, G::Mixer, 0, 1, 8191, 0, D::ProgramName, "211", "Program Ch.1", "Program"},
    {12, 12, T::SoloMute, kNotRead, G::Mixer, 0, 0, 1, 0, D::OnOff, "212", "Solo Ch.1", "Solo"},
    {13, 13, T::SoloMute, kNotRead, G::Mixer, 0, 0, 1, 0, D::OnOff, "213", "Mute Ch.1", "Mute"},
    {14, 14, T::ProgramBank, kNotRead, G::Mixer, 0, 0, 63, 0, D::Bank, "215", "Program Bank Ch.1",
     "Program Bank"},
    {15, 15, T::ProgramNumber, kNotRead, G::Mixer, 0, 0, 127, 0, D::ProgramOfBank, "217", "Program No. Ch.1",
     "Program No."},
    // mixer rows of other channels
    {25, 9, T::MixerSetting, kNotRead, G::Mixer, 1, -64, 64, 0, D::Pan, "209", "Pan Ch.2", "Pan"},
    {170, 10, T::MixerSetting, kNotRead, G::Mixer, 10, -96, 24, 0, D::Decibels, "210", "Level Ch.11",
     "Level"},
    {240, 0, T::InsertChain, kNotRead, G::Mixer, 15, 0, 8192, 0, D::FxChainName, "216", "RFU Ch.16", "RFU"},
    {251, 11, T::Program, kNotRead, G::Mixer, 15, 1, 8191, 0, D::ProgramName, "211", "Program Ch.16",
     "Program"},
    {255, 15, T::ProgramNumber, kNotRead, G::Mixer, 15, 0, 127, 0, D::ProgramOfBank, "217",
     "Program No. Ch.16", "Program No."},
    // controller rows
    {256, 0, T::ControlChange, 0, G::Controller, 0, 0, 127, 0, D::Number, "", "MIDI 0 Ch.1", "MIDI 0"},
    {263, 7, T::ControlChange, 7, G::Controller, 0, 0, 127, 0, D::Number, "", "MIDI 7 Ch.1", "MIDI 7"},
    {288, 32, T::ControlChange, 32, G::Controller, 0, 0, 127, 0, D::Number, "", "MIDI 32 Ch.1", "MIDI 32"},
    {383, 127, T::ControlChange, 127, G::Controller, 0, 0, 127, 0, D::Number, "", "MIDI 127 Ch.1",
     "MIDI 127"},
    {384, 0, T::ControlChange, 0, G::Controller, 1, 0, 127, 0, D::Number, "", "MIDI 0 Ch.2", "MIDI 0"},
    {647, 7, T::ControlChange, 7, G::Controller, 3, 0, 127, 0, D::Number, "", "MIDI 7 Ch.4", "MIDI 7"},
    {2188, 12, T::ControlChange, 12, G::Controller, 15, 0, 127, 0, D::Number, "", "MIDI 12 Ch.16", "MIDI 12"},
    {2303, 127, T::ControlChange, 127, G::Controller, 15, 0, 127, 0, D::Number, "", "MIDI 127 Ch.16",
     "MIDI 127"},
    // global rows
    {2304, 0, T::MultiSelect, kNotRead, G::Global, 0, 1, 127, 1, D::SetupName, "410", "RFU Multi",
     "RFU Multi"},
    {2305, 1, T::PlayingMode, kNotRead, G::Global, 0, 1, 2, 1, D::PlayingMode, "400", "Playing Mode",
     "Playing Mode"},
    {2306, 2, T::Aux1OverrideChain, kNotRead, G::Global, 0, 1, 2048, 1, D::FxChainName, "402",
     "AUX 1 Override", "AUX 1 Override"},
    {2307, 3, T::Aux1OverrideSwitch, kNotRead, G::Global, 0, 0, 1, 0, D::OnOff, "403", "AUX 1 Ovr On/Off",
     "AUX 1 Ovr On/Off"},
    {2308, 4, T::Aux1OverrideMod, kNotRead, G::Global, 0, 0, 255, 0, D::Number, "404", "AUX 1 Ovr Mod",
     "AUX 1 Ovr Mod"},
    {2309, 5, T::Aux2OverrideChain, kNotRead, G::Global, 0, 1, 2048, 1, D::FxChainName, "405",
     "AUX 2 Override", "AUX 2 Override"},
    {2310, 6, T::Aux2OverrideSwitch, kNotRead, G::Global, 0, 0, 1, 0, D::OnOff, "406", "AUX 2 Ovr On/Off",
     "AUX 2 Ovr On/Off"},
    {2311, 7, T::Aux2OverrideMod, kNotRead, G::Global, 0, 0, 255, 0, D::Number, "407", "AUX 2 Ovr Mod",
     "AUX 2 Ovr Mod"},
    {2312, 8, T::MultiBank, kNotRead, G::Global, 0, 0, 63, 1, D::Bank, "409", "Multi Bank No",
     "Multi Bank No"},
    {2313, 9, T::MultiNumber, kNotRead, G::Global, 0, 0, 127, 1, D::SetupName, "408", "Multi Prog No",
     "Multi Prog No"},
};

// Indices just past both ends (-1, 2314, 2315), far away (-2314, 100000) and the int extremes, so
// each accessor's bounds check is hit from both sides.
const int kOutside[] = {-1, -2314, 2314, 2315, 100000, INT_MIN, INT_MAX};

// Compares every column but value; the engine rewrites mixer values when it loads programs.
void expectRowShape(const AutoParamTable& t, const RowCase& c)
{
    // SCOPED_TRACE adds the row number to every failure reported below, so one failing case is
    // easy to find among the 39.
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    EXPECT_EQ(t.getSubIndex(c.row), c.subIndex);
    EXPECT_EQ(t.getType(c.row), c.type);
    if (c.controller != kNotRead)
    {
        EXPECT_EQ(t.getController(c.row), c.controller);
    }
    EXPECT_EQ(t.getGroup(c.row), c.group);
    EXPECT_EQ(t.getChannel(c.row), c.channel);
    EXPECT_EQ(t.getMin(c.row), c.minValue);
    EXPECT_EQ(t.getMax(c.row), c.maxValue);
    EXPECT_EQ(t.getDisplayId(c.row), c.displayId);
    EXPECT_EQ(t.getCaption(c.row), c.caption);
    // The same row gives both names: row 25 reads "Pan Ch.2" for the host and "Pan" for the panel,
    // while global rows such as 2305 read "Playing Mode" both ways.
    EXPECT_EQ(autoParamRowName(t, c.row, true), c.hostName);
    EXPECT_EQ(autoParamRowName(t, c.row, false), c.panelName);
}

// A default AutoParamTable has no rows (size 0, as the out-of-range test shows), so the fixture
// builds before any row is read.
struct BuiltTable : AutoParamTable
{
    BuiltTable() { build(); }
};
} // namespace

TEST(AutoParamTable, BuiltRowsHaveTheirTypeRangeInitialValueAndName)
{
    const BuiltTable t;
    // ASSERT rather than EXPECT, so a table of the wrong size stops the test before the row checks
    // below run against it.
    ASSERT_EQ(t.size(), 2314);
    for (const auto& c : kRows)
    {
        expectRowShape(t, c);
        EXPECT_EQ(t.getValue(c.row), c.initial) << "row " << c.row;

        // The probe's copy of the row must agree field by field with what the accessors report.
        const auto r = EngineProbe::row(t, c.row);
        EXPECT_EQ(r.subIndex, c.subIndex);
        EXPECT_EQ(r.paramType, c.type);
        EXPECT_EQ(r.group, c.group);
        EXPECT_EQ(r.channel, c.channel);
        EXPECT_EQ(r.minValue, c.minValue);
        EXPECT_EQ(r.maxValue, c.maxValue);
        EXPECT_EQ(r.value, c.initial);
        EXPECT_EQ(r.displayId, c.displayId);
        EXPECT_EQ(r.caption, c.caption);
    }
}

// The table above reads the codes by name; here each name keeps the number the host's rows,
// the value texts and the send path agree on.
static_assert(T::SoloMute == 0);
static_assert(T::MixerSetting == 1);
static_assert(T::Program == 2);
static_assert(T::MultiSelect == 3);
static_assert(T::SingleController == 4);
static_assert(T::PlayingMode == 5);
static_assert(T::Aux1OverrideChain == 6);
static_assert(T::Aux2OverrideChain == 7);
static_assert(T::Aux1OverrideSwitch == 8);
static_assert(T::Aux2OverrideSwitch == 9);
static_assert(T::Aux1OverrideMod == 10);
static_assert(T::Aux2OverrideMod == 11);
static_assert(T::InsertChain == 12);
static_assert(T::Aux1Chain == 13);
static_assert(T::Aux2Chain == 14);
// Type codes 15 to 17 and 19 are not pinned here; the group codes 15, 17 and 19 reuse those
// numbers in a separate enum.
static_assert(T::ControlChange == 18);
static_assert(T::ProgramBank == 20);
static_assert(T::ProgramNumber == 21);
static_assert(T::MultiBank == 22);
static_assert(T::MultiNumber == 23);
static_assert(G::Mixer == 15);
static_assert(G::Controller == 17);
static_assert(G::Global == 19);
static_assert(D::Number == 0);
static_assert(D::Pan == 107);
static_assert(D::Decibels == 108);
static_assert(D::LevelScale == 118);
static_assert(D::PlayingMode == 400);
static_assert(D::Bank == 744);
static_assert(D::OnOff == 778);
static_assert(D::Percent == 782);
static_assert(D::ProgramName == 2100);
static_assert(D::ProgramOfBank == 2102);
static_assert(D::FxChainName == 2200);
static_assert(D::SetupName == 2800);

TEST(AutoParamTable, EveryRowFollowsTheIndexRules)
{
    const BuiltTable t;
    EXPECT_EQ(t.size(), 2314);

    std::set<std::tuple<int, int, int>> seen; // (group, channel, subIndex) names one parameter
    for (int row = 0; row < 2314; ++row)
    {
        SCOPED_TRACE(testing::Message() << "row " << row);
        // The minimum is strictly below the maximum, so no row has a range of a single value.
        EXPECT_LT(t.getMin(row), t.getMax(row));
        // insert returns false in .second for a triple already seen, so two rows naming the same
        // parameter fail here.
        EXPECT_TRUE(seen.insert({t.getGroup(row), t.getChannel(row), t.getSubIndex(row)}).second);
        // The rows fall into three bands: 0 to 255 are mixer rows, 256 to 2303 are controller rows
        // (256 + 16*128 = 2304), and 2304 to 2313 are global rows.
        if (row < 256)
        {
            EXPECT_EQ(t.getGroup(row), G::Mixer);
            EXPECT_EQ(row, AutoParamTable::mixerRow(t.getChannel(row), t.getSubIndex(row)));
            // Slots 9 (Pan, -64..64) and 10 (Level, -96..24) are the only mixer slots with a
            // negative minimum.
            if (t.getSubIndex(row) != 9 && t.getSubIndex(row) != 10)
            {
                EXPECT_GE(t.getMin(row), 0);
            }
        }
        else if (row < 2304)
        {
            EXPECT_EQ(t.getGroup(row), G::Controller);
            EXPECT_EQ(t.getType(row), T::ControlChange);
            // A controller row's controller number equals its index, so row 263 is controller 7 on
            // channel 1: 256 + 0*128 + 7.
            EXPECT_EQ(t.getController(row), t.getSubIndex(row));
            EXPECT_EQ(row, AutoParamTable::controllerRow(t.getChannel(row), t.getSubIndex(row)));
            EXPECT_EQ(t.getMin(row), 0);
            EXPECT_EQ(t.getMax(row), 127);
            EXPECT_EQ(t.getValue(row), 0);
            EXPECT_EQ(t.getDisplayId(row), D::Number);
            EXPECT_TRUE(t.getCaption(row).isEmpty());
        }
        else
        {
            EXPECT_EQ(t.getGroup(row), G::Global);
            EXPECT_EQ(t.getChannel(row), 0);
            EXPECT_EQ(row, AutoParamTable::globalRow(t.getSubIndex(row)));
            // Global captions are decimal codes such as "400" for Playing Mode; an empty caption
            // fails here as well.
            EXPECT_TRUE(t.getCaption(row).containsOnly("0123456789") && t.getCaption(row).isNotEmpty());
        }
        // Mixer rows are alike on every channel but for the channel itself.
        if (row >= 16 && row < 256)
        {
            // row % 16 is the same slot on channel 1. For example, row 170 (channel 11, slot 10)
            // is compared with row 10.
            EXPECT_EQ(t.getType(row), t.getType(row % 16));
            EXPECT_EQ(t.getMin(row), t.getMin(row % 16));
            EXPECT_EQ(t.getMax(row), t.getMax(row % 16));
            EXPECT_EQ(t.getDisplayId(row), t.getDisplayId(row % 16));
            EXPECT_EQ(t.getCaption(row), t.getCaption(row % 16));
        }
    }
}

TEST(AutoParamTable, ReadsOutsideTheTableGiveZeroAndEmptyText)
{
    BuiltTable t;
    // A snapshot of every value, so the writes below can be shown to change no row inside the
    // table.
    const auto before = t.copyValues();
    for (int row : kOutside)
    {
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_FALSE(t.contains(row));
        // Every integer accessor returns 0 for an index outside the table, including INT_MIN and
        // INT_MAX.
        for (int v : {t.getSubIndex(row), t.getType(row), t.getController(row), t.getGroup(row),
                      t.getChannel(row), t.getMin(row), t.getMax(row), t.getValue(row), t.getDisplayId(row)})
            EXPECT_EQ(v, 0);
        EXPECT_TRUE(t.getCaption(row).isEmpty());
        // "N -00" is the name given to a row that does not exist.
        EXPECT_EQ(autoParamRowName(t, row, true), "N -00");
        // These writes must be dropped; the comparison after the loop shows that none of them
        // reached a real row.
        t.setValue(row, 77);
        t.setCaption(row, "Nowhere");
        const auto r = EngineProbe::row(t, row);
        EXPECT_EQ(r.maxValue, 0);
        EXPECT_TRUE(r.caption.isEmpty());
    }
    // Equal arrays and an unchanged size show the writes neither changed a row nor grew the table.
    EXPECT_EQ(t.copyValues(), before);
    EXPECT_EQ(t.size(), 2314);

    // A table that was never built reads the same everywhere.
    AutoParamTable empty;
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.getMax(0), 0);
    EXPECT_TRUE(empty.getCaption(0).isEmpty());
    EXPECT_EQ(autoParamRowName(empty, 0, false), "N -00");
    EXPECT_TRUE(empty.copyValues().isEmpty());
}

TEST(AutoParamTable, BuildingTwiceKeepsOneSetOfRowsAndTheirValues)
{
    BuiltTable t;
    t.setValue(2305, 2);
    t.setCaption(263, "Cutoff");
    // A second build must not append rows or reset state: row 2314 still has no caption, and the
    // value and caption set before stay.
    t.build();
    EXPECT_EQ(t.size(), 2314);
    EXPECT_TRUE(t.getCaption(2314).isEmpty());
    EXPECT_EQ(t.getValue(2305), 2);
    EXPECT_EQ(t.getCaption(263), "Cutoff");
}

TEST(AutoParamTable, ControllerRowsTakeTheirDescriptionAsName)
{
    BuiltTable t;
    struct Case
    {
        int row;
        const char* caption;
        const char* hostName;
        const char* panelName;
    };
    const Case cases[] = {
        {263, "Filter Cutoff", "Filter Cutoff Ch.1", "Filter Cutoff"},
        {2303, "Reverb Mix", "Reverb Mix Ch.16", "Reverb Mix"},
        {263, "", "MIDI 7 Ch.1", "MIDI 7"}, // cleared again
    };
    for (const auto& c : cases)
    {
        t.setCaption(c.row, c.caption);
        EXPECT_EQ(autoParamRowName(t, c.row, true), c.hostName);
        EXPECT_EQ(autoParamRowName(t, c.row, false), c.panelName);
    }
}

TEST(AutoParamCaptions, CodesReadAsTheirTexts)
{
    // Codes 200 to 217 have texts, except 214 which reads as "Index 214". Any other code,
    // including negatives and INT_MIN, reads as "Index " followed by the number. Mixer rows do not
    // store 200 + slot: slot 0 stores 216 and slot 14 stores 215.
    const std::pair<int, const char*> mixer[] = {
        {200, "Insert"},      {201, "Insert Out"},
        {202, "FX Alloc"},    {203, "AUX 1 FXC"},
        {204, "Aux 1 Level"}, {205, "AUX 1 Out"},
        {206, "AUX 2 FXC"},   {207, "Aux 2 Level"},
        {208, "AUX 2 Out"},   {209, "Pan"},
        {210, "Level"},       {211, "Program"},
        {212, "Solo"},        {213, "Mute"},
        {214, "Index 214"},   {215, "Program Bank"},
        {216, "RFU"},         {217, "Program No."},
        {218, "Index 218"},   {0, "Index 0"},
        {-5, "Index -5"},     {INT_MIN, "Index -2147483648"},
        {199, "Index 199"},
    };
    for (auto [code, text] : mixer)
        EXPECT_EQ(autoParamMixerCaption(code), text) << code;

    // Global codes 400 to 410 have names; every other code gives an empty text.
    const std::pair<int, const char*> global[] = {
        {399, ""},
        {400, "Playing Mode"},
        {401, "Multi"},
        {402, "AUX 1 Override"},
        {403, "AUX 1 Ovr On/Off"},
        {404, "AUX 1 Ovr Mod"},
        {405, "AUX 2 Override"},
        {406, "AUX 2 Ovr On/Off"},
        {407, "AUX 2 Ovr Mod"},
        {408, "Multi Prog No"},
        {409, "Multi Bank No"},
        {410, "RFU Multi"},
        {411, ""},
        {0, ""},
        {INT_MIN, ""},
    };
    for (auto [code, text] : global)
        EXPECT_EQ(autoParamGlobalName(code), text) << code;
}

// Captions are replaced while other threads copy them; a reader must only ever
// see a whole text, never a released one.
TEST(AutoParamTable, CaptionsSurviveReplacementWhileRead)
{
    BuiltTable t;
    // Two long texts and an empty one. The reader counts any caption other than these three as a
    // broken read.
    const juce::String texts[] = {juce::String::repeatedString("Resonance ", 20),
                                  juce::String::repeatedString("Drive ", 30), juce::String()};
    constexpr int kRounds = 100000;
    constexpr int kRow = 263;

    std::atomic<bool> done{false};
    std::atomic<int> badTexts{0};
    const auto reader = [&]
    {
        while (!done)
        {
            const auto c = t.getCaption(kRow);
            if (c != texts[0] && c != texts[1] && c != texts[2]) ++badTexts;
            // The host name keeps its channel suffix whichever caption is current, including the
            // empty one that falls back to "MIDI 7".
            if (!autoParamRowName(t, kRow, true).endsWith(" Ch.1")) ++badTexts;
        }
    };
    std::thread readers[] = {std::thread(reader), std::thread(reader)};
    for (int i = 0; i < kRounds; ++i)
        t.setCaption(kRow, juce::String(texts[i % 3].toRawUTF8())); // a fresh allocation each time
    done = true;
    for (auto& r : readers)
        r.join();

    EXPECT_EQ(badTexts, 0);
    // The last round is i = 99999, and 99999 % 3 = 0, so texts[0] is the caption left.
    EXPECT_EQ(t.getCaption(kRow), texts[(kRounds - 1) % 3]);
}

TEST(AutoParamTable, ValuesWrittenFromSeveralThreadsAreKept)
{
    BuiltTable t;
    constexpr int kRounds = 20000;
    // Row 2001 is set to 1000 before the reader starts, so the first copy the reader takes already
    // falls in the 1000..1006 range it checks.
    t.setValue(2001, 1000);
    std::atomic<bool> done{false};
    int badValues = 0;
    std::thread reader(
        [&]
        {
            while (!done)
            {
                const auto values = t.copyValues();
                // Each copy must hold all 2314 rows. Row 2000, written by the other thread, must
                // stay in 0..127, and row 2001, written by this thread, in 1000..1006; any other
                // value means a torn or lost write.
                if (values.size() != 2314 || !juce::isPositiveAndBelow(values[2000], 128) ||
                    values[2001] < 1000 || values[2001] > 1006)
                    ++badValues;
            }
        });
    std::thread writer(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
                t.setValue(2000, i % 128);
        });
    for (int i = 0; i < kRounds; ++i)
        t.setValue(2001, 1000 + i % 7);
    // The writer is joined before done is set, so the reader keeps copying until both threads have
    // finished writing.
    writer.join();
    done = true;
    reader.join();

    EXPECT_EQ(badValues, 0);
    // The last writes are for i = 19999: 19999 % 128 = 31, and 19999 % 7 = 0, so row 2001 ends at
    // 1000.
    EXPECT_EQ(t.getValue(2000), (kRounds - 1) % 128);
    EXPECT_EQ(t.getValue(2001), 1000 + (kRounds - 1) % 7);
}

TEST(AutoParamTable, ChangedValuesAreStoredAndConcurrentChangesKept)
{
    BuiltTable t;
    const auto before = t.copyValues();
    auto after = before;
    after.set(11, 300);  // changed by the caller
    after.set(2313, 9);  // changed by the caller
    t.setValue(263, 64); // changed by another thread after the copy
    t.setValue(2313, 7); // changed by both: the caller's change wins
    // Only rows whose value differs between before and after are written. Row 263 is equal in
    // both, so the 64 written after the copy stays. Row 2313 went from 1 to 9, so it overwrites
    // the 7.
    t.assignChangedValues(before, after);
    EXPECT_EQ(t.getValue(11), 300);
    EXPECT_EQ(t.getValue(2313), 9);
    EXPECT_EQ(t.getValue(263), 64);

    // Longer or shorter arrays never resize the table.
    auto longer = t.copyValues();
    auto longerBefore = longer;
    longer.add(5);
    longerBefore.add(4);
    // The extra entry at index 2314 differs (4 against 5), but there is no such row, so it is
    // dropped.
    t.assignChangedValues(longerBefore, longer);
    EXPECT_EQ(t.size(), 2314);
    juce::Array<int> shortBefore{0, 0}, shortAfter{9, 9};
    // Only the indices both arrays hold are compared: rows 0 and 1 differ and take 9, and row 2
    // keeps its value.
    t.assignChangedValues(shortBefore, shortAfter);
    EXPECT_EQ(t.size(), 2314);
    EXPECT_EQ(t.getValue(1), 9);
    EXPECT_EQ(t.getValue(2), 0);
}

using AutoParamEngine = HomeTest;

TEST_F(AutoParamEngine, HostSeesEveryRowWithItsName)
{
    TrelonAudioProcessor p;
    auto& engine = p.engine();
    const auto& t = engine.autoParams();
    // The processor reports one host parameter for each table row.
    EXPECT_EQ(p.getNumParameters(), 2314);
    EXPECT_EQ(t.size(), 2314);
    EXPECT_TRUE(t.getCaption(2314).isEmpty());

    for (const auto& c : kRows)
    {
        expectRowShape(t, c);
        if (c.group != G::Mixer) // program loads rewrite the mixer values at start
        {
            EXPECT_EQ(t.getValue(c.row), c.initial) << "row " << c.row;
        }
        // The processor's parameter name is the host name, and GetCapDescription gives the panel
        // name without the channel suffix.
        EXPECT_EQ(p.getParameterName(c.row), c.hostName);
        EXPECT_EQ(engine.GetCapDescription(c.row), c.panelName);
    }

    engine.autoParams().setCaption(263, "Filter Cutoff");
    EXPECT_EQ(p.getParameterName(263), "Filter Cutoff Ch.1");
    EXPECT_EQ(engine.GetCapDescription(263), "Filter Cutoff");

    for (int row : kOutside)
    {
        SCOPED_TRACE(testing::Message() << "row " << row);
        // Outside indices give an empty name and text, 0.0f and the "N -00" placeholder, the same
        // as the table itself.
        EXPECT_TRUE(p.getParameterName(row).isEmpty());
        EXPECT_TRUE(p.getParameterText(row).isEmpty());
        EXPECT_EQ(p.getParameter(row), 0.0f);
        EXPECT_EQ(engine.GetCapDescription(row), "N -00");
    }
    const auto before = t.copyValues();
    // Setting any outside index, even to the top of the normalised range, leaves every value as it
    // was.
    for (int row : kOutside)
        p.setParameter(row, 1.0f);
    EXPECT_EQ(t.copyValues(), before);
}

TEST_F(AutoParamEngine, PerformancePanelRowsAreTheControllerRowsOfChannelOne)
{
    TrelonAudioProcessor p;
    const auto& engine = p.engine();
    // The panel's 27 controller numbers in entry order; the order is not sorted (71, 73, 72), so
    // entry i must match controllers[i].
    const int controllers[27] = {12, 13, 22, 23, 24, 25, 26, 27, 28, 71, 73, 72, 79, 14,
                                 17, 18, 3,  9,  80, 81, 82, 83, 85, 86, 87, 89, 90};
    for (int i = 0; i < 27; ++i)
    {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        // Each panel row is the channel 1 controller row, 256 + controller.
        EXPECT_EQ(engine.KontrolCcRows()[(size_t)i], 256 + controllers[i]);
        // Adding 128 * 15 = 1920 moves to the same controller on channel 16.
        const int onLastChannel = engine.KontrolCcRows()[(size_t)i] + 128 * 15;
        EXPECT_EQ(engine.autoParams().getType(onLastChannel), T::ControlChange);
        EXPECT_EQ(engine.autoParams().getController(onLastChannel), controllers[i]);
        EXPECT_EQ(engine.autoParams().getChannel(onLastChannel), 15);
    }
    // 256 + 12 = 268. Entry 11 is controller 72, giving 328, and entry 26 is 90, giving 346. 268 +
    // 1920 = 2188, the "MIDI 12 Ch.16" row in kRows.
    EXPECT_EQ(engine.KontrolCcRows()[0], 268);
    EXPECT_EQ(engine.KontrolCcRows()[11], 328);
    EXPECT_EQ(engine.KontrolCcRows()[26], 346);
    EXPECT_EQ(engine.KontrolCcRows()[0] + 1920, 2188);
}

// An arrangement restore sets the rows its record holds and leaves the rest.
TEST_F(AutoParamEngine, ArrangementRestoreKeepsRowsOutsideTheRecord)
{
    TrelonAudioProcessor p;
    auto& t = p.engine().autoParams();
    // These values go into the saved state; they differ from both the initial values and the
    // values set after saving.
    t.setValue(11, 300);
    t.setValue(2305, 2);
    juce::MemoryBlock preset;
    p.getCurrentProgramStateInformation(preset);

    t.setValue(11, 5);
    t.setValue(2305, 1);
    // Controller row 263 is set only after saving. The restore leaves it at 42 while rows 11 and
    // 2305 return to their saved values.
    t.setValue(263, 42);
    p.setCurrentProgramStateInformation(preset.getData(), (int)preset.getSize());
    EXPECT_EQ(t.getValue(11), 300);
    EXPECT_EQ(t.getValue(2305), 2);
    EXPECT_EQ(t.getValue(263), 42);
    EXPECT_EQ(t.size(), 2314);
}

// Closes the suppression opened at the top of the file.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
