#include "support/Bytes.h"
#include "support/DeviceBytes.h"
#include "support/TempHome.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "core/MidiCntrState.h"
#include <gmock/gmock.h>
#include "core/HostBoundMidi.h"
#include "core/EditorWordQueues.h"
#include "core/EngineListeners.h"

namespace
{
juce::MidiMessage msg(const Bytes& b)
{
    return juce::MidiMessage(b.data(), (int)b.size());
}

struct Engine : HomeTest
{
    MidiCntrState engine;
    std::vector<Bytes> dispatched;

    Engine()
    {
        EngineProbe::setSysexMonitor(engine, [this](const juce::uint8* d, int n)
                                     { dispatched.emplace_back(d, d + n); });
    }
    void feed(const Bytes& b) { engine.handleIncomingMidiMessage(nullptr, msg(b)); }

    std::vector<Bytes> hostBound()
    {
        std::vector<Bytes> r;
        for (const auto m : EngineProbe::hostBoundEvents(engine))
            r.push_back(bytesOf(m));
        return r;
    }
    std::vector<juce::uint32> midiWords()
    {
        juce::Array<juce::uint32> a;
        engine.takeMidiEvents(a);
        return {a.begin(), a.end()};
    }
    std::vector<juce::uint64> eventWords()
    {
        juce::Array<juce::uint64> a;
        engine.takeEvents(a);
        return {a.begin(), a.end()};
    }
};

struct CountingListener : stateListener
{
    std::vector<int>* order = nullptr;
    int id = 0, calls = 0;
    void update_GUI_asyn() override
    {
        ++calls;
        if (order != nullptr) order->push_back(id);
    }
};
} // namespace

// What one message from the instrument does, with the thru to the host on or off.
struct InputCase
{
    const char* name;
    bool thru;
    Bytes message;
    std::vector<Bytes> toHost;
    std::vector<juce::uint32> midiWords;
    std::vector<juce::uint64> eventWords;
    std::vector<int> changedRows; // rows queued for the host, in order
    int programBefore = 0;        // a program the editor chose on the message's channel first
};

class InputDispatch : public Engine, public ::testing::WithParamInterface<InputCase>
{
};

TEST_P(InputDispatch, ReachesHostEditorAndRowsAsExpected)
{
    const auto& c = GetParam();
    engine.options().thruInstrumentToHost = c.thru;
    // Program changes load locally and tell the editor; the automation road of
    // program changes has its own tests.
    engine.options().programChangeByAutomation = false;
    if (c.programBefore > 0)
    {
        engine.SetVSTPROG(c.programBefore, c.message[0] & 0x0F);
        midiWords();
        eventWords();
    }
    EngineProbe::autoParChanges(engine).clear();
    feed(c.message);
    EXPECT_EQ(hostBound(), c.toHost);
    EXPECT_EQ(midiWords(), c.midiWords);
    EXPECT_EQ(eventWords(), c.eventWords);
    std::vector<int> changedRows;
    for (const auto& [row, value] : EngineProbe::pendingHostReports(engine))
        changedRows.push_back(row);
    EXPECT_EQ(changedRows, c.changedRows);
    EXPECT_TRUE(dispatched.empty());
}

constexpr juce::uint64 paramWord(int row, int value)
{
    return (juce::uint64)1 << 48 | (juce::uint64)row << 32 | (juce::uint64)(value & 0xFFFF);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, InputDispatch,
    ::testing::Values(
        InputCase{"NoteOnThru", true, {0x90, 60, 100}, {{0x90, 60, 100}}, {0x90003C64}, {}, {}},
        InputCase{"NoteOnVelocityZeroIsForwardedAndTrackedAsOff",
                  true,
                  {0x92, 60, 0},
                  {{0x92, 60, 0}},
                  {0x80023C00},
                  {},
                  {}},
        InputCase{"NoteOffThruOff", false, {0x8F, 127, 64}, {}, {0x800F7F00}, {}, {}},
        InputCase{"VolumeNotForwardedButAutomated",
                  true,
                  {0xB0, 7, 90},
                  {},
                  {},
                  {paramWord(256 + 7, 90)},
                  {256 + 7}},
        InputCase{"ModulationForwardedAutomatedAndShown",
                  true,
                  {0xB2, 1, 64},
                  {{0xB2, 1, 64}},
                  {0xB0020140},
                  {paramWord(256 + 2 * 128 + 1, 64)},
                  {256 + 2 * 128 + 1}},
        InputCase{"BankMsbForwardedButIgnored", true, {0xB0, 0, 3}, {{0xB0, 0, 3}}, {}, {}, {}},
        InputCase{"BankLsbForwardedOnlyStored", true, {0xB0, 32, 3}, {{0xB0, 32, 3}}, {}, {}, {}},
        InputCase{"AllNotesOffTouchesNothing", true, {0xB5, 123, 0}, {}, {}, {}, {}},
        InputCase{"PitchBendTopValue", true, {0xE1, 0x7F, 0x7F}, {}, {0xE0013FFF}, {}, {}},
        InputCase{"ClockWithThruDropped", true, {0xF8}, {}, {}, {}, {}},
        InputCase{"ClockWithoutThruIgnored", false, {0xF8}, {}, {}, {}, {}},
        InputCase{"AftertouchNotForwarded", true, {0xA0, 60, 10}, {}, {}, {}, {}},
        InputCase{"ProgramChangeForwardedAndLoaded",
                  true,
                  {0xC4, 5},
                  {{0xC4, 5}},
                  {},
                  {paramWord(4 * 16 + 11, 5)},
                  {4 * 16 + 14, 4 * 16 + 15}},
        // Another program than the instrument sent last, but the one the
        // channel's row holds already: the host and the editor know it.
        InputCase{"ProgramTheRowHoldsAlreadyIsNotReportedAgain", false, {0xC4, 5}, {}, {}, {}, {}, 5}),
    [](const auto& p) { return std::string(p.param.name); });

using InputTracking = Engine;

THREADED_SUITE(InputTracking);

TEST_F(InputTracking, BankLsbThenProgramSelectsCombinedProgram)
{
    feed({0xB3, 32, 2});
    feed({0xC3, 5});
    EXPECT_EQ(engine.programOfChannel(3), 2 * 128 + 5);
    EXPECT_EQ(EngineProbe::lastProgramFromInstrument(engine, 3), 261);
}

TEST_F(InputTracking, RepeatedControllerValueIsQueuedOnce)
{
    feed({0xB0, 74, 10});
    feed({0xB0, 74, 10});
    EXPECT_EQ(eventWords(), (std::vector<juce::uint64>{paramWord(256 + 74, 10)}));
}

TEST_F(InputTracking, GateDropsEverythingUntilItCloses)
{
    engine.options().thruInstrumentToHost = true;
    engine.openInputGate(2000);
    feed({0x90, 60, 100});
    feed({0xB0, 7, 1});
    feed({0xF0, 0x07, 0x46, 0x07, 0x00, 0x20, 0xF7});
    EXPECT_TRUE(hostBound().empty());
    EXPECT_TRUE(midiWords().empty());
    EXPECT_TRUE(eventWords().empty());
    EXPECT_TRUE(dispatched.empty());
    EXPECT_EQ(engine.autoParams().getValue(256 + 7), 0);

    ASSERT_TRUE(waitFor([&] { return !EngineProbe::isInputGateSet(engine); }));
    feed({0x90, 60, 100});
    EXPECT_EQ(midiWords(), (std::vector<juce::uint32>{0x90003C64}));
}

// Opening the gate again restarts its period: it is still set past the first opening's end
// and clears a whole period after the second. Time is what is tested here, so the clock is
// read; the restart's absence shows as a close well before the lower bound.
TEST_F(InputTracking, GateOpenedAgainLastsAWholePeriodFromTheSecondOpening)
{
    constexpr int kGateMs = 2000, kReopenAfterMs = 1000;
    // JUCE's timer thread charges a timer just started with the time since it last woke (up
    // to 100 ms): the gate may clear that much early.
    constexpr double kTimerSlackMs = 150.0;
    const auto now = [] { return juce::Time::getMillisecondCounterHiRes(); };
    const double firstOpened = now();
    engine.openInputGate(kGateMs);
    const double firstEnds = now() + kGateMs; // the first opening's timer is due by then
    ASSERT_TRUE(waitFor([&] { return now() >= firstOpened + kReopenAfterMs; }));
    ASSERT_TRUE(EngineProbe::isInputGateSet(engine)) << "reopened within the first period";

    const double reopened = now();
    engine.openInputGate(kGateMs);
    double lastSeenSet = reopened;
    ASSERT_TRUE(waitFor(
        [&]
        {
            if (!EngineProbe::isInputGateSet(engine)) return true;
            lastSeenSet = now();
            return false;
        }));
    const double cleared = now();
    EXPECT_GT(lastSeenSet, firstEnds) << "still set after the first opening's end";
    EXPECT_GE(cleared, reopened + kGateMs - kTimerSlackMs)
        << "cleared a whole period after the second opening";
}

// SysEx arriving in packets, read as JUCE's MIDI input reads a device's bytes
// (support/DeviceBytes.h), with what the dispatcher must get.
struct SysexCase
{
    const char* name;
    // An empty packet: the input hands over partial data and starts afresh (as a restarted
    // input does), dropping what it gathered.
    std::vector<Bytes> packets;
    std::vector<Bytes> expected;
};

class SysexJoining : public Engine, public ::testing::WithParamInterface<SysexCase>
{
};

TEST_P(SysexJoining, DispatchesOnlyWholeMessages)
{
    juce::MidiDataConcatenator input(DeviceBytes::kReaderBytes);
    for (const auto& p : GetParam().packets)
    {
        if (p.empty())
        {
            input.reset();
            const juce::uint8 junk[] = {0xF0, 0x01};
            engine.handlePartialSysexMessage(nullptr, junk, 2, 0.0);
        }
        else
            input.pushMidiData(p.data(), (int)p.size(), 0.0, (juce::MidiInput*)nullptr, engine);
    }
    EXPECT_EQ(dispatched, GetParam().expected);
    // Nothing stays behind for the next message.
    feed({0xF0, 0x7E, 0x00, 0x06, 0x02, 0xF7});
    EXPECT_EQ(dispatched.back(), (Bytes{0xF0, 0x7E, 0x00, 0x06, 0x02, 0xF7}));
}

const Bytes kSelect{0xF0, 0x07, 0x46, 0x07, 0x00, 0x20, 0x03, 0x02, 0x2C, 0xF7};

std::vector<Bytes> onePerByte(const Bytes& b)
{
    std::vector<Bytes> r;
    for (auto x : b)
        r.push_back({x});
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Packets, SysexJoining,
    ::testing::Values(
        SysexCase{"Whole", {kSelect}, {kSelect}}, SysexCase{"OneBytePackets", onePerByte(kSelect), {kSelect}},
        SysexCase{"Split", {{0xF0, 0x07, 0x46}, {0x07, 0x00, 0x20, 0x03}, {0x02, 0x2C, 0xF7}}, {kSelect}},
        SysexCase{"ClockBytesInterleaved",
                  {{0xF0, 0x07, 0xF8, 0x46}, {0xF8}, {0x07, 0x00, 0x20, 0x03, 0xFE}, {0x02, 0x2C, 0xF7}},
                  {kSelect}},
        SysexCase{"ShortMakerMessagesPassIntact",
                  {{0xF0, 0x07, 0x46, 0x07, 0xF7}, {0xF0, 0x07, 0x46, 0xF7}, {0xF0, 0xF7}},
                  {{0xF0, 0x07, 0x46, 0x07, 0xF7}, {0xF0, 0x07, 0x46, 0xF7}, {0xF0, 0xF7}}},
        SysexCase{"NewStartDropsUnfinished", {{0xF0, 0x07, 0x46, 0x07, 0x00}, kSelect}, {kSelect}},
        SysexCase{"LostEndIsNeverHandedOn", {{0xF0, 0x07, 0x46, 0x07, 0x00, 0x20}, {}}, {}},
        SysexCase{"ContinuationAfterFlushIgnored", {{0xF0, 0x07, 0x46}, {}, {0x07, 0x00, 0xF7}}, {}},
        SysexCase{"ChannelMessageCutsItShort", {{0xF0, 0x07, 0x46}, {0x90, 60, 1}, {0x07, 0x00, 0xF7}}, {}},
        SysexCase{"StatusInsidePacketCutsItShort", {{0xF0, 0x07, 0x46, 0xA0, 0x07, 0xF7}}, {}},
        SysexCase{"BytesAfterEndAreNotJoined",
                  {{0xF0, 0x01, 0xF7, 0x05, 0x06}, {0x07, 0xF7}},
                  {{0xF0, 0x01, 0xF7}}},
        SysexCase{"PartialCallbacksBeforeWholeMessage", {{}, {}, kSelect}, {kSelect}},
        SysexCase{"StrayContinuationIgnored", {{0x01, 0x02, 0xF7}}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(InputTracking, SysexOverTheLimitIsDroppedWhole)
{
    Bytes big(MidiCntrState::kMaxSysexBytes + 10, 0x11);
    big.front() = 0xF0;
    big.back() = 0xF7;
    feed({big.begin(), big.begin() + 1000});
    for (size_t at = 1000; at < big.size(); at += 65536)
        feed({big.begin() + (long)at, big.begin() + (long)std::min(big.size(), at + 65536)});
    EXPECT_TRUE(dispatched.empty());
    feed(kSelect);
    EXPECT_EQ(dispatched, std::vector<Bytes>{kSelect});
}

TEST_F(InputTracking, LargeDumpInPacketsArrivesByteExact)
{
    Bytes dump(65536);
    for (size_t i = 0; i < dump.size(); ++i)
        dump[i] = (juce::uint8)(i * 7 % 128);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    for (size_t at = 0; at < dump.size(); at += 256)
        feed({dump.begin() + (long)at, dump.begin() + (long)(at + 256)});
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0], dump);
}

using EditorQueues = Engine;

THREADED_SUITE(EditorQueues);

TEST_F(EditorQueues, WordsArePackedExactly)
{
    engine.Update_GUI_64_as(300, -1, 7);
    engine.Update_GUI_64_as(2313, 70000, 0);
    EXPECT_EQ(eventWords(), (std::vector<juce::uint64>{0x0001012C0000FFFFull, 0x0001090900001170ull}));

    engine.Internal_Update_MIDI_controls(0xE0, 1, 0, 16383);
    engine.Internal_ControlChange(15, 127, 127);
    engine.Internal_ControlChange(0, 128, 5);
    engine.queueMidiEvent(0x3000000);
    EXPECT_EQ(midiWords(), (std::vector<juce::uint32>{0xE0013FFF, 0xB00F7F7F, 0x3000000}));
}

TEST_F(EditorQueues, ListenersAreToldLastRegisteredFirstAndOnlyWhenAWordIsQueued)
{
    std::vector<int> order;
    CountingListener a, b;
    a.order = b.order = &order;
    a.id = 1;
    b.id = 2;
    engine.addStateListener(&a);
    engine.addStateListener(&b);
    engine.addStateListener(&a);
    engine.Internal_ControlChange(0, 128, 5);
    EXPECT_TRUE(order.empty());
    engine.Internal_Update_MIDI_controls(0x90, 0, 60, 1);
    engine.Update_GUI_64_as(1, 1, 0);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1}));
    engine.removeStateListener(&b);
    engine.removeStateListener(&a);
}

TEST_F(EditorQueues, UndrainedQueuesKeepTheNewestWords)
{
    const int extra = 10;
    for (int i = 0; i < EditorWordQueues::kMidiEventQueueSize + extra; ++i)
        engine.queueMidiEvent((juce::uint32)i);
    for (int i = 0; i < EditorWordQueues::kEventQueueSize + extra; ++i)
        engine.queueEvent((juce::uint64)i);
    const auto m = midiWords();
    ASSERT_EQ((int)m.size(), EditorWordQueues::kMidiEventQueueSize);
    EXPECT_EQ(m.front(), (juce::uint32)extra);
    EXPECT_EQ(m.back(), (juce::uint32)(EditorWordQueues::kMidiEventQueueSize + extra - 1));
    const auto e = eventWords();
    ASSERT_EQ((int)e.size(), EditorWordQueues::kEventQueueSize);
    EXPECT_EQ(e.front(), (juce::uint64)extra);
    EXPECT_TRUE(midiWords().empty());
}

TEST_F(EditorQueues, WordsFromManyThreadsAreNeitherLostNorTorn)
{
    constexpr int perThread = 1000;
    std::vector<std::thread> threads;
    for (juce::uint32 t = 0; t < 3; ++t)
        threads.emplace_back(
            [this, t]
            {
                for (juce::uint32 i = 0; i < perThread; ++i)
                    engine.queueEvent((juce::uint64)t << 32 | i);
            });
    std::vector<juce::uint64> all;
    while (all.size() < 3 * perThread)
    {
        const auto part = eventWords();
        all.insert(all.end(), part.begin(), part.end());
        if (part.empty()) std::this_thread::yield();
    }
    for (auto& t : threads)
        t.join();
    std::vector<juce::uint32> next(3, 0);
    for (auto w : all)
    {
        const auto t = (size_t)(w >> 32);
        ASSERT_LT(t, 3u);
        EXPECT_EQ((juce::uint32)w, next[t]++); // each thread's words in order, none missing
    }
}

using HostBound = Engine;

THREADED_SUITE(HostBound);

TEST_F(HostBound, ModulationAndBendBuildersFollowChannelRules)
{
    struct Case
    {
        int kind; // 1 modulation, 2 bend
        int channel, value;
        Bytes expected; // empty: nothing added
    };
    const Case cases[] = {
        {1, 0, 64, {0xB0, 0x01, 0x40}},
        {1, 16, 127, {0xBF, 0x01, 0x7F}},
        {1, 17, 64, {}},
        {1, 3, 200, {}},
        {2, 0, 8192, {0xE0, 0x00, 0x40}},
        {2, 2, 16383, {0xE1, 0x7F, 0x7F}},
        {2, 17, 8192, {}},
    };
    for (const auto& c : cases)
    {
        engine.clearHostBound();
        if (c.kind == 1)
            engine.SendH_ContCntr((juce::uint8)c.channel, (juce::uint8)c.value, 9);
        else
            engine.SendH_PitchBend((juce::uint8)c.channel, c.value);
        const auto got = hostBound();
        if (c.expected.empty())
            EXPECT_TRUE(got.empty()) << c.kind << " ch " << c.channel;
        else
            EXPECT_EQ(got, std::vector<Bytes>{c.expected}) << c.kind << " ch " << c.channel;
    }
}

TEST_F(HostBound, EventsOlderThanHalfASecondArePruned)
{
    struct Case
    {
        juce::uint32 first, second;
        size_t kept;
    };
    // The last case crosses the counter's wrap.
    const Case cases[] = {{1000, 1400, 2},
                          {1000, 1500, 2},
                          {1000, 1600, 1},
                          {0xFFFFFF00u, 0x000000F0u, 2},
                          {0xFFFFFF00u, 0x00000200u, 1}};
    for (const auto& c : cases)
    {
        engine.clearHostBound();
        EngineProbe::hostBound(engine).add(juce::MidiMessage(0x90, 1, 1), c.first);
        EngineProbe::hostBound(engine).add(juce::MidiMessage(0x90, 2, 1), c.second);
        const auto got = hostBound();
        ASSERT_EQ(got.size(), c.kept) << c.first << " " << c.second;
        EXPECT_EQ(got.back()[1], 2);
    }
}

// Adders read the clock before they take the lock, so one that read it later may come first.
// The host gets the events in the order they reached the buffer, and none is lost to a
// reading behind the others.
TEST(HostBoundOrder, AddsKeepTheOrderTheyReachTheBufferWhateverTheirClockReadings)
{
    struct Case
    {
        const char* what;
        std::vector<juce::uint32> readings; // of notes 60, 62, 64, in the order they come
    };
    const Case cases[] = {
        {"in clock order", {1000, 1001, 1002}},
        {"the second read a millisecond before the first", {1001, 1000, 1002}},
        {"the second read far before the first", {5000, 1000, 5001}},
        {"the last read before both", {1001, 1002, 1000}},
        {"across the counter's wrap", {0xFFFFFFFFu, 0xFFFFFFFEu, 0}},
    };
    for (const auto& c : cases)
    {
        HostBoundMidi waiting;
        std::vector<Bytes> expected;
        for (size_t i = 0; i < c.readings.size(); ++i)
        {
            const juce::MidiMessage note(0x90, 60 + 2 * (int)i, 100);
            waiting.add(note, c.readings[i]);
            expected.push_back(Bytes(note.getRawData(), note.getRawData() + note.getRawDataSize()));
        }
        juce::MidiBuffer out;
        waiting.take(out, 512, c.readings.back());
        std::vector<Bytes> got;
        int last = 0;
        for (const auto m : out)
        {
            EXPECT_GE(m.samplePosition, last) << c.what;
            last = m.samplePosition;
            got.emplace_back(m.data, m.data + m.numBytes);
        }
        EXPECT_EQ(got, expected) << c.what;
        EXPECT_EQ(waiting.agedCount(), 0) << c.what;
    }
}

// A block hands the host nothing older than the time kept, however long no block came; what
// aged is counted and gone, and what came after it still goes.
TEST(HostBoundOrder, ATakeHandsTheHostNothingOlderThanTheTimeKept)
{
    constexpr juce::uint32 first = 10000, second = first + 300;
    struct Case
    {
        juce::uint32 takeAt;
        std::vector<int> notes; // what the host gets
    };
    const Case cases[] = {
        {first, {60, 62}},
        {first + HostBoundMidi::kKeptMs, {60, 62}},
        {first + HostBoundMidi::kKeptMs + 1, {62}},
        {second + HostBoundMidi::kKeptMs + 1, {}},
        {first + 700000, {}},
    };
    for (const auto& c : cases)
    {
        HostBoundMidi waiting;
        waiting.add(juce::MidiMessage(0x90, 60, 100), first);
        waiting.add(juce::MidiMessage(0x90, 62, 100), second);
        const auto notesIn = [&](juce::uint32 at)
        {
            juce::MidiBuffer out;
            waiting.take(out, 512, at);
            std::vector<int> notes;
            for (const auto m : out)
                notes.push_back(m.getMessage().getNoteNumber());
            return notes;
        };
        EXPECT_EQ(notesIn(c.takeAt), c.notes) << c.takeAt;
        EXPECT_EQ(waiting.agedCount(), 2 - (juce::int64)c.notes.size()) << c.takeAt;
        // Nothing of it comes later; a new event does.
        waiting.add(juce::MidiMessage(0x90, 64, 100), c.takeAt);
        EXPECT_EQ(notesIn(c.takeAt + 1), std::vector<int>{64}) << c.takeAt;
    }
}

// A host that takes no block for weeks while the instrument plays: the events keep ageing and
// keep their order, and the host gets the recent ones only.
TEST(HostBoundOrder, StampsStayRightWhenNoBlockEmptiesTheBufferForWeeks)
{
    HostBoundMidi waiting;
    constexpr juce::uint32 step = 1u << 29; // about six days
    juce::uint32 at = 1000;
    for (int k = 0; k < 10; ++k, at += step)
        waiting.add(juce::MidiMessage(0x90, 40 + k, 100), at);
    at -= step;
    waiting.add(juce::MidiMessage(0x90, 60, 100), at + 100);
    juce::MidiBuffer out;
    waiting.take(out, 512, at + 100);
    std::vector<int> notes;
    for (const auto m : out)
        notes.push_back(m.getMessage().getNoteNumber());
    EXPECT_EQ(notes, (std::vector<int>{49, 60}));
}

// The engine's adders on two threads at once, as the input thread and the on-screen wheels
// add: every event reaches the host, each thread's in its own order.
TEST_F(HostBound, TwoThreadsAddingLoseNothingAndKeepTheirOrder)
{
    // One reading for all: however the blocks come, none of the events ages.
    EngineProbe::holdHostBoundClock(engine, 1000);
    constexpr int perThread = 300;
    const auto adder = [&](int channel)
    {
        for (int i = 0; i < perThread; ++i)
            engine.SendH_Message(juce::MidiMessage(0xB0 | channel, 20, i % 128));
    };
    std::thread a(adder, 0), b(adder, 1);
    a.join();
    b.join();
    std::vector<int> seen[2];
    for (int block = 0; block < 100; ++block)
    {
        juce::MidiBuffer out;
        engine.takeHostBound(out, 512);
        if (out.isEmpty()) break;
        for (const auto m : out)
            seen[m.data[0] & 0x0F].push_back(m.data[2]);
    }
    for (int channel = 0; channel < 2; ++channel)
    {
        ASSERT_EQ((int)seen[channel].size(), perThread) << channel;
        for (int i = 0; i < perThread; ++i)
            EXPECT_EQ(seen[channel][(size_t)i], i % 128) << channel << " " << i;
    }
}

// The poll of the host's MIDI words runs only while someone listens (an editor is open), and
// a listener that comes later still hears of words that came before it.
TEST(HostWordsPoll, RunsOnlyWhileSomeoneListens)
{
    struct Counting : stateListener
    {
        std::atomic<int> calls{0};
        void update_GUI_asyn() override { ++calls; }
    } listener;
    EditorWordQueues queues;
    juce::MidiBuffer host;
    host.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100), 0);
    queues.wordsFromHostMidi(host);
    EXPECT_FALSE(EngineProbe::isPolling(queues));

    queues.addListener(&listener);
    EXPECT_TRUE(EngineProbe::isPolling(queues));
    EXPECT_TRUE(waitFor([&] { return listener.calls.load() > 0; }));
    queues.removeListener(&listener);
    EXPECT_FALSE(EngineProbe::isPolling(queues));
    juce::Array<juce::uint32> words;
    queues.takeMidiWords(words);
    EXPECT_EQ(words.size(), 1);
}
