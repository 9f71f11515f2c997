// What the instrument receives, and when: clock, thru, host automation and program selects
// leave in the same order at the same times whichever thread queued them and however the
// sender thread batches them.
#include <iomanip>
#include "support/PlayedProcessor.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "core/PluginProcessor.h"
#include "automation/AutoParamTable.h"
#include <cmath>
#include <algorithm>
#include <thread>
#include "automation/ParamSendSchedule.h"
#include "core/MIDI_PORTS_Control.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
// Times are doubles of milliseconds; a batch carries them at one position per nanosecond.
constexpr double kExactMs = 1.0e-5;
// A block's time may come from the cycle counter, turned into the clock's by its measured
// rate: within a few microseconds of the clock read beside it.
constexpr double kStampMs = 0.02;

struct Expected
{
    Bytes bytes;
    double offsetMs;         // from the block's "now", delay included
    double earliest, latest; // the window the block's "now" fell in
};

struct Wire : PlayedProcessor
{
    Wire() { openOutput(); }

    // Every message arrived in the expected order, and each left at its block's "now"
    // plus its own offset; all messages of one block share the same "now".
    void expectOnWire(const std::vector<Expected>& expected)
    {
        const auto got = sentMessages(expected.size());
        ASSERT_EQ(got.size(), expected.size());
        double blockNow = -1, blockEarliest = -1;
        for (size_t i = 0; i < got.size(); ++i)
        {
            const auto& e = expected[i];
            EXPECT_EQ(got[i].bytes, e.bytes) << i;
            const double now = got[i].scheduledMs - e.offsetMs;
            EXPECT_GE(now, e.earliest - kStampMs)
                << std::fixed << std::setprecision(6) << i << " " << e.earliest;
            EXPECT_LE(now, e.latest + kStampMs) << std::fixed << std::setprecision(6) << i << " " << e.latest;
            if (e.earliest == blockEarliest)
            {
                EXPECT_NEAR(now, blockNow, kExactMs) << i;
            }
            blockNow = now;
            blockEarliest = e.earliest;
        }
    }
};

// Sleeps until the high-resolution clock reads `ms`: blocks come at the pace a host plays them.
void sleepUntilMs(double ms)
{
    const double left = ms - juce::Time::getMillisecondCounterHiRes();
    if (left > 0.0) std::this_thread::sleep_for(std::chrono::microseconds((long long)(left * 1000.0) + 1));
}

} // namespace

using WireTiming = Wire;

THREADED_SUITE(WireTiming);

// Clock and thru in the same blocks: a twin processor fed the same transport tells which
// clock messages each block makes and at which sample, stopped blocks included.
TEST_F(WireTiming, ClockAndThruLeaveAtTheirSampleTimesInOrder)
{
    struct Case
    {
        const char* name;
        double rate;
        int n, preset;
    };
    const Case cases[] = {{"48k512Medium", 48000, 512, 402},
                          {"44k256Small", 44100, 256, 401},
                          {"96k1024Large", 96000, 1024, 403}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        midi.devices.clearSent(kOut);
        engine().options().clockOn = true;
        engine().options().thruHostToInstrument = true;
        engine().setLatencyPreset(c.preset);
        prepare(c.rate, c.n);
        const double delay = p->LatencyDelay();

        TrelonAudioProcessor twin;
        twin.engine().options().clockOn = true;
        twin.setPlayHead(&head);
        twin.setRateAndBufferSizeDetails(c.rate, c.n);
        twin.prepareToPlay(c.rate, c.n);
        EngineProbe::clockState(twin).enabled = true;
        EngineProbe::clockState(*p) = EngineProbe::clockState(twin);
        p->takeTransportSnapshot();
        twin.takeTransportSnapshot();

        std::vector<Expected> expected;
        juce::AudioBuffer<float> audio(2, c.n);
        double ppq = 0;
        head.info.setIsPlaying(false);
        head.info.setBpm(120.0);
        head.info.setPpqPosition(0.0);
        p->takeTransportSnapshot();
        twin.takeTransportSnapshot();
        for (int k = 0; k < 12; ++k)
        {
            // The transport each block uses is the one taken at the end of the block before.
            EngineProbe::runMidiClock(twin, c.n);
            auto clock = events(EngineProbe::clockMessages(twin));
            EngineProbe::clockMessages(twin).clear();

            juce::MidiBuffer block;
            // Thru: notes at rising positions, a long SysEx in the middle.
            for (int i = 0; i < 6; ++i)
                block.addEvent(juce::MidiMessage(i % 2 == 0 ? 0x90 : 0x80, 40 + k, 90), i * c.n / 6);
            Bytes sysex(70, 0x11);
            sysex.front() = 0xF0;
            sysex.back() = 0xF7;
            block.addEvent(sysex.data(), (int)sysex.size(), c.n / 2);

            // The clock is queued first, then the thru events; the wire sorts by time and
            // keeps the queue's order among equal times.
            std::vector<std::pair<double, Bytes>> timed;
            for (auto& [s, b] : clock)
                timed.push_back({delay + 1000.0 * s / c.rate, b});
            for (const auto m : block)
                timed.push_back({delay + 1000.0 * m.samplePosition / c.rate, bytesOf(m)});
            std::stable_sort(timed.begin(), timed.end(), [](auto& a, auto& b) { return a.first < b.first; });

            // Stopped and still for a few blocks, moved while stopped, still again, then
            // playing with one jump on the way.
            const bool playing = k >= 5;
            if (k == 3) ppq = 1.5;
            if (playing) ppq += c.n * 2.0 / c.rate;
            head.info.setIsPlaying(playing);
            head.info.setPpqPosition(k == 8 ? ppq + 3.0 : ppq);
            const double before = juce::Time::getMillisecondCounterHiRes();
            p->processBlock(audio, block);
            const double after = juce::Time::getMillisecondCounterHiRes();
            twin.takeTransportSnapshot();
            if (k == 8) ppq += 3.0;
            for (auto& [offset, b] : timed)
                expected.push_back({b, offset, before, after});
            // The next block a block's length (and a millisecond) later, as a host plays them:
            // no block's messages fall between another's.
            sleepUntilMs(after + 1000.0 * c.n / c.rate + 1.0);
        }
        expectOnWire(expected);
    }
}

// The sender is woken only when it would not come by itself in time: whatever the delay,
// after silence or in a steady stream, every event reaches the device before it is due.
TEST_F(WireTiming, EventsReachTheDeviceBeforeTheyAreDue)
{
    struct Case
    {
        const char* name;
        int preset; // 0: the user table, emptied: no delay
    };
    const Case cases[] = {{"NoDelay", 0}, {"MediumDelay", 402}};
    engine().options().clockOn = false;
    engine().options().thruHostToInstrument = true;
    prepare(48000, 512);
    juce::AudioBuffer<float> audio(2, 512);
    const double blockMs = 512 * 1000.0 / 48000;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine().setLatencyPreset(c.preset);
        engine().setUserDelayTable({});
        // Silence until the sender sleeps until woken.
        ASSERT_TRUE(waitFor([&] { return EngineProbe::isSenderAsleep(*engine().ports()); }));
        midi.devices.clearSent(kOut);
        constexpr int kBlocks = 40, kPerBlock = 4;
        const auto wakesBefore = EngineProbe::senderWakesByPost(*engine().ports());
        double next = juce::Time::getMillisecondCounterHiRes();
        std::vector<double> handedOverMs; // when each block's call returned
        for (int k = 0; k < kBlocks; ++k)
        {
            juce::MidiBuffer block;
            for (int i = 0; i < kPerBlock; ++i)
                block.addEvent(juce::MidiMessage(i % 2 == 0 ? 0x90 : 0x80, 60 + k % 12, 90), i * 128);
            p->processBlock(audio, block);
            handedOverMs.push_back(juce::Time::getMillisecondCounterHiRes());
            next += blockMs;
            sleepUntilMs(next);
        }
        const auto wakes = EngineProbe::senderWakesByPost(*engine().ports()) - wakesBefore;
        const auto got = sentMessages(kBlocks * kPerBlock);
        ASSERT_EQ(got.size(), (size_t)(kBlocks * kPerBlock));
        // The first block came after silence; the rest in a stream. A sender left asleep
        // would send nothing. Without a delay each block's first event is due at once: the
        // sender is woken for (nearly) every block, where one that only polled would leave
        // it late by half its period. With a delay beyond its period it comes by itself in
        // time, and only the block after silence wakes it.
        if (c.preset == 0)
            EXPECT_GE(wakes, kBlocks / 2);
        else
            EXPECT_LE(wakes, 2);
        // Late counts from when the event was due or its block handed over, whichever came
        // last: a call that lost the processor on its way is the host's lateness.
        std::vector<double> late;
        for (size_t i = 0; i < got.size(); i += kPerBlock)
            late.push_back(got[i].sentMs - juce::jmax(got[i].scheduledMs, handedOverMs[i / kPerBlock]));
        EXPECT_LT(late.front(), 30.0);
        std::nth_element(late.begin(), late.begin() + (std::ptrdiff_t)(late.size() / 2), late.end());
        EXPECT_LT(late[late.size() / 2], MIDI_PORTS_Control::kSenderPollMs) << wakes << " wakes by a post";
    }
}

// A row's controller messages leave together at the host's "now" plus the latency delay,
// or at once on the millisecond clock when there is no delay, whichever thread set it.
TEST_F(WireTiming, AutomationLeavesAtTheTimeOfTheHostsCall)
{
    struct Case
    {
        const char* name;
        int preset;
        bool fromAnotherThread;
    };
    const Case cases[] = {{"DelayedOnMessageThread", 402, false},
                          {"DelayedFromAudioThread", 403, true},
                          {"AtOnceFromAudioThread", 0, true}};
    prepare(48000, 512);
    float value = 0.25f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine().setLatencyPreset(c.preset);
        engine().setUserDelayTable({});
        EXPECT_TRUE(EngineProbe::paramSends(engine()).waitForQueued(kWaitDeadlineMs));
        EXPECT_TRUE(midi.devices.waitUntilDelivered(kOut, kWaitDeadlineMs));
        midi.devices.clearSent(kOut);
        const double delay = p->LatencyDelay();
        double before = 0, after = 0;
        const auto set = [&]
        {
            before = juce::Time::getMillisecondCounterHiRes();
            p->setParameter(9, value); // pan: controller 10 and a seven-controller edit
            after = juce::Time::getMillisecondCounterHiRes();
        };
        if (c.fromAnotherThread)
            std::thread(set).join();
        else
            set();
        value = 1.0f - value;
        const auto got = sentMessages(8);
        ASSERT_EQ(got.size(), 8u);
        EXPECT_EQ(got[0].bytes, (Bytes{0xB0, 10, (juce::uint8)(value < 0.5f ? 95 : 31)}));
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_NEAR(got[i].scheduledMs, got[0].scheduledMs, kExactMs) << i;
            if (i > 0)
            {
                EXPECT_EQ(got[i].bytes[0], 0xB0) << i;
            }
        }
        if (delay > 0)
        {
            EXPECT_GE(got[0].scheduledMs, before + delay - kExactMs);
            EXPECT_LE(got[0].scheduledMs, after + delay + kExactMs);
        }
        else
        {
            // The millisecond counter at the call, a whole number.
            EXPECT_EQ(got[0].scheduledMs, std::floor(got[0].scheduledMs));
            EXPECT_GE(got[0].scheduledMs, std::floor(before) - 1.0);
            EXPECT_LE(got[0].scheduledMs, after + 1.0);
        }
    }
}

// A select inside the window restarts it: the held select leaves a whole window after the
// last select, not after the one that opened it.
TEST_F(WireTiming, HeldProgramSelectLeavesAWindowAfterTheLastSelect)
{
    struct Case
    {
        const char* name;
        bool throughTheHost; // the program-number row, from the host's audio thread
    };
    const Case cases[] = {{"PortManager", false}, {"HostAutomation", true}};
    engine().options().programChangeByAutomation = true;
    const int numberRow = AutoParamTable::mixerRow(2, AutoParamTable::kSlotProgramNumber);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A host's choice of the program already playing loads and sends nothing: the
        // channel plays another one first.
        engine().SetVSTPROG(9, 2);
        double lastSelect = 0;
        const auto select = [&](int program)
        {
            if (c.throughTheHost)
            {
                // The host's set chooses; the program loads, and leaves, on the message thread.
                std::thread([&] { p->setParameter(numberRow, program / 127.0f); }).join();
                EXPECT_TRUE(waitFor([&] { return engine().programOfChannel(2) == program; }));
            }
            else
                engine().ports()->send_Program_Change(2, 0, (unsigned char)program);
            lastSelect = juce::Time::getMillisecondCounterHiRes();
        };
        // The third select must come well inside the window the second opened; on a loaded
        // machine (a sanitizer's, two cores) the thread may lose that race, and the run then
        // shows nothing of the window: it is tried again.
        std::vector<SentMessage> got;
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            // What the attempt before left: its selects out and at the instrument.
            engine().ports()->flushProgramSelects();
            EXPECT_TRUE(EngineProbe::paramSends(engine()).waitForQueued(kWaitDeadlineMs));
            EXPECT_TRUE(midi.devices.waitUntilDelivered(kOut, kWaitDeadlineMs));
            midi.devices.clearSent(kOut);
            select(1);
            const double windowOpened = juce::Time::getMillisecondCounterHiRes();
            select(2); // opens the window
            // Half a window later: what shows whether the third select restarted it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            select(3); // inside it: held, and the window starts again
            const bool insideTheWindow =
                lastSelect - windowOpened < MIDI_PORTS_Control::kSelectWindowMs * 0.75;
            got = sentMessages(3);
            if (insideTheWindow) break;
        }
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[1].bytes[8], 2);
        EXPECT_EQ(got[2].bytes[8], 3);
        const double heldFor = got[2].sentMs - lastSelect;
        EXPECT_GE(heldFor, MIDI_PORTS_Control::kSelectWindowMs - 5.0);
        EXPECT_LE(heldFor, MIDI_PORTS_Control::kSelectWindowMs + 400.0);
        EXPECT_FALSE(engine().ports()->isCoalescing());
    }
}

// The block's clock walk visits only the samples where something happens; a plain walk of
// every sample must give the same messages at the same samples.
TEST(ClockWalk, SameMessagesAsASampleBySampleWalk)
{
    const TempHome home;
    // The clock as a plain walk over every sample of the block.
    const auto reference = [](TrelonAudioProcessor& t, WZ_MidiClock& c, int n, juce::MidiBuffer& out)
    {
        const auto& tr = EngineProbe::transportSnapshot(t);
        const double T = tr.bpm, R = t.engine().currentSampleRate();
        const bool tempoOk = std::isfinite(T) && T > 0.0 && R > 0.0;
        const double bps = tempoOk ? T / 60.0 / R : 0.0;
        const double P = std::isfinite(tr.ppqPosition) ? tr.ppqPosition : 0.0;
        const juce::int64 spt = tempoOk ? (juce::int64)std::round(60.0 * R / (T * 24.0)) : 0;
        const juce::int64 b = tempoOk ? (juce::int64)std::floor((60.0 / T) * P * R + 0.5) : 0;
        const bool loopPoints = tr.isLooping && tr.ppqLoopStart != tr.ppqLoopEnd;
        for (int s = 0; s < n; ++s)
        {
            const double p = P + s * bps;
            c.lastPosition = p;
            if (p >= c.nextSongPositionPoint)
            {
                if ((c.pending & WZ_MidiClock::kContinueDue) != 0)
                {
                    out.addEvent(c.cont, s);
                    c.pending &= (juce::uint8)~WZ_MidiClock::kContinueDue;
                }
                if (tempoOk && spt > 0 && loopPoints && (c.pending & WZ_MidiClock::kLoopStopSent) == 0 &&
                    (double)spt >= std::floor(std::abs(tr.ppqLoopEnd - p) * 60.0 / T * R + 0.5))
                {
                    out.addEvent(c.stop, s);
                    c.pending |= WZ_MidiClock::kLoopStopSent;
                }
            }
            if (c.enabled && spt > 0 && (b + s) % spt == 0) out.addEvent(c.clock, s);
        }
    };

    juce::Random random(20);
    TrelonAudioProcessor t;
    for (int trial = 0; trial < 400; ++trial)
    {
        EngineProbe::clockMessages(t).clear();
        const double rates[] = {44100, 48000, 88200, 96000, 192000};
        const double rate = rates[random.nextInt(5)];
        const int n = 1 + random.nextInt(2048);
        t.engine().setSampleRate(rate, TrelonAudioProcessor::rateIndexFor((int)rate));
        EngineProbe::transportSnapshot(t).bpm = 30.0 + random.nextDouble() * 270.0;
        EngineProbe::transportSnapshot(t).ppqPosition = random.nextDouble() * 64.0 - 2.0;
        EngineProbe::transportSnapshot(t).isPlaying = true;
        EngineProbe::transportSnapshot(t).isLooping = random.nextBool();
        EngineProbe::transportSnapshot(t).ppqLoopStart =
            std::floor(EngineProbe::transportSnapshot(t).ppqPosition);
        EngineProbe::transportSnapshot(t).ppqLoopEnd =
            EngineProbe::transportSnapshot(t).ppqPosition + random.nextDouble() * 0.2;
        EngineProbe::clockState(t).enabled = trial % 5 != 0;
        EngineProbe::clockState(t).running = true;
        EngineProbe::clockState(t).lastPosition =
            EngineProbe::transportSnapshot(t).ppqPosition; // no jump: the walk alone
        EngineProbe::clockState(t).nextSongPositionPoint =
            EngineProbe::transportSnapshot(t).ppqPosition + random.nextDouble() * 0.1 - 0.02;
        EngineProbe::clockState(t).pending = (juce::uint8)random.nextInt(4);

        WZ_MidiClock c = EngineProbe::clockState(t);
        juce::MidiBuffer expected;
        reference(t, c, n, expected);
        EngineProbe::runMidiClock(t, n);
        ASSERT_EQ(events(EngineProbe::clockMessages(t)), events(expected)) << "trial " << trial;
        EXPECT_EQ(EngineProbe::clockState(t).pending, c.pending) << "trial " << trial;
        EXPECT_EQ(EngineProbe::clockState(t).lastPosition, c.lastPosition) << "trial " << trial;
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
