// What the host holds of every row after the plug-in changed rows itself: a program
// chosen in the editor, one sent by the instrument, an applied arrangement, and host sets
// the plug-in does not take. The host keeps what it read at load and every notification
// since; it must end with the table's values, and nothing more may reach the instrument.
#include "support/EditorRig.h"
#include "support/EngineProbe.h"
#include "support/Threaded.h"
#include "automation/ParamSendSchedule.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
constexpr int kNumRows = AutoParamTable::kNumRows;

struct HostTruth : EditorRig
{
    std::vector<float> hostView; // what the host believes each row holds

    HostTruth()
    {
        ParamRig::settle();
        host.takeChanges();
        // The host reads every row when it loads the plug-in.
        for (int row = 0; row < kNumRows; ++row)
            hostView.push_back(p->getParameter(row));
        midi.devices.clearSent(kOut);
    }

    // A host's own set: it holds the value it set, whatever the plug-in does with it.
    void hostSets(int row, float value)
    {
        hostView[(size_t)row] = value;
        p->setParameter(row, value);
    }

    // Lets the message loop report and load what waits, then folds what the host heard
    // into its view.
    void settle()
    {
        ParamRig::settle();
        hostValueRounds(4);
        for (const auto& c : host.takeChanges())
            hostView[(size_t)c.row] = c.value;
    }

    int rowsTheHostHasWrong(const char* what)
    {
        int wrong = 0;
        for (int row = 0; row < kNumRows; ++row)
        {
            const float truth = p->normalisedValue(row, table().getValue(row));
            if (hostView[(size_t)row] != truth && ++wrong <= 5)
                ADD_FAILURE() << what << ": row " << row << " reads " << hostView[(size_t)row]
                              << " at the host, " << truth << " in the table";
        }
        return wrong;
    }
};

struct Case
{
    const char* name;
    bool programOption;
    std::function<void(HostTruth&)> action;
    // What the road itself sends; nothing beyond it may leave.
    std::function<std::vector<Bytes>(HostTruth&)> expectedAtInstrument;
};

std::vector<Bytes> nothing(HostTruth&)
{
    return {};
}

std::vector<Bytes> everyChannelsProgram(HostTruth& rig)
{
    std::vector<Bytes> selects;
    for (int c = 0; c < 16; ++c)
    {
        const int program = rig.table().getValue(AutoParamTable::mixerRow(c, AutoParamTable::kSlotProgram));
        selects.push_back(programSelect(c, program / 128, program % 128));
    }
    return selects;
}

void chooseInEditor(HostTruth& rig)
{
    rig.main().Select_PRG(2, 133, true);
}

void instrumentChanges(HostTruth& rig)
{
    rig.instrument->transmit({{0xB2, 32, 1}});
    rig.instrument->transmit({{0xC2, 5}});
    EXPECT_TRUE(rig.instrument->waitUntilIdle(kWaitDeadlineMs));
}

void applyArrangement(HostTruth& rig)
{
    rig.p->setCurrentProgram(1);
}

const Case kCases[] = {
    {"EditorChoiceOptionOn", true, chooseInEditor,
     [](HostTruth&) { return std::vector<Bytes>{programSelect(2, 1, 5)}; }},
    {"EditorChoiceOptionOff", false, chooseInEditor, nothing},
    {"InstrumentProgramOptionOn", true, instrumentChanges,
     [](HostTruth&) { return std::vector<Bytes>{programSelect(2, 1, 5)}; }},
    {"InstrumentProgramOptionOff", false, instrumentChanges, nothing},
    {"ArrangementOptionOn", true, applyArrangement, everyChannelsProgram},
    {"ArrangementOptionOff", false, applyArrangement, nothing},
};

std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << c.name;
}

class PluginChanges : public HostTruth, public ::testing::WithParamInterface<Case>
{
};

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}
} // namespace

TEST_P(PluginChanges, LeaveTheHostWithEveryRowsTrueValueAndSendNothingMore)
{
    const auto& c = GetParam();
    engine().options().programChangeByAutomation = c.programOption;
    const auto before = table().copyValues();
    ParamRig::settle(); // past the select window, so every select leaves at once

    c.action(*this);
    settle();

    int changed = 0;
    for (int row = 0; row < kNumRows; ++row)
        changed += table().getValue(row) != before[row] ? 1 : 0;
    EXPECT_GE(changed, 3) << "the program load changed the channel's rows";
    EXPECT_EQ(rowsTheHostHasWrong(c.name), 0);
    hostValueRounds(4);
    EXPECT_TRUE(host.takeChanges().empty()) << "told again with nothing new";
    const auto expected = c.expectedAtInstrument(*this);
    EXPECT_EQ(sent(expected.size()), expected);
}

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_INSTANTIATION(HostTruth, PluginChanges);
INSTANTIATE_TEST_SUITE_P(HostTruth, PluginChanges, ::testing::ValuesIn(kCases), caseName);

// Sets the plug-in does not take: the host hears the plug-in's own value back, and the
// instrument nothing.
// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(HostTruth);
TEST_F(HostTruth, RefusedHostSetsReadBackThePluginsValue)
{
    struct Refused
    {
        const char* what;
        int row;
        bool programOption;
    };
    const Refused cases[] = {
        {"program number with the option off",
         AutoParamTable::mixerRow(4, AutoParamTable::kSlotProgramNumber), false},
        {"insert FX chain slot", AutoParamTable::mixerRow(4, AutoParamTable::kSlotInsertChain), true},
        {"AUX 2 FX chain slot", AutoParamTable::mixerRow(9, AutoParamTable::kSlotAux2Chain), false},
        {"program row", AutoParamTable::mixerRow(6, AutoParamTable::kSlotProgram), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine().options().programChangeByAutomation = c.programOption;
        const int held = table().getValue(c.row);
        const float set = p->normalisedValue(c.row, held) > 0.5f ? 0.25f : 0.75f;
        hostSets(c.row, set);
        EXPECT_EQ(table().getValue(c.row), held);
        settle();
        EXPECT_EQ(hostView[(size_t)c.row], p->normalisedValue(c.row, held));
        EXPECT_EQ(rowsTheHostHasWrong(c.what), 0);
    }
    EXPECT_TRUE(sent(0).empty());
}

// A restore drops the reports still queued from before it: their rows are the timer's again,
// and it tells the host each as restored.
TEST_F(HostTruth, ARestoreLeavesTheRowsOfDroppedReportsToTheTimer)
{
    const int row = AutoParamTable::controllerRow(1, 7);
    hostSets(row, 90.0f / 127);
    juce::MemoryBlock project;
    p->getStateInformation(project);
    hostSets(row, 10.0f / 127);
    settle();

    engine().cc_MESSAGE(1, 7, 37); // its report queued, its message not yet delivered
    p->setStateInformation(project.getData(), (int)project.getSize());
    settle();
    EXPECT_EQ(table().getValue(row), 90);
    EXPECT_EQ(rowsTheHostHasWrong("after the restore"), 0);
}

// A host may run its first block after a restore later than the plug-in tells it the
// restored values, and replay in it what it queued before the restore. That replay is not
// taken until two blocks have ended since the tell (a block begun before the tell may end
// first), and the host is told the restored value again. Without blocks, a number of the
// timer's rounds ends the guard instead.
TEST_F(HostTruth, AReplayFromBeforeTheRestoreAfterTheTellIsNotTakenUntilTwoBlocksHaveEnded)
{
    const int row = AutoParamTable::controllerRow(1, 7);
    const float restored = 90.0f / 127, replayed = 10.0f / 127;
    p->setRateAndBufferSizeDetails(48000.0, 64);
    p->prepareToPlay(48000.0, 64);
    const auto block = [&]
    {
        juce::AudioBuffer<float> audio(2, 64);
        juce::MidiBuffer midiIn;
        audio.clear();
        p->processBlock(audio, midiIn);
    };
    // A project saved with the row at 90, the host moved to 10, the project restored and
    // the host told 90.
    const auto restoreOverTheHost = [&]
    {
        hostSets(row, restored);
        juce::MemoryBlock project;
        p->getStateInformation(project);
        hostSets(row, replayed);
        settle();
        p->setStateInformation(project.getData(), (int)project.getSize());
        settle();
        EXPECT_EQ(hostView[(size_t)row], restored);
    };
    const struct
    {
        int blocksAfterTell;
        bool taken;
    } cases[] = {{0, false}, {1, false}, {HostValues::kBlocksHeldAfterTell, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.blocksAfterTell);
        restoreOverTheHost();
        for (int i = 0; i < c.blocksAfterTell; ++i)
            block();
        hostSets(row, replayed);
        EXPECT_EQ(table().getValue(row), c.taken ? 10 : 90);
        settle();
        EXPECT_EQ(rowsTheHostHasWrong("after the replay"), 0);
    }

    // No block runs: the guard ends with the timer's rounds, and a later set is taken.
    restoreOverTheHost();
    EXPECT_TRUE(waitFor(
        [&]
        {
            // What the host heard so far comes before its set.
            for (const auto& heard : host.takeChanges())
                hostView[(size_t)heard.row] = heard.value;
            hostSets(row, replayed);
            return table().getValue(row) == 10;
        }));
    settle();
    EXPECT_EQ(rowsTheHostHasWrong("after the guard ended"), 0);
}

// A program chosen through the number row: the program row holds it, the channel loads
// it on the message thread, and rows the host set after the choice keep their values.
TEST_F(HostTruth, NumberRowChoosesTheProgramTheChannelPlays)
{
    engine().options().programChangeByAutomation = true;
    constexpr int kChannel = 3;
    const int bankRow = AutoParamTable::mixerRow(kChannel, AutoParamTable::kSlotProgramBank);
    const int numberRow = AutoParamTable::mixerRow(kChannel, AutoParamTable::kSlotProgramNumber);
    const int levelRow = AutoParamTable::mixerRow(kChannel, AutoParamTable::kSlotLevel);
    const int cutoffRow = AutoParamTable::controllerRow(kChannel, 74);
    hostSets(bankRow, 1.0f / 63);
    hostSets(numberRow, 5.0f / 127);
    hostSets(levelRow, p->normalisedValue(levelRow, -30));
    hostSets(cutoffRow, 99.0f / 127);
    EXPECT_EQ(engine().programOfChannel(kChannel), 1) << "no load off the message thread";

    settle();
    EXPECT_EQ(table().getValue(AutoParamTable::mixerRow(kChannel, AutoParamTable::kSlotProgram)), 133);
    EXPECT_EQ(engine().programOfChannel(kChannel), 133);
    EXPECT_EQ(table().getValue(levelRow), -30);
    EXPECT_EQ(table().getValue(cutoffRow), 99);
    EXPECT_EQ(rowsTheHostHasWrong("after the load"), 0);
    // The select and the controllers leave the output by different roads; the rows keep
    // their order.
    auto got = sent(9);
    const auto select = std::find(got.begin(), got.end(), programSelect(kChannel, 1, 5));
    ASSERT_NE(select, got.end());
    got.erase(select);
    EXPECT_EQ(got, join({xpn(kChannel, {1, 0, 1, 0, 20}, -30), {{(juce::uint8)(0xB0 | kChannel), 74, 99}}}));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
