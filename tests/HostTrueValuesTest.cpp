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
    HostView hostView{HostView::Passing::everySet};
    // The message loop on the plug-in's own thread: the host hears only in its blocks.
    bool loopIsPluginsOwn = false;

    HostTruth()
    {
        ParamRig::settle();
        host.takeChanges();
        hostView.load(*p);
        midi.devices.clearSent(kOut);
    }

    void hostSets(int row, float value) { hostView.sets(*p, row, value); }

    // Lets the message loop report and load what waits (and the host's blocks carry what
    // waits for them), then folds what the host heard into its view.
    void settle()
    {
        ParamRig::settle();
        hostValueRounds(4);
        if (loopIsPluginsOwn)
        {
            EXPECT_TRUE(waitFor(
                [&]
                {
                    block();
                    return !EngineProbe::reportsWaitForBlocks(*p);
                }));
        }
        hostView.hear(host.takeChanges());
    }

    // From now on the processor's message loop runs, as it reads it, on a thread of its own
    // (a Linux VST3 host with no editor open), and the host runs blocks.
    void runLoopOnPluginsOwnThread()
    {
        loopIsPluginsOwn = true;
        EngineProbe::setMessageLoopIsHosts(*p, false);
        p->setRateAndBufferSizeDetails(48000.0, 64);
        p->prepareToPlay(48000.0, 64);
    }

    // A project saved with a controller row at `saved`, then the host moving the row to
    // `moved`: a restore of the project moves the row back over what the host holds.
    juce::MemoryBlock projectSavedThenMoved(int row, int saved, int moved)
    {
        hostSets(row, (float)saved / 127);
        juce::MemoryBlock project;
        p->getStateInformation(project);
        hostSets(row, (float)moved / 127);
        settle();
        return project;
    }

    // One of the host's blocks; a bypassed one as JUCE's wrapper runs it while the host's
    // bypass is on.
    void block(bool bypassed = false)
    {
        juce::AudioBuffer<float> audio(2, 64);
        juce::MidiBuffer midiIn;
        audio.clear();
        if (bypassed)
            p->processBlockBypassed(audio, midiIn);
        else
            p->processBlock(audio, midiIn);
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

// Where the message loop runs: the host's own thread (an editor open), or the plug-in's own.
enum class Loop
{
    hosts,
    pluginsOwn
};

class PluginChanges : public HostTruth, public ::testing::WithParamInterface<std::tuple<Case, Loop>>
{
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<Case, Loop>>& info)
{
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Loop::pluginsOwn ? "ThroughBlocks" : "");
}
} // namespace

TEST_P(PluginChanges, LeaveTheHostWithEveryRowsTrueValueAndSendNothingMore)
{
    const auto& c = std::get<0>(GetParam());
    if (std::get<1>(GetParam()) == Loop::pluginsOwn) runLoopOnPluginsOwnThread();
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
    if (loopIsPluginsOwn)
    {
        EXPECT_TRUE(host.takeGestures().empty()) << "a gesture from the plug-in's own thread";
        block();
    }
    EXPECT_TRUE(host.takeChanges().empty()) << "told again with nothing new";
    const auto expected = c.expectedAtInstrument(*this);
    EXPECT_EQ(sent(expected.size()), expected);
}

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_INSTANTIATION(HostTruth, PluginChanges);
INSTANTIATE_TEST_SUITE_P(HostTruth, PluginChanges,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Loop::hosts, Loop::pluginsOwn)),
                         caseName);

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
    const auto project = projectSavedThenMoved(row, 90, 10);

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
    } cases[] = {{0, false}, {1, false}, {HostValues::kBlocksHeldAfterRestore, true}};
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
            hostView.hear(host.takeChanges());
            hostSets(row, replayed);
            return table().getValue(row) == 10;
        }));
    settle();
    EXPECT_EQ(rowsTheHostHasWrong("after the guard ended"), 0);
}

// A host that renders at once after opening a project runs its blocks before the message
// thread has told it anything. After its first blocks its sets are its own (its automation),
// even of the value it held before the restore: the instrument gets them and the host is told
// nothing over them. When it sets nothing the restored value still reaches it.
TEST_F(HostTruth, TheRestoreGuardEndsWithinTheHostsFirstBlocksWhetherOrNotTheTimerRan)
{
    const int row = AutoParamTable::controllerRow(1, 7);
    const auto cc = [](int value) { return Bytes{0xB1, 7, (juce::uint8)value}; };
    p->setRateAndBufferSizeDetails(48000.0, 64);
    p->prepareToPlay(48000.0, 64);
    const struct
    {
        int blocks;
        bool bypassed, hostSets;
        int holds;
    } cases[] = {
        {0, false, true, 90},
        {HostValues::kBlocksHeldAfterRestore - 1, false, true, 90},
        {HostValues::kBlocksHeldAfterRestore, false, true, 10},
        {10, false, true, 10},
        {100, false, true, 10},
        {10, true, true, 10},
        {100, false, false, 90},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.blocks << (c.bypassed ? " bypassed" : "")
                                          << " blocks, the host sets: " << c.hostSets);
        const auto project = projectSavedThenMoved(row, 90, 10);
        midi.devices.clearSent(kOut);
        // No round of the message thread from the restore to the host's set.
        p->setStateInformation(project.getData(), (int)project.getSize());
        for (int i = 0; i < c.blocks; ++i)
            block(c.bypassed);
        if (c.hostSets) hostSets(row, 10.0f / 127);
        EXPECT_EQ(table().getValue(row), c.holds);

        settle();
        EXPECT_EQ(table().getValue(row), c.holds);
        EXPECT_EQ(rowsTheHostHasWrong("after the blocks"), 0);
        std::vector<Bytes> rowSends;
        for (const auto& m : sent(c.holds == 10 ? 2 : 1))
            if (m.size() == 3 && m[0] == 0xB1 && m[1] == 7) rowSends.push_back(m);
        const std::vector<Bytes> expected =
            c.holds == 10 ? std::vector<Bytes>{cc(90), cc(10)} : std::vector<Bytes>{cc(90)};
        EXPECT_EQ(rowSends, expected);
    }
}

// With the editor closed a report waits for the host's next block. A host's set of the row
// that the plug-in takes supersedes it: the host is never told a value older than its own later
// set. The instrument's changes after the set are told as ever.
TEST_F(HostTruth, OnThePluginsOwnThreadAHostsSetSupersedesTheRowsReportsWaitingForABlock)
{
    runLoopOnPluginsOwnThread();
    const int row = AutoParamTable::controllerRow(2, 7);
    const auto heard = [&](int value) { return HostRecorder::Change{row, p->normalisedValue(row, value)}; };
    const auto instrumentSets = [&](int value)
    {
        instrument->transmit({{0xB2, 7, (juce::uint8)value}});
        EXPECT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
        ParamRig::settle();
    };
    instrumentSets(100);
    ASSERT_TRUE(EngineProbe::reportsWaitForBlocks(*p));
    ASSERT_TRUE(host.takeChanges().empty());

    // The host's automation at the start of its next block.
    hostSets(row, 20.0f / 127);
    EXPECT_EQ(table().getValue(row), 20);
    block();
    EXPECT_TRUE(host.takeChanges().empty()) << "told the instrument's older value over the host's set";
    EXPECT_FALSE(EngineProbe::reportsWaitForBlocks(*p));

    instrumentSets(64);
    instrumentSets(65);
    block();
    block();
    const auto changes = host.takeChanges();
    EXPECT_EQ(changes, (std::vector<HostRecorder::Change>{heard(64), heard(65)}));
    hostView.hear(changes);
    settle();
    EXPECT_EQ(table().getValue(row), 65);
    EXPECT_EQ(rowsTheHostHasWrong("after the instrument's changes"), 0);
    EXPECT_EQ(sent(1), (std::vector<Bytes>{{0xB2, 7, 20}}));
}

// A replay the restore guard drops is no set of the host's: the restored value waiting for a
// block still reaches the host.
TEST_F(HostTruth, OnThePluginsOwnThreadADroppedReplaySupersedesNothing)
{
    runLoopOnPluginsOwnThread();
    const int row = AutoParamTable::controllerRow(1, 7);
    const auto project = projectSavedThenMoved(row, 90, 10);
    p->setStateInformation(project.getData(), (int)project.getSize());
    ParamRig::settle(); // the timer's tell of the restored value waits for a block
    ASSERT_TRUE(EngineProbe::reportsWaitForBlocks(*p));

    hostSets(row, 10.0f / 127);
    EXPECT_EQ(table().getValue(row), 90);
    block();
    const auto changes = host.takeChanges();
    EXPECT_NE(std::find(changes.begin(), changes.end(), HostRecorder::Change{row, 90.0f / 127}),
              changes.end());
    hostView.hear(changes);
    settle();
    EXPECT_EQ(table().getValue(row), 90);
    EXPECT_EQ(rowsTheHostHasWrong("after the replay"), 0);
}

// The restore guard stops only the host replaying what it held before the restore. The
// plug-in's own reports are never stopped, and once the plug-in has reported the row anew, a
// host set of any value is taken.
TEST_F(HostTruth, TheRestoreGuardStopsOnlyTheHostsOwnReplays)
{
    const int row = AutoParamTable::controllerRow(1, 7);
    const auto cc = [](int value) { return Bytes{0xB1, 7, (juce::uint8)value}; };
    const struct
    {
        const char* what;
        std::function<void()> inTheWindow;
        int holds;
        std::vector<Bytes> atInstrument;
    } cases[] = {
        {"the editor sets the value the host held before", [&] { p->PARAM_CHANGE(row, 10); }, 10, {cc(10)}},
        {"the host sets another value", [&] { hostSets(row, 55.0f / 127); }, 55, {cc(55)}},
        {"the editor sets another value, then the host the one it held before",
         [&]
         {
             p->PARAM_CHANGE(row, 64);
             settle();
             hostSets(row, 10.0f / 127);
         },
         10,
         {cc(64), cc(10)}},
        // The input gate a restore opens keeps the instrument's own messages out for longer
        // than the window: its controller road is taken past the gate.
        {"the instrument sets another value, then the host the one it held before",
         [&]
         {
             engine().cc_MESSAGE(1, 7, 64);
             settle();
             hostSets(row, 10.0f / 127);
         },
         10,
         {cc(10)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A project saved with the row at 90, the host moved to 10, the project restored and
        // the host told 90: the guard's window is open.
        const auto project = projectSavedThenMoved(row, 90, 10);
        p->setStateInformation(project.getData(), (int)project.getSize());
        settle();
        ASSERT_EQ(table().getValue(row), 90);
        ASSERT_EQ(hostView[(size_t)row], 90.0f / 127);
        midi.devices.clearSent(kOut);

        c.inTheWindow();
        settle();
        EXPECT_EQ(table().getValue(row), c.holds);
        EXPECT_EQ(sent(c.atInstrument.size()), c.atInstrument);
        EXPECT_EQ(rowsTheHostHasWrong(c.what), 0);
    }
}

// With the message loop on the plug-in's own thread nothing is told to the host from there:
// each report waits for the host's next block, which carries one value a row, so a row changed
// twice reaches the host in two blocks, in order; no gesture begins. Once the host's thread
// runs the loop again, what still waits is told first, then the new change, in its gesture.
TEST_F(HostTruth, OnThePluginsOwnThreadReportsReachTheHostOnlyInItsBlocksInOrder)
{
    runLoopOnPluginsOwnThread();
    const int volume = AutoParamTable::controllerRow(2, 7), pan = AutoParamTable::controllerRow(2, 10);
    const auto heard = [&](int row, int value) {
        return HostRecorder::Change{row, p->normalisedValue(row, value)};
    };
    for (const Bytes& cc : {Bytes{0xB2, 7, 100}, Bytes{0xB2, 7, 20}, Bytes{0xB2, 10, 5}})
        instrument->transmit({cc});
    EXPECT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
    ParamRig::settle();
    hostValueRounds(2);
    EXPECT_TRUE(host.takeChanges().empty()) << "told off the host's blocks";
    ASSERT_TRUE(EngineProbe::reportsWaitForBlocks(*p));

    block();
    EXPECT_EQ(host.takeChanges(), (std::vector<HostRecorder::Change>{heard(volume, 100)}));
    block();
    EXPECT_EQ(host.takeChanges(), (std::vector<HostRecorder::Change>{heard(volume, 20), heard(pan, 5)}));
    block();
    EXPECT_TRUE(host.takeChanges().empty());
    EXPECT_TRUE(host.takeGestures().empty());

    // One report still waits when the host's thread takes the loop back (an editor opens).
    instrument->transmit({{0xB2, 7, 33}});
    EXPECT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
    ParamRig::settle();
    ASSERT_TRUE(EngineProbe::reportsWaitForBlocks(*p));
    loopIsPluginsOwn = false;
    EngineProbe::setMessageLoopIsHosts(*p, true);
    instrument->transmit({{0xB2, 10, 44}});
    EXPECT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
    hostValueRounds(2);
    EXPECT_EQ(host.takeChanges(), (std::vector<HostRecorder::Change>{heard(volume, 33), heard(pan, 44)}));
    EXPECT_EQ(host.takeGestures(), (std::vector<int>{volume, pan}));
    EXPECT_FALSE(EngineProbe::reportsWaitForBlocks(*p));
}

// The host reads renamed programs again only from its own thread: asked on the plug-in's own
// thread, it is told once the host's thread runs the message loop.
TEST_F(HostTruth, OnThePluginsOwnThreadProgramNamesWaitForTheHostsThread)
{
    runLoopOnPluginsOwnThread();
    p->tellHostProgramsChanged();
    hostValueRounds(2);
    EXPECT_EQ(host.programsChanged.load(), 0);
    EngineProbe::setMessageLoopIsHosts(*p, true);
    EXPECT_TRUE(waitFor([&] { return host.programsChanged.load() == 1; }));
    hostValueRounds(2);
    EXPECT_EQ(host.programsChanged.load(), 1);
}

// A restore is final for reports waiting for a block too: the host never hears them, and is
// told the restored value.
TEST_F(HostTruth, OnThePluginsOwnThreadARestoreDropsTheReportsWaitingForABlock)
{
    runLoopOnPluginsOwnThread();
    const int row = AutoParamTable::controllerRow(1, 7);
    const auto project = projectSavedThenMoved(row, 90, 10);

    instrument->transmit({{0xB1, 7, 37}});
    EXPECT_TRUE(instrument->waitUntilIdle(kWaitDeadlineMs));
    ParamRig::settle();
    ASSERT_TRUE(EngineProbe::reportsWaitForBlocks(*p));
    p->setStateInformation(project.getData(), (int)project.getSize());
    std::vector<HostRecorder::Change> changes;
    EXPECT_TRUE(waitFor(
        [&]
        {
            block();
            for (const auto& c : host.takeChanges())
                changes.push_back(c);
            return std::find(changes.begin(), changes.end(), HostRecorder::Change{row, 90.0f / 127}) !=
                   changes.end();
        }));
    EXPECT_EQ(std::find(changes.begin(), changes.end(), HostRecorder::Change{row, 37.0f / 127}),
              changes.end())
        << "a report from before the restore reached the host";
    hostView.hear(changes);
    settle();
    EXPECT_EQ(table().getValue(row), 90);
    EXPECT_EQ(rowsTheHostHasWrong("after the restore"), 0);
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
