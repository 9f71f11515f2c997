// Values changing outside host automation: the instrument's controllers and program
// changes, the editor's choices, playing-mode switches and applied arrangements.
#include "support/ParamRig.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include <map>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
using Change = HostRecorder::Change;

// A controller the instrument sends last in every case: once the host has heard it,
// everything sent before it has been handled.
const Bytes kMarker{0xBF, 80, 1};
constexpr int kMarkerRow = 256 + 15 * 128 + 80;

struct FromInstrumentCase
{
    const char* name;
    bool programOption;
    std::vector<Bytes> messages;
    std::vector<Change> host; // notifications, in order
    std::vector<int> gestures;
    std::vector<std::pair<int, int>> editorWords;
    std::vector<Bytes> toInstrument;
    std::vector<std::pair<int, int>> rows; // row values afterwards
};

std::ostream& operator<<(std::ostream& os, const FromInstrumentCase& c)
{
    return os << c.name;
}

const FromInstrumentCase kFromInstrument[] = {
    {"ControllerOnChannelTwo",
     true,
     {{0xB1, 7, 100}},
     {{391, 100.0f / 127}},
     {391},
     {{391, 100}},
     {},
     {{391, 100}}},
    {"SameControllerValueTwiceReportedOnce",
     true,
     {{0xB1, 7, 100}, {0xB1, 7, 100}},
     {{391, 100.0f / 127}},
     {391},
     {{391, 100}},
     {},
     {{391, 100}}},
    {"ControllerMovingBackAndForth",
     true,
     {{0xB0, 74, 10}, {0xB0, 74, 20}, {0xB0, 74, 10}},
     {{330, 10.0f / 127}, {330, 20.0f / 127}, {330, 10.0f / 127}},
     {330},
     {{330, 10}, {330, 20}, {330, 10}},
     {},
     {{330, 10}}},
    {"BankSelectsAreNoRows", true, {{0xB0, 0, 5}, {0xB0, 32, 1}}, {}, {}, {}, {}, {{256, 0}, {288, 0}}},
    {"ProgramChangeLoadedLocallyWithOptionOff",
     false,
     {{0xB0, 32, 1}, {0xC0, 5}},
     {{14, 1.0f / 63}, {15, 5.0f / 127}},
     {14, 15},
     {{11, 133}},
     {},
     {{11, 133}, {14, 1}, {15, 5}}},
    {"ProgramChangeSelectedBackWithOptionOn",
     true,
     {{0xB0, 32, 1}, {0xC0, 5}},
     {{14, 1.0f / 63}, {15, 5.0f / 127}},
     {14, 15},
     {{11, 133}},
     {programSelect(0, 1, 5)},
     {{11, 133}, {14, 1}, {15, 5}}},
    {"SameProgramChangeTwiceHandledOnce",
     false,
     {{0xC2, 7}, {0xC2, 7}},
     {{46, 0.0f}, {47, 7.0f / 127}},
     {46, 47},
     {{43, 7}},
     {},
     {{43, 7}}},
    // A user bank (32 to 63) lies inside the bank row's range: the host hears its own
    // value, and the select sent back is the program the instrument chose.
    {"UserBankInsideTheBankRowsRange",
     true,
     {{0xB3, 32, 40}, {0xC3, 5}},
     {{62, 40.0f / 63}, {63, 5.0f / 127}},
     {62, 63},
     {{59, 5125}},
     {programSelect(3, 40, 5)},
     {{59, 5125}, {62, 40}, {63, 5}}},
    // Past the program store's last bank: no record is found, nothing breaks.
    {"BankBeyondTheProgramStore",
     false,
     {{0xB3, 32, 100}, {0xC3, 5}},
     {{62, 1.0f}, {63, 5.0f / 127}},
     {62, 63},
     {{59, 12805}},
     {},
     {{59, 12805}, {62, 100}, {63, 5}}},
};

class FromInstrument : public ParamRig, public ::testing::WithParamInterface<FromInstrumentCase>
{
};
} // namespace

TEST_P(FromInstrument, ReachesTheHostInGesturesWithoutEcho)
{
    const auto& c = GetParam();
    engine().options().programChangeByAutomation = c.programOption;
    for (const auto& m : c.messages)
        instrument->transmit({m});
    instrument->transmit({kMarker});

    ASSERT_TRUE(waitFor([&] { return host.heard(kMarkerRow); }));

    // A program the instrument chose also rewrites the channel's rows: the plug-in tells
    // the host their values on its own turn, in their gestures, before or after the road's
    // reports. The road's reports and gestures come in order among them.
    hostValueRounds(3);
    auto changes = host.takeChanges();
    auto gestures = host.takeGestures();
    changes.erase(std::remove(changes.begin(), changes.end(), Change{kMarkerRow, 1.0f / 127}), changes.end());
    gestures.erase(std::remove(gestures.begin(), gestures.end(), kMarkerRow), gestures.end());
    auto road = changes.begin();
    for (const auto& expected : c.host)
    {
        road = std::find(road, changes.end(), expected);
        ASSERT_NE(road, changes.end()) << expected << " not reported in its place";
        ++road;
    }
    for (const auto& change : changes)
        if (std::find(c.host.begin(), c.host.end(), change) == c.host.end())
        {
            EXPECT_EQ(change.value, p->normalisedValue(change.row, table().getValue(change.row))) << change;
        }
    auto gesture = gestures.begin();
    for (int row : c.gestures)
    {
        gesture = std::find(gesture, gestures.end(), row);
        ASSERT_NE(gesture, gestures.end()) << "gesture of " << row;
    }
    const bool programChange = std::any_of(c.messages.begin(), c.messages.end(),
                                           [](const Bytes& m) { return (m[0] & 0xF0) == 0xC0; });
    if (!programChange)
    {
        EXPECT_EQ(gestures, c.gestures) << "a controller tells only its own row";
    }

    auto words = takeWords();
    words.erase(std::remove(words.begin(), words.end(), valueWord(kMarkerRow, 1)), words.end());
    std::vector<juce::uint64> expectedWords;
    for (auto [row, value] : c.editorWords)
        expectedWords.push_back(valueWord(row, value));
    EXPECT_EQ(words, expectedWords);

    EXPECT_EQ(sent(c.toInstrument.size()), c.toInstrument);
    for (auto [row, value] : c.rows)
        EXPECT_EQ(table().getValue(row), value) << "row " << row;
    EXPECT_TRUE(queuedRows().empty());
}

// The instrument's messages arrive on the input thread.
THREADED_INSTANTIATION(Messages, FromInstrument);
INSTANTIATE_TEST_SUITE_P(Messages, FromInstrument, ::testing::ValuesIn(kFromInstrument),
                         [](const auto& i) { return std::string(i.param.name); });

// The processor's timer tells the host every row it does not hold; the change queue's drain
// tells it the instrument's changes. A round of the timer between the input thread's write
// of a row and the drain leaves that row to the drain: the host hears each change once, in
// the order the instrument made them.
namespace
{
struct TimerBetweenCase
{
    const char* name;
    bool programOption;
    std::vector<Bytes> messages;
    int roundAtWrite; // the timer's round runs at this write of a row queued for the host (1: the first)
    std::vector<std::pair<int, std::vector<int>>> told; // a row and every value the host hears of it
};

std::ostream& operator<<(std::ostream& os, const TimerBetweenCase& c)
{
    return os << c.name;
}

const TimerBetweenCase kTimerBetween[] = {
    {"OneController", true, {{0xB1, 7, 37}}, 1, {{391, {37}}}},
    {"TwoQuickValuesRoundAfterTheFirst", true, {{0xB1, 7, 37}, {0xB1, 7, 50}}, 1, {{391, {37, 50}}}},
    {"TwoQuickValuesRoundAfterTheSecond", true, {{0xB1, 7, 37}, {0xB1, 7, 50}}, 2, {{391, {37, 50}}}},
    {"ProgramChangeOptionOff", false, {{0xB2, 32, 1}, {0xC2, 5}}, 1, {{46, {1}}, {47, {5}}}},
    {"ProgramChangeOptionOn", true, {{0xB2, 32, 1}, {0xC2, 5}}, 1, {{46, {1}}, {47, {5}}}},
};

class TimerBetweenWriteAndDrain : public ParamRig, public ::testing::WithParamInterface<TimerBetweenCase>
{
};
} // namespace
// The instrument's messages arrive on the input thread.
THREADED_INSTANTIATION(Messages, TimerBetweenWriteAndDrain);

TEST_P(TimerBetweenWriteAndDrain, TellsTheHostEachChangeOnceInOrder)
{
    const auto& c = GetParam();
    engine().options().programChangeByAutomation = c.programOption;
    juce::WaitableEvent written{true}, roundRan{true};
    std::atomic<int> writes{0};
    EngineProbe::setAnnouncedRowWritten(engine(),
                                        [&](int)
                                        {
                                            if (++writes != c.roundAtWrite) return;
                                            written.signal();
                                            roundRan.wait(kWaitDeadlineMs);
                                        });
    const struct Release
    {
        TimerBetweenWriteAndDrain& rig;
        juce::WaitableEvent& roundRan;
        ~Release()
        {
            roundRan.signal();
            EXPECT_TRUE(rig.instrument->waitUntilIdle(kWaitDeadlineMs));
            EngineProbe::setAnnouncedRowWritten(rig.engine(), nullptr);
        }
    } release{*this, roundRan};

    for (const auto& m : c.messages)
        instrument->transmit({m});
    // The message thread waits without running its loop: a change message the input thread
    // posted stays undelivered while the timer's round runs.
    ASSERT_TRUE(written.wait(kWaitDeadlineMs));
    p->tellHostTrueValues();
    roundRan.signal();

    instrument->transmit({kMarker});
    ASSERT_TRUE(waitFor([&] { return host.heard(kMarkerRow); }));
    hostValueRounds(2);

    std::map<int, std::vector<float>> heard;
    for (const auto& change : host.takeChanges())
        if (change.row != kMarkerRow) heard[change.row].push_back(change.value);
    for (const auto& [row, values] : c.told)
    {
        std::vector<float> expected;
        for (int value : values)
            expected.push_back(p->normalisedValue(row, value));
        EXPECT_EQ(heard[row], expected) << "row " << row;
        heard.erase(row);
    }
    // Rows a program load rewrote besides: the timer tells each once, as it stands.
    for (const auto& [row, values] : heard)
        EXPECT_EQ(values, std::vector<float>{p->normalisedValue(row, table().getValue(row))})
            << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Messages, TimerBetweenWriteAndDrain, ::testing::ValuesIn(kTimerBetween),
                         [](const auto& i) { return std::string(i.param.name); });

using ChangeQueue = ParamRig;

THREADED_SUITE(ChangeQueue);

TEST_F(ChangeQueue, PairsQueuedBeforeDeliveryAreReportedInOneCallbackInOrder)
{
    table().setValue(263, 0);
    engine().setAutoParChange(263, 10);
    engine().setAutoParChange(2304, 12);
    engine().setAutoParChange(9, -64);
    ASSERT_TRUE(waitForPostedMessages());
    EXPECT_EQ(host.takeChanges(), (std::vector<Change>{{263, 10.0f / 127}, {2304, 11.0f / 126}, {9, 0.0f}}));
    EXPECT_EQ(host.takeGestures(), (std::vector<int>{263, 2304, 9}));
    EXPECT_TRUE(queuedRows().empty());
}

TEST_F(ChangeQueue, AnotherBroadcasterDrainsNothing)
{
    engine().setAutoParChange(263, 10);
    juce::ChangeBroadcaster other;
    p->changeListenerCallback(&other);
    p->changeListenerCallback(nullptr);
    EXPECT_TRUE(host.takeChanges().empty());
    EXPECT_EQ(queuedRows(), (std::vector<int>{263}));
}

TEST_F(ChangeQueue, ARowsGestureBeginsOnce)
{
    engine().setAutoParChange(263, 1);
    engine().setAutoParChange(263, 2);
    drain();
    engine().setAutoParChange(263, 3);
    drain();
    EXPECT_EQ(host.takeGestures(), (std::vector<int>{263}));
    EXPECT_EQ(host.takeChanges().size(), 3u);
    EXPECT_EQ(EngineProbe::openGestures(*p).size(), 1);
}

TEST_F(ChangeQueue, PairsQueuedWhileReportingWaitForTheNextDrain)
{
    bool once = false;
    host.onChange = [&](int row, float)
    {
        if (row == 263 && !once)
        {
            once = true;
            engine().setAutoParChange(264, 9); // as another thread would, mid-report
        }
    };
    engine().setAutoParChange(263, 5);
    engine().setAutoParChange(265, 6);
    drain();
    host.onChange = nullptr;
    EXPECT_EQ(queuedPairs(), (std::vector<std::pair<int, int>>{{264, 9}}));
    drain();
    const auto changes = host.takeChanges();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2].row, 264);
}

TEST_F(ChangeQueue, NoPairIsLostWhileAnotherThreadKeepsQueueing)
{
    constexpr int kPairs = 20000;
    std::atomic<bool> done{false};
    std::thread producer(
        [&]
        {
            for (int i = 0; i < kPairs; ++i)
                engine().setAutoParChange(300 + i % 100, i & 127);
            done = true;
        });
    size_t reported = 0;
    while (!done.load() || !queuedRows().empty())
    {
        drain();
        reported += host.takeChanges().size();
    }
    producer.join();
    drain();
    reported += host.takeChanges().size();
    EXPECT_EQ(reported, (size_t)kPairs);
    EXPECT_TRUE(EngineProbe::isHostReportQueueWhole(engine()));
}

// The processor's timer leaves a row to the drain from the announcement of its report until
// the drain takes the pair. A restore drops the pairs waiting, not a report still on its way
// in, whose pair comes after the drop.
TEST_F(ChangeQueue, ARowIsTheDrainsFromItsAnnouncementUntilItsPairIsTaken)
{
    auto& queue = EngineProbe::autoParChanges(engine());
    constexpr int kRow = 263;
    juce::Array<int> rows, values;
    juce::Array<bool> stored;
    const auto take = [&] { queue.takeAll(rows, values, stored); };
    const auto drop = [&] { engine().dropAutoParChanges(); };
    const struct
    {
        const char* step;
        std::function<void()> run;
        bool leftToTheDrain;
    } steps[] = {
        {"announced", [&] { queue.announce(kRow); }, true},
        {"its pair appended", [&] { queue.addAnnounced(kRow, 5, true); }, true},
        {"a second value queued", [&] { queue.add(kRow, 6, true); }, true},
        {"both taken", take, false},
        {"announced again", [&] { queue.announce(kRow); }, true},
        {"a restore drops the queue", drop, true},
        {"its pair appended after the drop", [&] { queue.addAnnounced(kRow, 7, true); }, true},
        {"taken", take, false},
        {"queued", [&] { queue.add(kRow, 8, true); }, true},
        {"dropped", drop, false},
        {"queued after all that", [&] { queue.add(kRow, 9, true); }, true},
        {"taken at last", take, false},
    };
    for (const auto& s : steps)
    {
        s.run();
        EXPECT_EQ(engine().isAutoParChangeQueued(kRow), s.leftToTheDrain) << s.step;
        EXPECT_FALSE(engine().isAutoParChangeQueued(kRow + 1)) << s.step;
    }
    EXPECT_EQ(values, juce::Array<int>({9}));
}

using EditorChanges = ParamRig;

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(EditorChanges);
TEST_F(EditorChanges, LevelIsReportedThenSentOnlyWhenItChanged)
{
    table().setValue(10, 0);
    p->PARAM_CHANGE(10, -10);
    EXPECT_EQ(host.takeGestures(), (std::vector<int>{10}));
    EXPECT_EQ(host.takeChanges(), (std::vector<Change>{{10, 86.0f / 120}}));
    EXPECT_EQ(sent(7), xpn(0, {1, 0, 1, 0, 20}, -10));
    EXPECT_EQ(table().getValue(10), -10);

    midi.devices.clearSent(kOut);
    p->PARAM_CHANGE(10, -10);
    EXPECT_EQ(host.takeChanges(), (std::vector<Change>{{10, 86.0f / 120}}));
    EXPECT_TRUE(host.takeGestures().empty());
    EXPECT_TRUE(sent(0).empty());
}

TEST_F(EditorChanges, MultiIsStoredBeforeTheReportAndNotSent)
{
    int seen = -1;
    host.onChange = [&](int row, float)
    {
        if (row == 2304) seen = table().getValue(2304);
    };
    p->PARAM_CHANGE(2304, 133);
    host.onChange = nullptr;
    EXPECT_EQ(seen, 133);
    EXPECT_EQ(host.takeChanges(), (std::vector<Change>{{2304, 1.0f}}));
    EXPECT_EQ(table().getValue(2304), 133);
    EXPECT_TRUE(sent(0).empty());
}

TEST_F(EditorChanges, ProgramMadeCurrentAndItsBankAndNumberQueued)
{
    p->PARAM_CHANGE(2 * 16 + 11, 133);
    EXPECT_EQ(engine().programOfChannel(2), 133);
    EXPECT_EQ(table().getValue(2 * 16 + 11), 133);
    EXPECT_EQ(queuedPairs(), (std::vector<std::pair<int, int>>{{46, 1}, {47, 5}}));
    EXPECT_TRUE(host.takeChanges().empty());
    EXPECT_TRUE(sent(0).empty());

    engine().options().programChangeByAutomation = true;
    drain();
    EXPECT_EQ(host.takeChanges(), (std::vector<Change>{{46, 1.0f / 63}, {47, 5.0f / 127}}));
    EXPECT_EQ(sent(1), (std::vector<Bytes>{programSelect(2, 1, 5)}));
}

TEST_F(EditorChanges, FxChainSlotIsStoredAfterTheReportAndSentOnce)
{
    table().setValue(16 * 4 + 3, 0);
    p->PARAM_CHANGE(16 * 4 + 3, 7);
    EXPECT_EQ(host.takeChanges(), (std::vector<Change>{{67, 7.0f / 8192}}));
    EXPECT_EQ(table().getValue(67), 7);
    // The host's own setParameter stores and sends nothing for a chain row: the choice
    // reaches the instrument once, from the editor's road.
    EXPECT_EQ(sent(7), xpn(4, {1, 0, 5, 1, 1}, 7));
    EXPECT_EQ(takeWords(), (std::vector<juce::uint64>{valueWord(67, 7)}));
}

// A row applied from outside the editor (an arrangement, the instrument's program change):
// queued for the host, stored (a program through its load), the editor told when asked for;
// nothing leaves for the instrument then.
using AppliedRows = ParamRig;

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(AppliedRows);
TEST_F(AppliedRows, QueuedStoredAndShownButNotSent)
{
    struct Case
    {
        int row, value;
        bool tellEditor;
        std::vector<std::pair<int, int>> queued, stored;
        std::vector<juce::uint64> words;
    };
    const Case cases[] = {
        {2304, 12, true, {{2304, 12}}, {{2304, 12}}, {valueWord(2304, 12)}},
        {2304, 12, false, {{2304, 12}}, {{2304, 12}}, {}},
        {263, 90, true, {{263, 90}}, {{263, 90}}, {valueWord(263, 90)}},
        {11, 133, true, {{14, 1}, {15, 5}}, {{11, 133}}, {valueWord(11, 133)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.row << " = " << c.value << (c.tellEditor ? ", told" : ""));
        table().setValue(c.row, 0);
        EngineProbe::autoParChanges(engine()).clear();
        takeWords();
        midi.devices.clearSent(kOut);

        engine().PARAM_A_CHANGE(c.row, c.value, c.tellEditor);
        EXPECT_EQ(queuedPairs(), c.queued);
        for (auto [row, value] : c.stored)
            EXPECT_EQ(table().getValue(row), value) << "row " << row;
        EXPECT_EQ(takeWords(), c.words);
        EXPECT_TRUE(sent(0).empty());
    }
}

using PlayingMode = ParamRig;

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(PlayingMode);
TEST_F(PlayingMode, SwitchToMultiRaisesTheGateAndSendsTheModeOnce)
{
    table().setValue(2305, 1);
    p->Vlm_Change_Mode(2);
    EXPECT_TRUE(EngineProbe::isInputGateSet(engine()));
    EXPECT_EQ(p->getPlayingMode(), 2);
    EXPECT_EQ(table().getValue(2305), 2);
    EXPECT_EQ(sent(7), xpn(0, {12, 0, 0, 0, 11}, 2));
    EXPECT_EQ(host.takeChanges(), (std::vector<Change>{{2305, 1.0f}}));

    midi.devices.clearSent(kOut);
    p->Vlm_Change_Mode(2);
    EXPECT_TRUE(EngineProbe::isInputGateSet(engine()));
    EXPECT_TRUE(sent(0).empty());
}

TEST_F(PlayingMode, OtherModesCountAsProgramModeAndLeaveTheGate)
{
    table().setValue(2305, 2);
    p->Vlm_Change_Mode(3);
    EXPECT_FALSE(EngineProbe::isInputGateSet(engine()));
    EXPECT_EQ(p->getPlayingMode(), 3);
    EXPECT_EQ(table().getValue(2305), 1);
    EXPECT_EQ(sent(7), xpn(0, {12, 0, 0, 0, 11}, 1));
}

TEST_F(PlayingMode, ArrangementWithModeZeroEndsInProgramMode)
{
    table().setValue(2305, 0);
    p->APPLY_PATCH();
    EXPECT_EQ(table().getValue(2305), 1);
    EXPECT_EQ(p->getPlayingMode(), 1);
    EXPECT_TRUE(EngineProbe::isInputGateSet(engine()));
}

// An arrangement queues nothing for the host: the timer tells it each row as it then
// stands. Each channel's program goes to the instrument from the apply itself.
TEST_F(PlayingMode, MultiArrangementSendsEveryChannelsProgramThenTellsTheEditor)
{
    engine().options().programChangeByAutomation = true;
    table().setValue(2305, 2);
    table().setValue(2304, 12);
    for (int c = 0; c < 16; ++c)
        table().setValue(c * 16 + 11, c == 5 ? 133 : c + 1);
    juce::Array<juce::uint32> midiWords;
    engine().takeMidiEvents(midiWords);

    p->APPLY_PATCH();

    EXPECT_TRUE(queuedPairs().empty());
    EXPECT_TRUE(host.takeChanges().empty()) << "nothing reported from inside the apply";
    engine().takeMidiEvents(midiWords);
    EXPECT_EQ(midiWords, juce::Array<juce::uint32>({0xB000000u}));
    EXPECT_TRUE(EngineProbe::isInputGateSet(engine()));
    EXPECT_EQ(p->getPlayingMode(), 2);
    std::vector<Bytes> selects;
    for (int c = 0; c < 16; ++c)
        selects.push_back(c == 5 ? programSelect(5, 1, 5) : programSelect(c, 0, c + 1));
    // The mode and multi were in their rows already: nothing for them leaves.
    EXPECT_EQ(sent(16), selects);

    // While the gate is up, program changes from the instrument are not taken.
    engine().handleIncomingMidiMessage(nullptr, juce::MidiMessage(0xB0, 32, 1));
    engine().handleIncomingMidiMessage(nullptr, juce::MidiMessage(0xC0, 9));
    EXPECT_EQ(table().getValue(11), 1);
    EXPECT_TRUE(queuedPairs().empty());
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
