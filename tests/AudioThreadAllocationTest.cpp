// The audio thread allocates nothing and calls no lock: heap allocations made through
// operator new, and calls that may wait for another thread, are counted on the audio thread
// while a measured region runs there.
#include "support/CountingNew.h"
#include "support/CountingLocks.h"
#include "support/HeapGrowth.h"
#include "support/ScriptedPlayHead.h"
#include "support/Bytes.h"
#include "support/TempHome.h"
#include "support/VirtualMidi.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "core/PluginProcessor.h"
#include "automation/AutoParamTable.h"
#include "core/HostBoundMidi.h"
#include "automation/ParamSendSchedule.h"
#include "core/EngineListeners.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{
struct QuietListener : stateListener
{
    std::atomic<int> calls{0};
    void update_GUI_asyn() override { ++calls; }
};

// The room JUCE's VST3 wrapper reserves in the host's MIDI buffer (midiBuffer.ensureSize (2048)
// when processing is set up); the buffer keeps it from block to block.
constexpr size_t kVst3WrapperReserve = 2048;

// What the counters saw on one thread while it counted: heap allocations through operator new,
// heap growth (a JUCE array grows through realloc), and calls that may wait.
struct AudioThreadCounts
{
    long allocations = 0, growths = 0, lockCalls = 0;

    template <typename Fn> void measure(Fn&& fn)
    {
        const long a = CountingNew::count, g = HeapGrowth::count, l = CountingLocks::count;
        CountingNew::counting = HeapGrowth::counting = CountingLocks::counting = true;
        fn();
        CountingNew::counting = HeapGrowth::counting = CountingLocks::counting = false;
        allocations += CountingNew::count - a;
        growths += HeapGrowth::count - g;
        lockCalls += CountingLocks::count - l;
    }
    // Nothing but JUCE's listener list, held once for each report a listener heard.
    void expectNoneButListenerCalls(int reportsHeard) const
    {
        EXPECT_EQ(allocations, 0);
        if (HeapGrowth::available())
        {
            EXPECT_EQ(growths, 0);
        }
        if (CountingLocks::hooked)
        {
            EXPECT_EQ(lockCalls, reportsHeard) << "a wait besides JUCE's listener list";
        }
    }
    void expectNone() const
    {
        EXPECT_EQ(allocations, 0);
        if (HeapGrowth::available())
        {
            EXPECT_EQ(growths, 0);
        }
        if (CountingLocks::hooked)
        {
            EXPECT_EQ(lockCalls, 0);
        }
    }
};

// The host's MIDI buffer as JUCE's VST3 wrapper keeps it from block to block.
juce::MidiBuffer wrapperMidiBuffer()
{
    juce::MidiBuffer buffer;
    buffer.ensureSize(kVst3WrapperReserve);
    return buffer;
}

// The processor prepared at 48 kHz for blocks of n samples, as a host does before its blocks.
void prepareForBlocks(TrelonAudioProcessor& p, int n)
{
    p.setRateAndBufferSizeDetails(48000, n);
    p.prepareToPlay(48000, n);
}

// A burst of distinct channel messages, as the instrument plays them into the host-bound MIDI.
juce::MidiMessage burstMessage(int i)
{
    return juce::MidiMessage(0x90 | (i / 128) % 16, i % 128, 1 + i % 127);
}

// What JUCE's wrapper keeps of a value set off its message thread, without allocating.
struct BlockListener : juce::AudioProcessorListener
{
    std::array<std::pair<int, float>, 1024> heard{};
    std::atomic<int> count{0};
    void audioProcessorParameterChanged(juce::AudioProcessor*, int row, float value) override
    {
        const int k = count.load();
        if (k < (int)heard.size()) heard[(size_t)k] = {row, value};
        count = k + 1;
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
};

// A Linux VST3 host's blocks with no editor open: the processor's message loop on a thread of its
// own, so its reports reach the host only in the blocks, and what JUCE's wrapper hears of them.
struct BlocksWithTheEditorClosed
{
    BlocksWithTheEditorClosed(TrelonAudioProcessor& processor, int n) : p(processor), audio(2, n)
    {
        EngineProbe::setMessageLoopIsHosts(p, false);
        prepareForBlocks(p, n);
        p.addListener(&listener);
    }
    ~BlocksWithTheEditorClosed() { p.removeListener(&listener); }

    TrelonAudioProcessor& p;
    BlockListener listener;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer block = wrapperMidiBuffer();
};

// Takes blocks at `nowMs`, each into a buffer reserved as the wrapper reserves it, until
// nothing more comes; what they held, in order.
std::vector<Bytes> takeAll(HostBoundMidi& waiting, AudioThreadCounts& counts, juce::uint32 nowMs)
{
    std::vector<Bytes> got;
    for (int block = 0; block < 100; ++block)
    {
        auto next = wrapperMidiBuffer();
        counts.measure([&] { waiting.take(next, 256, nowMs); });
        if (next.isEmpty()) break;
        for (const auto m : next)
            got.push_back(bytesOf(m));
    }
    return got;
}
} // namespace

using AudioThread = HomeTest;

THREADED_SUITE(AudioThread);

TEST_F(AudioThread, BlocksFullOfMidiAllocateNothing)
{
    ScopedVirtualMidi midi;
    midi.devices.addOutput("R5730 MIDI In");
    TrelonAudioProcessor p;
    auto& engine = p.engine();
    engine.openPortByName(false, "R5730 MIDI In");
    ASSERT_TRUE(engine.ports()->isOutputOpen());
    engine.options().clockOn = true;
    engine.options().thruHostToInstrument = true;
    engine.setLatencyPreset(402);
    QuietListener listener;
    engine.addStateListener(&listener);
    ScriptedPlayHead head;
    head.info.setBpm(140.0);
    head.info.setIsPlaying(true);
    head.info.setIsLooping(true);
    head.info.setLoopPoints(juce::AudioPlayHead::LoopPoints{0.0, 1.0});
    p.setPlayHead(&head);
    constexpr int n = 512;
    prepareForBlocks(p, n);

    juce::AudioBuffer<float> audio(2, n);
    juce::MidiBuffer block;
    block.ensureSize(8192);
    long allocations = 0, growths = 0, probe = 0, lockCalls = 0;
    std::thread audioThread(
        [&]
        {
            // The counter sees an allocation made in the region.
            // (kept through a volatile pointer, so the compiler cannot drop the pair).
            static juce::MidiBuffer* volatile kept = nullptr;
            CountingNew::counting = true;
            kept = new juce::MidiBuffer();
            CountingNew::counting = false;
            delete kept;
            probe = CountingNew::count;
            CountingNew::count = 0;

            for (int k = 0; k < 24; ++k)
            {
                // What the host and the instrument hand over, set up outside the measured region.
                block.clear();
                for (int i = 0; i < 64; ++i)
                {
                    const int s = i * n / 64;
                    switch (i % 8)
                    {
                    case 0:
                        block.addEvent(juce::MidiMessage(0x90, 60 + i % 12, 100), s);
                        break;
                    case 1:
                        block.addEvent(juce::MidiMessage(0x80, 60 + i % 12, 0), s);
                        break;
                    case 2:
                        block.addEvent(juce::MidiMessage(0xB0, 7, i), s);
                        break;
                    case 3:
                        block.addEvent(juce::MidiMessage(0xB0, 1, i), s);
                        break;
                    case 4:
                        block.addEvent(juce::MidiMessage(0xE0, i, 64), s);
                        break;
                    case 5:
                        block.addEvent(juce::MidiMessage(0xC0, i), s);
                        break;
                    case 6:
                        block.addEvent(juce::MidiMessage(0xB3, 123, 0), s);
                        break;
                    default:
                        block.addEvent(juce::MidiMessage(0xD0, i), s);
                        break;
                    }
                }
                for (int i = 0; i < 16; ++i)
                    EngineProbe::hostBound(engine).add(juce::MidiMessage(0x90, i, 1),
                                                       1000u + (juce::uint32)(k * 10 + i));
                EngineProbe::holdHostBoundClock(engine, 1000 + k * 10 + 16);
                head.info.setPpqPosition(std::fmod(k * n * 140.0 / 60.0 / 48000.0, 1.0));

                CountingNew::counting = k > 0; // the first block may set up lazily created state
                CountingLocks::counting = HeapGrowth::counting = k > 0;
                p.processBlock(audio, block);
                CountingNew::counting = CountingLocks::counting = HeapGrowth::counting = false;
            }
            allocations = CountingNew::count;
            growths = HeapGrowth::count;
            lockCalls = CountingLocks::count;
        });
    audioThread.join();
    // The audio thread only raised a flag: the listeners hear of its words on the message thread.
    EXPECT_TRUE(waitFor([&] { return listener.calls.load() > 0; }));
    engine.removeStateListener(&listener);
    ASSERT_EQ(probe, 1);
    EXPECT_EQ(allocations, 0);
    if (HeapGrowth::available())
    {
        EXPECT_EQ(growths, 0);
    }
    if (CountingLocks::hooked)
    {
        EXPECT_EQ(lockCalls, 0);
    }
    EXPECT_GT(listener.calls.load(), 0);
    EXPECT_TRUE(midi.devices.waitForSent("R5730 MIDI In", 100, kWaitDeadlineMs));
}

// The instrument's MIDI for the host after a host that skipped blocks, far more than the host's
// buffer holds: each block takes what fits the buffer as JUCE's VST3 wrapper reserved it, the
// next blocks the rest, every event once and in order, and the audio thread neither allocates,
// grows the host's buffer nor waits.
TEST_F(AudioThread, AHostBoundBurstBeyondTheHostsBufferWaitsForTheNextBlocks)
{
    ScopedVirtualMidi midi;
    TrelonAudioProcessor p;
    auto& engine = p.engine();
    constexpr int n = 512;
    prepareForBlocks(p, n);

    // Half a second of a fast device: far beyond the reserve, all of it within the time kept.
    constexpr int burst = 2000;
    std::vector<Bytes> expected;
    for (int i = 0; i < burst; ++i)
    {
        const auto m = burstMessage(i);
        EngineProbe::hostBound(engine).add(m, 1000u + (juce::uint32)(i * HostBoundMidi::kKeptMs / burst));
        expected.push_back(bytesOf(m));
    }
    // The blocks come at once: the burst's first event is as old as the time kept.
    EngineProbe::holdHostBoundClock(engine, 1000 + HostBoundMidi::kKeptMs);

    juce::AudioBuffer<float> audio(2, n);
    auto block = wrapperMidiBuffer();
    AudioThreadCounts counts;
    std::vector<Bytes> got;
    int blocks = 0, misplaced = 0;
    size_t mostHeld = 0;
    std::thread audioThread(
        [&]
        {
            for (; blocks < 100 && got.size() < expected.size(); ++blocks)
            {
                // What the wrapper does between blocks: empties the buffer and puts the host's
                // events in (consumed by the block).
                block.clear();
                for (int i = 0; i < 8; ++i)
                    block.addEvent(juce::MidiMessage(0x90, 60 + i, 100), i * n / 8);
                counts.measure([&] { p.processBlock(audio, block); });
                mostHeld = std::max(mostHeld, (size_t)block.data.size());
                int last = 0;
                for (const auto m : block)
                {
                    if (m.samplePosition < last || m.samplePosition >= n) ++misplaced;
                    last = m.samplePosition;
                    got.push_back(bytesOf(m));
                }
            }
        });
    audioThread.join();
    counts.expectNone();
    EXPECT_EQ(got, expected);
    EXPECT_GT(blocks, 1);
    EXPECT_LE(mostHeld, kVst3WrapperReserve);
    EXPECT_EQ(misplaced, 0);
    EXPECT_TRUE(EngineProbe::hostBoundEvents(engine).isEmpty());
}

// A host that ran no block for a while: what waited longer than the time kept is dropped and
// counted when blocks come again, never handed over late; what is within it still goes. The
// audio thread allocates nothing, grows no buffer and waits for no lock.
TEST_F(AudioThread, HostBoundMidiOlderThanTheTimeKeptIsDroppedAtTheTake)
{
    ScopedVirtualMidi midi;
    TrelonAudioProcessor p;
    auto& engine = p.engine();
    auto& waiting = EngineProbe::hostBound(engine);
    constexpr int n = 512;
    prepareForBlocks(p, n);

    // More than a block carries, all at one time.
    constexpr int burst = 600;
    constexpr juce::int64 start = 10000;
    for (int i = 0; i < burst; ++i)
        waiting.add(burstMessage(i), (juce::uint32)start);
    juce::AudioBuffer<float> audio(2, n);
    auto block = wrapperMidiBuffer();
    AudioThreadCounts counts;
    const auto blockAt = [&](juce::int64 ms)
    {
        EngineProbe::holdHostBoundClock(engine, ms);
        block.clear();
        counts.measure([&] { p.processBlock(audio, block); });
        std::vector<Bytes> got;
        for (const auto m : block)
            got.push_back(bytesOf(m));
        return got;
    };
    std::vector<Bytes> first, second, late, fresh;
    std::thread(
        [&]
        {
            first = blockAt(start);
            second = blockAt(start + HostBoundMidi::kKeptMs); // still within the time kept
            late = blockAt(start + HostBoundMidi::kKeptMs + 1);
        })
        .join();
    ASSERT_FALSE(first.empty());
    ASSERT_LT(first.size() + second.size(), (size_t)burst);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), bytesOf(burstMessage((int)first.size())));
    EXPECT_TRUE(late.empty()) << "handed over " << late.size() << " events older than the time kept";
    EXPECT_EQ(waiting.agedCount(), burst - (juce::int64)(first.size() + second.size()));
    EXPECT_TRUE(EngineProbe::hostBoundEvents(engine).isEmpty());

    const juce::MidiMessage note(0x90, 60, 100);
    waiting.add(note, (juce::uint32)(start + 2000));
    std::thread([&] { fresh = blockAt(start + 2000); }).join();
    EXPECT_EQ(fresh, std::vector<Bytes>{bytesOf(note)});
    counts.expectNone();
}

// The host bypasses the plug-in with its editor closed: JUCE's wrapper calls processBlockBypassed
// in place of processBlock. The host's end of a block stays: the plug-in's reports reach it in
// those blocks, its own MIDI is consumed and never comes back. Nothing goes to the instrument,
// and what the instrument plays for the host is dropped, so none of it reaches the host late
// once the bypass ends. The audio thread allocates nothing and waits only on JUCE's listener
// list, once a report.
TEST_F(AudioThread, ABypassedBlockDoesOnlyTheHostsEndOfABlock)
{
    ScopedVirtualMidi midi;
    midi.devices.addOutput(kOut);
    TrelonAudioProcessor p;
    auto& engine = p.engine();
    engine.openPortByName(false, kOut);
    ASSERT_TRUE(engine.ports()->isOutputOpen());
    engine.options().clockOn = true;
    engine.options().thruHostToInstrument = true;
    engine.options().thruInstrumentToHost = true;
    ScriptedPlayHead head;
    head.info.setBpm(120.0);
    head.info.setIsPlaying(true);
    p.setPlayHead(&head);
    BlocksWithTheEditorClosed host(p, 512);
    auto& listener = host.listener;
    auto& audio = host.audio;
    auto& block = host.block;
    const auto hostsNote = [&]
    {
        block.clear();
        block.addEvent(juce::MidiMessage(0x90, 60, 100), 10);
    };
    std::vector<Bytes> handedOver;
    const auto collect = [&]
    {
        for (const auto m : block)
            handedOver.push_back(bytesOf(m));
    };
    // The bypass begins with the first block: nothing of the host's track reaches the instrument.
    std::thread(
        [&]
        {
            hostsNote();
            p.processBlockBypassed(audio, block);
        })
        .join();

    // The instrument plays a note, passed on for the host, and turns a controller: the message
    // thread's drain leaves the controller's report for a block.
    const int row = AutoParamTable::controllerRow(2, 7);
    std::thread(
        [&]
        {
            engine.handleIncomingMidiMessage(nullptr, juce::MidiMessage(0x92, 64, 100));
            engine.handleIncomingMidiMessage(nullptr, juce::MidiMessage(0xB2, 7, 100));
        })
        .join();
    ASSERT_EQ(engine.autoParams().getValue(row), 100);
    p.changeListenerCallback(&engine.handler());
    ASSERT_TRUE(EngineProbe::reportsWaitForBlocks(p));
    ASSERT_FALSE(EngineProbe::hostBoundEvents(engine).isEmpty()) << "the note passed on for the host";

    AudioThreadCounts counts;
    std::thread(
        [&]
        {
            for (int k = 0; k < 3; ++k)
            {
                hostsNote();
                counts.measure([&] { p.processBlockBypassed(audio, block); });
                collect();
            }
        })
        .join();
    counts.expectNoneButListenerCalls(listener.count.load());
    ASSERT_EQ(listener.count.load(), 1);
    EXPECT_EQ(listener.heard[0], std::make_pair(row, p.normalisedValue(row, 100)));
    EXPECT_FALSE(EngineProbe::reportsWaitForBlocks(p));
    EXPECT_TRUE(handedOver.empty()) << "a bypassed block handed the host " << handedOver.size() << " events";
    EXPECT_TRUE(EngineProbe::hostBoundEvents(engine).isEmpty());
    EXPECT_EQ(EngineProbe::hostBound(engine).droppedCount(), 1);

    // The bypass ends: nothing of what came while bypassed reaches the host now.
    std::thread(
        [&]
        {
            block.clear();
            p.processBlock(audio, block);
            collect();
        })
        .join();
    EXPECT_TRUE(handedOver.empty()) << "handed the host late what came while bypassed";
    ASSERT_TRUE(EngineProbe::waitForAudioBlocks(*engine.ports(), kWaitDeadlineMs));
    std::vector<Bytes> atInstrument;
    for (const auto& sent : midi.devices.sent(kOut))
        if (sent.bytes.size() == 3 && sent.bytes[0] == 0x90) atInstrument.push_back(sent.bytes);
    EXPECT_TRUE(atInstrument.empty()) << "the host's note reached the instrument while bypassed";
}

// With the message loop on the plug-in's own thread (a Linux VST3 host with no editor open), the
// plug-in's reports reach the host in its blocks: more than a block carries take two, each in
// order, and the audio thread allocates nothing. The only calls that may wait are JUCE's: each
// report handed to a listener (as to the wrapper's controller) holds the processor's listener
// list for that one call.
TEST_F(AudioThread, ReportsCarriedByTheHostsBlocksAllocateNothing)
{
    ScopedVirtualMidi midi;
    TrelonAudioProcessor p;
    BlocksWithTheEditorClosed host(p, 256);
    auto& listener = host.listener;
    auto& audio = host.audio;
    auto& block = host.block;
    auto runBlock = [&] { p.processBlock(audio, block); };
    std::thread([&] { runBlock(); }).join(); // lazily created state set up before any report

    // More reports than a block carries, each of another row, all waiting for the host's blocks.
    constexpr int reports = HostBoundReports::kReportsABlock + 128;
    std::vector<std::pair<int, float>> expected;
    for (int i = 0; i < reports; ++i)
    {
        const int row = AutoParamTable::controllerRow(i % 16, 20 + i / 16), value = 1 + i % 126;
        p.PARAM_CHANGE(row, value);
        expected.emplace_back(row, p.normalisedValue(row, value));
    }
    ASSERT_TRUE(EngineProbe::reportsWaitForBlocks(p));
    ASSERT_EQ(listener.count.load(), 0) << "told off the host's blocks";

    AudioThreadCounts counts;
    int blocks = 0, afterFirst = 0;
    std::thread(
        [&]
        {
            for (; blocks < 10 && EngineProbe::reportsWaitForBlocks(p); ++blocks)
            {
                counts.measure(runBlock);
                if (blocks == 0) afterFirst = listener.count.load();
            }
        })
        .join();

    counts.expectNoneButListenerCalls(listener.count.load());
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(afterFirst, HostBoundReports::kReportsABlock);
    ASSERT_EQ(listener.count.load(), reports);
    const std::vector<std::pair<int, float>> heard(listener.heard.begin(), listener.heard.begin() + reports);
    EXPECT_EQ(heard, expected);
}

// The host's own events already in its buffer keep their room: the host-bound MIDI fills what
// the wrapper's reserve has left, without growing the buffer, and the rest follows in order in
// the next blocks.
TEST(HostBoundTake, FillsOnlyTheRoomTheHostsEventsLeave)
{
    const int eventBytes = []
    {
        juce::MidiBuffer one;
        one.addEvent(burstMessage(0), 0);
        return one.data.size();
    }();
    struct Case
    {
        int hostEvents;
        bool someFit;
    };
    for (const auto c : {Case{0, true}, Case{100, true}, Case{220, true}, Case{300, false}})
    {
        constexpr int burst = 600;
        constexpr juce::uint32 start = 5000, takeAt = start + burst / 4;
        HostBoundMidi waiting;
        for (int i = 0; i < burst; ++i)
            waiting.add(burstMessage(i), start + (juce::uint32)i / 4);
        auto out = wrapperMidiBuffer();
        for (int i = 0; i < c.hostEvents; ++i)
            out.addEvent(juce::MidiMessage(0xB0, 7, i % 128), 0);
        const auto hostBytes = (size_t)out.data.size();
        AudioThreadCounts counts;
        counts.measure([&] { waiting.take(out, 256, takeAt); });
        counts.expectNone();

        // The host's events first, untouched, then the start of the burst.
        std::vector<Bytes> got;
        int i = 0;
        for (const auto m : out)
            if (i++ < c.hostEvents)
                EXPECT_EQ(bytesOf(m), (Bytes{0xB0, 7, (juce::uint8)((i - 1) % 128)})) << c.hostEvents;
            else
                got.push_back(bytesOf(m));
        EXPECT_EQ(!got.empty(), c.someFit) << c.hostEvents;
        if (c.someFit)
        {
            EXPECT_LE((size_t)out.data.size(), kVst3WrapperReserve) << c.hostEvents;
            EXPECT_LT((int)kVst3WrapperReserve - out.data.size(), eventBytes) << c.hostEvents;
        }
        else
            EXPECT_EQ((size_t)out.data.size(), hostBytes) << c.hostEvents;

        // The rest, block by block, in order.
        for (auto& m : takeAll(waiting, counts, takeAt))
            got.push_back(std::move(m));
        counts.expectNone();
        std::vector<Bytes> expected;
        for (int k = 0; k < burst; ++k)
            expected.push_back(bytesOf(burstMessage(k)));
        EXPECT_EQ(got, expected) << c.hostEvents;
    }
}

// Events a block left waiting stay in order behind what comes after them, and leave only
// when they are further than the time kept behind the newest.
TEST(HostBoundTake, WhatABlockLeftKeepsItsPlaceAndAgesLikeTheRest)
{
    constexpr int burst = 600, perMs = 4;
    constexpr juce::uint32 start = 5000;
    struct Case
    {
        int laterMs;   // a further event, this long after the burst's first
        int firstKept; // the first of the burst still delivered
    };
    for (const auto c : {Case{200, 0}, Case{600, 100 * perMs}})
    {
        HostBoundMidi waiting;
        for (int i = 0; i < burst; ++i)
            waiting.add(burstMessage(i), start + (juce::uint32)(i / perMs));
        AudioThreadCounts counts;
        auto out = wrapperMidiBuffer();
        counts.measure([&] { waiting.take(out, 256, start + burst / perMs); });
        std::vector<Bytes> got;
        for (const auto m : out)
            got.push_back(bytesOf(m));
        ASSERT_LT((int)got.size(), c.firstKept == 0 ? burst : c.firstKept) << c.laterMs;

        const juce::MidiMessage later(0x80, 1, 0);
        waiting.add(later, start + (juce::uint32)c.laterMs);
        for (auto& m : takeAll(waiting, counts, start + (juce::uint32)c.laterMs))
            got.push_back(std::move(m));
        counts.expectNone();

        std::vector<Bytes> expected;
        for (int k = 0; k < burst; ++k)
            if (k < (int)out.getNumEvents() || k >= c.firstKept) expected.push_back(bytesOf(burstMessage(k)));
        expected.push_back(bytesOf(later));
        EXPECT_EQ(got, expected) << c.laterMs;
    }
}

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

// What a host does on its audio thread besides the block: automation of every kind of row
// (controllers, controller sequences, program and multi selects that open the coalescing
// window), thru bursts far larger than the ring, while the instrument sends a burst of its
// own on the input thread. Nothing of it allocates on the audio thread; what the ring
// cannot take is dropped and counted, never sent from the audio thread.
TEST_F(AudioThread, AutomationThruBurstsAndAnInputBurstAllocateNothing)
{
    ScopedVirtualMidi midi;
    midi.devices.addOutput(kOut);
    midi.devices.addInput(kIn);
    TrelonAudioProcessor p;
    auto& engine = p.engine();
    engine.openPortByName(false, kOut);
    engine.openPortByName(true, kIn);
    ASSERT_TRUE(engine.ports()->isOutputOpen());
    ASSERT_TRUE(midi.devices.isInputOpen(kIn));
    engine.options().clockOn = true;
    engine.options().thruHostToInstrument = true;
    engine.options().thruInstrumentToHost = true;
    engine.options().programChangeByAutomation = true;
    engine.setLatencyPreset(401);
    ScriptedPlayHead head;
    head.info.setBpm(120.0);
    head.info.setIsPlaying(true);
    p.setPlayHead(&head);
    constexpr int n = 256;
    p.setRateAndBufferSizeDetails(44100, n);
    p.prepareToPlay(44100, n);

    // Rows of each sending kind, channel 1: pan (controller and sequence), level, a
    // controller row, the program number (a program select), the multi bank (a multi
    // select) and the playing mode (a parameter edit).
    const int rows[] = {9,    10,  263, AutoParamTable::mixerRow(0, AutoParamTable::kSlotProgramNumber),
                        2312, 2305};

    // A block of notes far larger than the ring: every event takes at least its header.
    const int burst = MIDI_PORTS_Control::kTimedRingBytes / MIDI_PORTS_Control::kTimedEventOverhead + 500;
    juce::MidiBuffer big, small;
    big.ensureSize((size_t)burst * 16);
    small.ensureSize(4096);
    for (int i = 0; i < burst; ++i)
        big.addEvent(juce::MidiMessage(i % 2 == 0 ? 0x90 : 0x80, 36 + i % 48, 90), i % n);

    std::atomic<bool> inputDone{false};
    std::thread instrumentSide(
        [&]
        {
            for (int i = 0; i < 4000; ++i)
            {
                midi.devices.deliver(kIn, juce::MidiMessage(0xB0 | (i % 16), 1, i % 128));
                midi.devices.deliver(kIn, juce::MidiMessage(0x90 | (i % 16), 60, 1 + i % 100));
            }
            inputDone = true;
        });

    juce::AudioBuffer<float> audio(2, n);
    long allocations = 0, growths = 0, lockCalls = 0;
    int thruForwarded = 0;
    std::thread audioThread(
        [&]
        {
            CountingNew::count = CountingLocks::count = HeapGrowth::count = 0;
            for (int k = 0; k < 60 || !inputDone.load(); ++k)
            {
                const bool burstBlock = k % 20 == 5;
                small.clear();
                for (int i = 0; i < 32; ++i)
                    small.addEvent(juce::MidiMessage(0x90, 60 + i % 12, 100), i * n / 32);
                auto& block = burstBlock ? big : small;
                if (burstBlock)
                {
                    // processBlock consumes the host's buffer: refill it outside the region.
                    big.clear();
                    for (int i = 0; i < burst; ++i)
                        big.addEvent(juce::MidiMessage(i % 2 == 0 ? 0x90 : 0x80, 36 + i % 48, 90), i % n);
                }
                const int events = block.getNumEvents();
                head.info.setPpqPosition(k * n * 2.0 / 44100.0);

                CountingNew::counting = CountingLocks::counting = HeapGrowth::counting = k > 0;
                for (int r = 0; r < (int)std::size(rows); ++r)
                    p.setParameter(rows[r], (float)((k + r) % 7) / 6.0f);
                p.processBlock(audio, block);
                CountingNew::counting = CountingLocks::counting = HeapGrowth::counting = false;
                if (k > 0) thruForwarded += events;
                if (k > 2000) break; // the input burst should long be over
            }
            allocations = CountingNew::count;
            growths = HeapGrowth::count;
            lockCalls = CountingLocks::count;
        });
    audioThread.join();
    instrumentSide.join();
    EXPECT_EQ(allocations, 0);
    if (HeapGrowth::available())
    {
        EXPECT_EQ(growths, 0);
    }
    if (CountingLocks::hooked)
    {
        EXPECT_EQ(lockCalls, 0);
    }
    // The ring overflowed and said so; automation that fit was all sent.
    EXPECT_GT(EngineProbe::droppedTimedEvents(*engine.ports()), 0);
    EXPECT_EQ(EngineProbe::droppedParamSends(engine), 0);
    EXPECT_TRUE(EngineProbe::paramSends(engine).waitForQueued(kWaitDeadlineMs));
    EXPECT_GT(thruForwarded, 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
