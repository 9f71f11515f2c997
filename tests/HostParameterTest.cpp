// The host's parameter interface: values in, bytes out to the instrument, values
// and texts back to the host.
#include "support/ParamRig.h"
#include "support/Threaded.h"
#include <cmath>
#include <optional>
#include "core/MIDI_PORTS_Control.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
struct SetCase
{
    const char* name;
    bool programOption;
    std::vector<std::pair<int, int>> before; // rows stored first
    int row;
    float hostValue;
    int stored; // the row afterwards
    std::vector<Bytes> bytes;
    std::optional<std::pair<int, int>> word; // value-change word for the editor
};

std::ostream& operator<<(std::ostream& os, const SetCase& c)
{
    return os << c.name;
}

const float kNaN = std::nanf("");

const SetCase kSetCases[] = {
    {"PanLeftOfCentre",
     true,
     {{9, 0}},
     9,
     54.0f / 128,
     -10,
     join({{{0xB0, 10, 53}}, xpn(0, {1, 0, 1, 0, 22}, -10)}),
     {{9, -10}}},
    {"PanHardLeft",
     true,
     {{9, 0}},
     9,
     0.0f,
     -64,
     join({{{0xB0, 10, 0}}, xpn(0, {1, 0, 1, 0, 22}, -64)}),
     {{9, -64}}},
    {"PanHardRight",
     true,
     {{9, 0}},
     9,
     1.0f,
     64,
     join({{{0xB0, 10, 127}}, xpn(0, {1, 0, 1, 0, 22}, 64)}),
     {{9, 64}}},
    {"LevelOnChannelTwo", true, {{26, 0}}, 26, 93.0f / 120, -3, xpn(1, {1, 0, 1, 0, 20}, -3), {{26, -3}}},
    {"InsertOut", true, {{1, 0}}, 1, 1.0f, 1, xpn(0, {1, 0, 5, 0, 0}, 1), {{1, 1}}},
    {"Aux1Level", true, {{4, 0}}, 4, 0.5f, 50, xpn(0, {1, 0, 5, 0, 2}, 50), {{4, 50}}},
    {"Aux2LevelOnChannelSixteen",
     true,
     {{247, 0}},
     247,
     1.0f,
     120,
     xpn(15, {1, 0, 5, 0, 3}, 120),
     {{247, 120}}},
    {"FxAllocationStoredNotSent", true, {{2, 0}}, 2, 1.0f, 1, {}, {{2, 1}}},
    {"Aux1OutputStoredNotSent", true, {{5, 0}}, 5, 1.0f, 1, {}, {{5, 1}}},
    {"Aux2OutputStoredNotSent", true, {{8, 0}}, 8, 1.0f, 1, {}, {{8, 1}}},
    {"SoloStoredNotSent", true, {{12, 0}}, 12, 1.0f, 1, {}, {{12, 1}}},
    {"MuteStoredNotSent", true, {{13, 0}}, 13, 1.0f, 1, {}, {{13, 1}}},
    {"InsertChainSlotIgnored", true, {{0, 10}}, 0, 0.5f, 10, {}, std::nullopt},
    // The program row holds the program the channel plays: the host chooses through the
    // bank and number rows, and hears this row's own value back.
    {"ProgramRowNotTaken", true, {{11, 1}}, 11, 132.0f / 8190, 1, {}, std::nullopt},
    // Either program row chooses the program both name; it loads, and is sent, on the
    // message thread (HostTruth's cases).
    {"ProgramBankChoiceWaitsForTheLoad", true, {{14, 0}}, 14, 2.0f / 63, 2, {}, std::nullopt},
    {"ProgramNumberChoiceWaitsForTheLoad", true, {{14, 1}, {15, 5}}, 15, 5.0f / 127, 5, {}, std::nullopt},
    {"ProgramBankStoredWithOptionOff", false, {{14, 0}}, 14, 2.0f / 63, 2, {}, std::nullopt},
    {"ProgramNumberIgnoredWithOptionOff", false, {{14, 1}, {15, 3}}, 15, 5.0f / 127, 3, {}, std::nullopt},
    {"ControllerRow", true, {{263, 0}}, 263, 100.0f / 127, 100, {{0xB0, 7, 100}}, {{263, 100}}},
    {"ControllerRowOnChannelSixteen", true, {{2250, 0}}, 2250, 1.0f, 127, {{0xBF, 74, 127}}, {{2250, 127}}},
    {"UnchangedControllerSendsNothing", true, {{263, 100}}, 263, 100.0f / 127, 100, {}, std::nullopt},
    {"MultiSelectStoredOnly", true, {{2304, 1}}, 2304, 11.0f / 126, 12, {}, std::nullopt},
    // The bank row only stores: the number row sends bank and number together, so no setup
    // the user never chose is selected on the way.
    {"MultiBankStoredOnly", true, {{2312, 0}, {2313, 5}}, 2312, 1.0f / 63, 1, {}, std::nullopt},
    {"MultiProgramSendsCombinedMulti",
     true,
     {{2312, 1}, {2313, 0}},
     2313,
     5.0f / 127,
     5,
     {multiSelect(1, 5)},
     {{2304, 133}}},
    {"PlayingModeMultiOnChannelOne",
     true,
     {{2305, 1}},
     2305,
     1.0f,
     2,
     xpn(0, {12, 0, 0, 0, 11}, 2),
     {{2305, 2}}},
    {"PlayingModeProgram", true, {{2305, 2}}, 2305, 0.0f, 1, xpn(0, {12, 0, 0, 0, 11}, 1), {{2305, 1}}},
    {"AuxOverrideStoredNotSent", true, {{2306, 1}}, 2306, 1.0f, 2048, {}, {{2306, 2048}}},
    {"AuxOverrideModStoredNotSent", true, {{2308, 0}}, 2308, 1.0f, 255, {}, {{2308, 255}}},
    // Host values outside 0..1 are clamped, a value that is no number is ignored.
    {"HostValueAboveOneClamped", true, {{263, 0}}, 263, 7.5f, 127, {{0xB0, 7, 127}}, {{263, 127}}},
    {"HostValueBelowZeroClamped",
     true,
     {{9, 0}},
     9,
     -3.0f,
     -64,
     join({{{0xB0, 10, 0}}, xpn(0, {1, 0, 1, 0, 22}, -64)}),
     {{9, -64}}},
    {"HostValueNotANumberIgnored", true, {{263, 3}}, 263, kNaN, 3, {}, std::nullopt},
    // A row holding a value outside its range reads as the range's end; that end
    // coming back from the host changes nothing.
    {"ControllerHeldBelowRange", true, {{263, -1}}, 263, 0.0f, -1, {}, std::nullopt},
    {"MultiHeldAboveRange", true, {{2304, 133}}, 2304, 1.0f, 133, {}, std::nullopt},
    {"ControllerBelowRangeMovedByHost", true, {{263, -1}}, 263, 1.0f, 127, {{0xB0, 7, 127}}, {{263, 127}}},
};

class HostSets : public ParamRig, public ::testing::WithParamInterface<SetCase>
{
};
} // namespace

TEST_P(HostSets, StoresSendsAndTellsTheEditor)
{
    const auto& c = GetParam();
    engine().options().programChangeByAutomation = c.programOption;
    for (auto [row, value] : c.before)
        table().setValue(row, value);
    takeWords();
    midi.devices.clearSent(kOut);

    p->setParameter(c.row, c.hostValue);

    EXPECT_EQ(table().getValue(c.row), c.stored);
    EXPECT_EQ(sent(c.bytes.size()), c.bytes);
    std::vector<juce::uint64> words;
    if (c.word) words.push_back(valueWord(c.word->first, c.word->second));
    EXPECT_EQ(takeWords(), words);
}

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_INSTANTIATION(Rows, HostSets);
INSTANTIATE_TEST_SUITE_P(Rows, HostSets, ::testing::ValuesIn(kSetCases),
                         [](const auto& i) { return std::string(i.param.name); });

using HostParameters = ParamRig;

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(HostParameters);
TEST_F(HostParameters, HostValuesRoundToTheNearestHalvesToEven)
{
    struct Case
    {
        int row;
        float hostValue;
        int stored;
    };
    const Case cases[] = {
        {9, 64.5f / 128, 0}, {9, 65.5f / 128, 2}, {9, 1.5f / 128, -62}, {9, 0.75f, 32},
        {12, 0.5f, 0},       {12, 0.51f, 1},      {263, 0.5f, 64},      {2313, 0.5f, 64},
        {10, 0.4999f, -36},  {2305, 0.5f, 1},     {2305, 0.51f, 2},
    };
    for (const auto& c : cases)
    {
        // Start from the other end of the range, so every case is a change.
        const int lo = table().getMin(c.row), hi = table().getMax(c.row);
        table().setValue(c.row, c.stored == lo ? hi : lo);
        p->setParameter(c.row, c.hostValue);
        EXPECT_EQ(table().getValue(c.row), c.stored) << c.row << " " << c.hostValue;
    }
}

TEST_F(HostParameters, NormalisedValuesStayWithinZeroToOne)
{
    struct Case
    {
        int row, value;
        float normalised;
    };
    const Case cases[] = {
        {9, 0, 0.5f},    {9, -64, 0.0f},    {9, 64, 1.0f},   {10, -96, 0.0f}, {263, 127, 1.0f},
        {263, -1, 0.0f}, {2304, 133, 1.0f}, {14, 70, 1.0f},  {11, 0, 0.0f},   {11, 8191, 1.0f},
        {2306, 0, 0.0f}, {2305, 2, 1.0f},   {0, 8192, 1.0f}, {4, 50, 0.5f},
    };
    for (const auto& c : cases)
    {
        table().setValue(c.row, c.value);
        EXPECT_FLOAT_EQ(p->getParameter(c.row), c.normalised) << c.row << " = " << c.value;
        EXPECT_FLOAT_EQ(p->normalisedValue(c.row, c.value), c.normalised);
    }
    for (int row = 0; row < p->getNumParameters(); ++row)
    {
        const float v = p->getParameter(row);
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << row;
    }
}

TEST_F(HostParameters, RowsBeyondTheCountAreAbsent)
{
    for (int row : {2314, 2315, 100000, -1})
    {
        EXPECT_TRUE(p->getParameterName(row).isEmpty()) << row;
        EXPECT_TRUE(p->getParameterText(row).isEmpty()) << row;
        EXPECT_EQ(p->getParameter(row), 0.0f) << row;
        const auto before = table().copyValues();
        p->setParameter(row, 1.0f);
        EXPECT_EQ(table().copyValues(), before);
    }
    EXPECT_TRUE(sent(0).empty());
}

TEST_F(HostParameters, ValueTextsComeFromTheRowsDisplayId)
{
    auto& rl6 = engine().rl6();
    table().setValue(14, 2);
    table().setValue(15, 5);
    table().setValue(9, -10);
    table().setValue(2305, 2);
    table().setValue(263, 42);
    // The program-number row reads as the channel's whole program.
    EXPECT_EQ(p->getParameterText(15), rl6.GetParDes(2102, 261));
    EXPECT_EQ(p->getParameterText(9), rl6.GetParDes(107, -10));
    EXPECT_EQ(p->getParameterText(2305), rl6.GetParDes(400, 2));
    EXPECT_EQ(p->getParameterText(263), rl6.GetParDes(0, 42));
    EXPECT_EQ(p->getParameterText(14), rl6.GetParDes(744, 2));
}

TEST_F(HostParameters, ParameterDelayHoldsControllerSendsButNotSelects)
{
    engine().setLatencyPreset(400); // the user's own delay
    auto delays = engine().userDelayTable();
    delays.set(6, 600);
    engine().setUserDelayTable(delays);
    ASSERT_EQ(p->LatencyDelay(), 600);
    table().setValue(14, 0);

    const double before = juce::Time::getMillisecondCounterHiRes();
    p->setParameter(263, 1.0f);
    p->setParameter(15, 9.0f / 127);
    // The number row's program loads, and leaves, on the message thread.
    ASSERT_TRUE(waitFor([&] { return midi.devices.sent(kOut).size() >= 2; }));

    ASSERT_TRUE(midi.devices.waitForSent(kOut, 2, kWaitDeadlineMs));
    const auto out = midi.devices.sent(kOut);
    ASSERT_EQ(out.size(), 2u);
    // The select was asked for later and leaves from the load, at once; the controller waits.
    EXPECT_EQ(out[0].bytes, programSelect(0, 0, 9));
    EXPECT_EQ(out[1].bytes, (Bytes{0xB0, 7, 127}));
    EXPECT_GE(out[1].scheduledMs, before + 600 - 1);
    EXPECT_LT(out[0].scheduledMs, out[1].scheduledMs);
}

TEST_F(HostParameters, NothingLeavesWhileTheOutputIsClosed)
{
    engine().ports()->closeOpenDevice(false);
    ASSERT_FALSE(engine().ports()->isOutputOpen());
    for (int row = 0; row < p->getNumParameters(); ++row)
        engine().Send_PARAM(row, row % 3 == 0 ? 1 : 2, 0, 44100.0);
    for (int row = 0; row < 2314; row += 7)
        p->setParameter(row, 0.3f);
    EXPECT_TRUE(sent(0).empty());
}

// Values that reach the senders of selects directly never produce a byte above 127.
TEST_F(HostParameters, SelectsCarrySevenBitBytesOrNothing)
{
    struct Case
    {
        int row, value;
        std::vector<Bytes> bytes;
    };
    const Case cases[] = {
        {2304, 133, {multiSelect(1, 5)}},
        {2304, 4095, {multiSelect(31, 127)}},
        {2304, 16383, {multiSelect(127, 127)}},
        {2304, 16384, {}},
        {2304, 65535, {}},
        {2304, -1, {}},
        {11, 12805, {programSelect(0, 100, 5)}},
        {11, 70000, {}},
        {11, -5, {}},
    };
    for (const auto& c : cases)
    {
        midi.devices.clearSent(kOut);
        engine().ports()->flushProgramSelects();
        engine().Send_PARAM(c.row, c.value, 0, 44100.0);
        EXPECT_EQ(sent(c.bytes.size()), c.bytes) << c.row << " = " << c.value;
        engine().ports()->flushProgramSelects();
    }
}

TEST_F(HostParameters, PanControllerFollowsTheValueBeforeTheEdit)
{
    struct Case
    {
        int value, controller10;
    };
    const Case cases[] = {{-64, 0}, {-63, 0}, {-10, 53}, {0, 63}, {1, 64}, {64, 127}, {-1000, 0}};
    for (const auto& c : cases)
    {
        midi.devices.clearSent(kOut);
        engine().Send_PARAM(16 + 9, c.value, 0, 44100.0);
        const auto expected =
            join({{{0xB1, 10, (juce::uint8)c.controller10}}, xpn(1, {1, 0, 1, 0, 22}, c.value)});
        EXPECT_EQ(sent(8), expected) << c.value;
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
