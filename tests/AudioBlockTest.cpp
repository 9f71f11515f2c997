/*
 * Tests the processor's audio block: its MIDI clock output (stop, continue, song position, ticks
 * on the sample grid, loops, unusable tempos), thru of host MIDI to the instrument with its
 * latency delay, the words the editor gets from host MIDI, where host-bound MIDI lands in a block,
 * the latency table and the audio path. Fixtures derive from Block, a PlayedProcessor whose
 * process runs a full processBlock, so there the clock of each block works from the transport of
 * the block before. ClockScript instead sets the play head, takes the snapshot and runs the clock
 * itself, so one call is one block at exactly the given position. Expectations use the standard
 * MIDI status bytes F8 (tick), FB (continue), FC (stop) and F2 (song position).
 */
#include "support/PlayedProcessor.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "core/PluginProcessor.h"
#include "core/HostBoundMidi.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{

struct Block : PlayedProcessor
{
    // The clock part of one block, in the audio block's order: clock from the previous
    // block's snapshot, then the snapshot of this block's transport.
    std::vector<Timed> clockBlock(int n)
    {
        EngineProbe::runMidiClock(*p, n);
        auto r = events(EngineProbe::clockMessages(*p));
        EngineProbe::clockMessages(*p).clear();
        p->takeTransportSnapshot();
        return r;
    }
    // Runs one real block on a cleared two-channel buffer of n samples and returns what the block
    // left in the host's MIDI buffer; this is how the tests see that host MIDI is consumed and
    // where host-bound events land.
    std::vector<Timed> process(int n, juce::MidiBuffer& m)
    {
        juce::AudioBuffer<float> audio(2, n);
        audio.clear();
        p->processBlock(audio, m);
        return events(m);
    }
};

const Bytes F8{0xF8}, FB{0xFB}, FC{0xFC};
// Song position pointer: status 0xF2, then the count of sixteenths as two 7-bit bytes, low first;
// spp(4000) is {0xF2, 32, 31}.
Bytes spp(int v)
{
    return {0xF2, (juce::uint8)(v & 127), (juce::uint8)(v >> 7)};
}
} // namespace

using Clock = Block;

// Each call is one block whose transport position (the snapshot taken at the end of the
// block before) is the one given.
struct ClockScript : Block
{
    ClockScript()
    {
        engine().options().clockOn = true;
        prepare(48000, 4096);
    }
    // The snapshot comes before the clock runs, so the clock of this call sees the position just
    // given; at the default 120 bpm and 48 kHz a quarter is 24000 samples and a tick (24 a
    // quarter) is 1000.
    std::vector<Timed> clockAt(bool playing, double ppq, int n, double bpm = 120.0)
    {
        head.set(playing, ppq, bpm);
        p->takeTransportSnapshot();
        EngineProbe::runMidiClock(*p, n);
        auto r = events(EngineProbe::clockMessages(*p));
        EngineProbe::clockMessages(*p).clear();
        return r;
    }
};

THREADED_SUITE(ClockScript);

TEST_F(ClockScript, StartAtAnotherPositionSendsSongPositionThenContinueOnTheSixteenth)
{
    // Stopped at the start, the first block sends stop and the position; a second block with
    // nothing changed sends nothing.
    EXPECT_EQ(clockAt(false, 0.0, 4096), (std::vector<Timed>{{0, FC}, {0, spp(0)}}));
    EXPECT_TRUE(clockAt(false, 0.0, 4096).empty());
    // 2.1 quarters is sample 50400: the next tick falls at 51000 (offset 600), and the next
    // sixteenth, number 9, at 54000 (offset 3600), where continue goes just before that tick.
    EXPECT_EQ(clockAt(true, 2.1, 4096),
              (std::vector<Timed>{{0, spp(9)}, {600, F8}, {1600, F8}, {2600, F8}, {3600, FB}, {3600, F8}}));
}

TEST_F(ClockScript, StoppingSendsStopAndTheStopPosition)
{
    clockAt(true, 9.9, 512);
    // Advances by exactly one 512-sample block (512/24000 quarters at 120 bpm), so the transport
    // reads as playing on, not relocated.
    clockAt(true, 9.9 + 512 / 24000.0, 512);
    // 10 quarters are 40 sixteenths, hence the position bytes 40, 0.
    EXPECT_EQ(clockAt(false, 10.0, 512), (std::vector<Timed>{{0, FC}, {0, {0xF2, 40, 0}}}));
    EXPECT_TRUE(clockAt(false, 10.0, 512).empty());
    // Relocated while stopped.
    EXPECT_EQ(clockAt(false, 1000.0, 512), (std::vector<Timed>{{0, FC}, {0, spp(4000)}}));
}

TEST_F(ClockScript, PlayingFromTheFirstBlockTicksAtOnceButNeverContinues)
{
    std::vector<Timed> all;
    // Eight contiguous 1000-sample blocks cover exactly eight ticks, so exactly 8 F8 are expected,
    // the first at sample 0 right after the position.
    for (int k = 0; k < 8; ++k)
        for (auto& e : clockAt(true, k * 1000 / 24000.0, 1000))
            all.push_back(e);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), (Timed{0, spp(0)}));
    for (auto& e : all)
        EXPECT_NE(e.bytes, FB);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](auto& e) { return e.bytes == F8; }), 8);
}

TEST_F(ClockScript, LoopSendsStopBeforeTheEndThenSongPositionAndContinueAtTheStart)
{
    head.info.setIsLooping(true);
    head.info.setLoopPoints(juce::AudioPlayHead::LoopPoints{0.0, 4.0});
    // 3.5 is 84000 samples in; the loop end is at 96000.
    clockAt(true, 3.5, 4096);
    // The blocks are contiguous: 84000 + 4096 = 88096 and 88096 + 4096 = 92192, so the third block
    // spans 92192 to 96288 and holds the loop end at offset 3808.
    clockAt(true, 88096 / 24000.0, 4096);
    const auto nearEnd = clockAt(true, 92192 / 24000.0, 4096);
    const auto stops = std::count_if(nearEnd.begin(), nearEnd.end(), [](auto& e) { return e.bytes == FC; });
    EXPECT_EQ(stops, 1);
    // The stop lands at 2808, 1000 samples (one tick) ahead of the loop end's offset of 3808.
    EXPECT_NE(std::find(nearEnd.begin(), nearEnd.end(), Timed{2808, FC}), nearEnd.end());
    const auto back = clockAt(true, 0.0, 4096);
    ASSERT_GE(back.size(), 3u);
    EXPECT_EQ(back[0], (Timed{0, spp(0)})); // no second stop: one went before the end
    EXPECT_EQ(back[1], (Timed{0, FB}));
    EXPECT_EQ(back[2], (Timed{0, F8}));
}

TEST_F(ClockScript, TicksStayOnTheSampleGridAtEveryRateAndBlockSize)
{
    for (double rate : {22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0})
        for (int n : {1, 7, 64, 333, 4096})
        {
            // Resets the clock's state so nothing from the previous rate or block size carries
            // over.
            EngineProbe::clockState(*p) = WZ_MidiClock();
            prepare(rate, n);
            const double bps = 120.0 / 60.0 / rate;
            // Samples per tick, rounded to whole samples: 1000 at 48 kHz, 918.75 rounds to 919 at
            // 44.1 kHz; every gap must equal it, whatever block size splits the ticks.
            const auto spt = (juce::int64)std::llround(60.0 * rate / (120.0 * 24.0));
            const int total = (int)(rate * 0.6); // a little over one quarter note
            std::vector<juce::int64> ticks;
            // A tick's absolute sample is the block's start plus the tick's offset within the
            // block.
            for (juce::int64 start = 0; start < total; start += n)
                for (auto& e : clockAt(true, (double)start * bps, n))
                    if (e.bytes == F8) ticks.push_back(start + e.sample);
            ASSERT_GE(ticks.size(), 24u) << rate << " " << n;
            EXPECT_EQ(ticks.front(), 0);
            for (size_t i = 1; i < ticks.size(); ++i)
                ASSERT_EQ(ticks[i] - ticks[i - 1], spt) << rate << " " << n << " tick " << i;
        }
}

TEST_F(ClockScript, TempoOfZeroOrBelowGivesNoTicks)
{
    // Zero, negative, NaN, infinite and vanishingly small tempos must all give no ticks while a
    // stop still goes out.
    for (double bpm : {0.0, -120.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), 1e-300})
    {
        EngineProbe::clockState(*p) = WZ_MidiClock();
        for (int k = 0; k < 4; ++k)
            for (auto& e : clockAt(true, 1.0 + k, 512, bpm))
                EXPECT_NE(e.bytes, F8) << bpm;
        const auto stop = clockAt(false, 8.0, 512, bpm);
        ASSERT_FALSE(stop.empty());
        EXPECT_EQ(stop.front().bytes, FC) << bpm;
    }
}

TEST(SongPosition, BeforeTheStartOrBeyondItsRangeStaysValid)
{
    // -3 and NaN give 0, and 1e12 gives 16383, the largest value two 7-bit bytes hold; 2.1
    // quarters (8.4 sixteenths) gives 9.
    const std::pair<double, Bytes> cases[] = {
        {-3.0, spp(0)}, {2.1, spp(9)}, {10.0, spp(40)}, {1.0e12, spp(16383)}, {std::nan(""), spp(0)}};
    for (const auto& [ppq, expected] : cases)
    {
        const auto m = WZ_MidiClock::songPositionFor(ppq);
        EXPECT_EQ(bytesOf(m), expected) << ppq;
    }
}

TEST_F(Clock, ReachesTheInstrumentOnlyWhileClockIsOn)
{
    openOutput();
    engine().options().clockOn = true;
    prepare(48000, 512);
    juce::MidiBuffer m;
    head.set(true, 0.0);
    process(512, m);
    process(512, m);
    head.set(false, 4.0);
    process(512, m);
    process(512, m);
    // The first block has no snapshot yet; later blocks send from the previous block's snapshot,
    // so the stop at 4.0 quarters arrives a block late with song position 16.
    const auto got = sent();
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(got[0], FC); // the first block has no transport yet: stopped at 0
    EXPECT_EQ(got[1], spp(0));
    EXPECT_EQ(got[2], FB);
    EXPECT_EQ(got[3], F8);
    EXPECT_EQ(got.end()[-2], FC);
    EXPECT_EQ(got.back(), spp(16));

    // Clears what was sent and prepares again, so the second half checks only that nothing at all
    // reaches the output while clockOn is false.
    midi.devices.clearSent(kOut);
    engine().options().clockOn = false;
    prepare(48000, 512);
    head.set(true, 0.0);
    process(512, m);
    process(512, m);
    EXPECT_TRUE(sent().empty());
}

using Thru = Block;

THREADED_SUITE(Thru);

TEST_F(Thru, HostMidiForwardedExceptOtherControllers)
{
    openOutput();
    engine().options().thruHostToInstrument = true;
    prepare(48000, 512);
    // Events sit 10 samples apart; of these, controller 7 on channel 1 and controller 10 on
    // channel 2 are not forwarded, while controllers 0, 1 and 32 and every other kind pass, in
    // order.
    const std::vector<Bytes> in = {{0xB0, 7, 100},  {0xB0, 0, 1},  {0xB0, 1, 64}, {0xB0, 32, 2},
                                   {0x90, 60, 100}, {0xC0, 5},     {0xE0, 0, 64}, {0xD0, 10},
                                   {0xA0, 60, 1},   {0xB1, 10, 5}, {0x80, 60, 0}};
    juce::MidiBuffer m;
    int pos = 0;
    for (auto& b : in)
        m.addEvent(b.data(), (int)b.size(), pos++ * 10);
    EXPECT_TRUE(process(512, m).empty()); // the host's MIDI never comes back
    const std::vector<Bytes> expected = {{0xB0, 0, 1},    {0xB0, 1, 64}, {0xB0, 32, 2},
                                         {0x90, 60, 100}, {0xC0, 5},     {0xE0, 0, 64},
                                         {0xD0, 10},      {0xA0, 60, 1}, {0x80, 60, 0}};
    EXPECT_EQ(sent(), expected);
}

TEST_F(Thru, OffSendsNothingButTheEditorStillSees)
{
    openOutput();
    engine().options().thruHostToInstrument = false;
    prepare(48000, 512);
    juce::MidiBuffer m;
    m.addEvent(juce::MidiMessage(0x90, 60, 100), 0);
    process(512, m);
    EXPECT_TRUE(sent().empty());
    juce::Array<juce::uint32> words;
    engine().takeMidiEvents(words);
    // With thru off nothing goes out, yet the editor's word still carries the note: 0x90003C64
    // holds 0x90, channel 0, note 60 (0x3C) and velocity 100 (0x64).
    EXPECT_EQ(words, juce::Array<juce::uint32>({0x90003C64}));
}

TEST_F(Thru, EventsKeepTheirOrderAcrossBlocks)
{
    openOutput();
    engine().options().thruHostToInstrument = true;
    engine().setLatencyPreset(403); // 128 ms at 48 kHz
    prepare(48000, 512);
    for (int i = 0; i < 20; ++i)
    {
        juce::MidiBuffer on, off;
        // Each note-on sits at sample 500 and its note-off at sample 0 of the next block, 12
        // samples later, so the scheduled times must stay non-decreasing across the block
        // boundary.
        on.addEvent(juce::MidiMessage(0x90, 40 + i, 100), 500);
        process(512, on);
        off.addEvent(juce::MidiMessage(0x80, 40 + i, 0), 0);
        process(512, off);
    }
    EXPECT_TRUE(midi.devices.waitForSent(kOut, 40, kWaitDeadlineMs));
    const auto got = midi.devices.sent(kOut);
    ASSERT_EQ(got.size(), 40u);
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ(got[i].bytes[0], i % 2 == 0 ? 0x90 : 0x80) << i;
        EXPECT_EQ(got[i].bytes[1], 40 + i / 2) << i;
        if (i > 0)
        {
            EXPECT_GE(got[i].scheduledMs, got[i - 1].scheduledMs);
        }
    }
}

TEST_F(Thru, DelayedByLatencyAndSamplePosition)
{
    openOutput();
    engine().options().thruHostToInstrument = true;
    engine().setLatencyPreset(402);
    prepare(44100, 512);
    juce::MidiBuffer m;
    m.addEvent(juce::MidiMessage(0x90, 60, 100), 256);
    const double before = juce::Time::getMillisecondCounterHiRes();
    process(512, m);
    const double after = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE(midi.devices.waitForSent(kOut, 1, kWaitDeadlineMs));
    // Preset 402 at 44.1 kHz (rate index 0) is 67 ms; sample 256 adds 1000 * 256 / 44100, about
    // 5.8 ms, for about 72.8 ms after the block's call.
    const double offset = 67.0 + 1000.0 * 256 / 44100.0;
    const auto s = midi.devices.sent(kOut).front();
    EXPECT_GE(s.scheduledMs, before + offset);
    EXPECT_LE(s.scheduledMs, after + offset);
}

using EditorTracking = Block;

TEST_F(EditorTracking, HostMidiBecomesEditorWords)
{
    prepare(48000, 512);
    struct Case
    {
        Bytes in;
        std::vector<juce::uint32> words;
    };
    std::vector<juce::uint32> allNotesOff{0xB0037B00};
    // Controller 123 with channel byte 3 becomes its own word, followed by a note-off word for
    // each of the 128 notes on that channel.
    for (juce::uint32 n = 0; n < 128; ++n)
        allNotesOff.push_back(0x80030000 + (n << 8));
    // Velocity-0 note-ons and all note-offs become note-off words with data 0; controller 0, poly
    // pressure and channel pressure give no word; pitch bend 0x7F 0x7F becomes 0x3FFF.
    const Case cases[] = {
        {{0x91, 60, 100}, {0x90013C64}},
        {{0x91, 60, 0}, {0x80013C00}},
        {{0x8F, 61, 30}, {0x800F3D00}},
        {{0xB2, 1, 5}, {0xB0020105}},
        {{0xB2, 0, 5}, {}},
        {{0xB2, 32, 5}, {0xB0022005}},
        {{0xB3, 123, 0}, allNotesOff},
        {{0xC4, 9}, {0xC0040009}},
        {{0xE1, 0x7F, 0x7F}, {0xE0013FFF}},
        {{0xA0, 60, 1}, {}},
        {{0xD0, 1}, {}},
    };
    for (const auto& c : cases)
    {
        juce::MidiBuffer m;
        m.addEvent(c.in.data(), (int)c.in.size(), 3);
        process(512, m);
        // Waits for the port's audio blocks before draining, so this case's words are in place
        // when they are taken.
        ASSERT_TRUE(EngineProbe::waitForAudioBlocks(*engine().ports(), kWaitDeadlineMs));
        juce::Array<juce::uint32> words;
        engine().takeMidiEvents(words);
        EXPECT_EQ(std::vector<juce::uint32>(words.begin(), words.end()), c.words) << std::hex << (int)c.in[0];
    }
}

using HostBoundIntoBlock = Block;

THREADED_SUITE(HostBoundIntoBlock);

TEST_F(HostBoundIntoBlock, StampsAreSpreadOverTheBlock)
{
    prepare(48000, 512);
    struct Case
    {
        std::vector<juce::uint32> stamps;
        std::vector<int> positions;
    };
    // Positions follow each stamp's share of the span: 1000, 1005 and 1010 give 0, 233 and 465;
    // equal stamps share one position; 1000 and 1500 reach 511, the block's last sample.
    const Case cases[] = {
        {{1000, 1005, 1010}, {0, 233, 465}}, {{1000}, {0}}, {{7, 7}, {0, 0}}, {{1000, 1500}, {0, 511}}};
    for (const auto& c : cases)
    {
        for (auto t : c.stamps)
            EngineProbe::hostBound(engine()).add(juce::MidiMessage(0x90, 60, 1), t);
        // The block comes as the last of them is added.
        EngineProbe::holdHostBoundClock(engine(), c.stamps.back());
        juce::MidiBuffer m;
        m.addEvent(juce::MidiMessage(0xB0, 7, 1), 100); // the host's own MIDI is consumed
        std::vector<int> got;
        for (auto& e : process(512, m))
            got.push_back(e.sample);
        // Only the host-bound notes come back; the host's own controller at sample 100 never does.
        EXPECT_EQ(got, c.positions);
        EXPECT_TRUE(EngineProbe::hostBoundEvents(engine()).isEmpty());
    }
}

TEST(Latency, DelayForEveryPresetAndRateIndex)
{
    // Builds a user delay table whose count is the number of values given.
    const auto tableOf = [](std::initializer_list<int> ms)
    {
        MidiCntrState::UserDelays t;
        for (int v : ms)
            t.ms[(size_t)t.count++] = v;
        return t;
    };
    const auto user = tableOf({12, 13, 14, 15, 16, 17, 99});
    const auto shortTable = tableOf({12, 13});
    const int small[6] = {66, 62, 34, 32, 22, 20}, medium[6] = {67, 64, 34, 31, 23, 20},
              large[6] = {138, 128, 70, 64, 45, 40};
    for (int r = 0; r < 6; ++r)
    {
        // Presets 0 to 99 read the user table at the rate index; past the table's count (preset 50
        // with two entries) they give 0.
        EXPECT_EQ(TrelonAudioProcessor::latencyDelayFor(0, user, r), user.ms[(size_t)r]);
        EXPECT_EQ(TrelonAudioProcessor::latencyDelayFor(99, user, r), user.ms[(size_t)r]);
        EXPECT_EQ(TrelonAudioProcessor::latencyDelayFor(50, shortTable, r),
                  r < 2 ? shortTable.ms[(size_t)r] : 0);
        // Preset 400 gives 99, the user table's seventh entry, and 0 for the two-entry table; 401
        // to 403 read fixed tables, and every other preset gives 0.
        EXPECT_EQ(TrelonAudioProcessor::latencyDelayFor(400, user, r), 99);
        EXPECT_EQ(TrelonAudioProcessor::latencyDelayFor(400, shortTable, r), 0);
        EXPECT_EQ(TrelonAudioProcessor::latencyDelayFor(401, user, r), small[r]);
        EXPECT_EQ(TrelonAudioProcessor::latencyDelayFor(402, user, r), medium[r]);
        EXPECT_EQ(TrelonAudioProcessor::latencyDelayFor(403, user, r), large[r]);
        for (int other : {-1, 100, 399, 404, 1000})
            EXPECT_EQ(TrelonAudioProcessor::latencyDelayFor(other, user, r), 0);
    }
    const std::pair<double, int> rates[] = {{22050, 0},  {44100, 0},  {48000, 1},   {88200, 2}, {96000, 3},
                                            {176400, 4}, {192000, 5}, {48000.7, 1}, {32000, 0}, {47999.9, 0}};
    // The rate is cast to int first, so 48000.7 maps as 48000 (index 1), while 47999.9 maps as
    // 47999 (index 0), as do 22050 and 32000.
    for (auto [rate, index] : rates)
        EXPECT_EQ(TrelonAudioProcessor::rateIndexFor((int)rate), index) << rate;
}

using Audio = Block;

TEST_F(Audio, InputPassesThroughAndOutputsWithoutInputAreCleared)
{
    prepare(48000, 64);
    juce::AudioBuffer<float> audio(2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            audio.setSample(ch, i, (float)(ch * 100 + i) / 1000.0f);
    juce::AudioBuffer<float> original(audio);
    juce::MidiBuffer m;
    // With an input bus, the block leaves every sample exactly as given.
    p->processBlock(audio, m);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(audio.getSample(ch, i), original.getSample(ch, i));

    auto layout = p->getBusesLayout();
    // Disabling the input bus and preparing again makes the block clear both outputs, so the same
    // non-zero buffer comes back silent.
    layout.inputBuses.getReference(0) = juce::AudioChannelSet::disabled();
    ASSERT_TRUE(p->setBusesLayout(layout));
    prepare(48000, 64);
    p->processBlock(audio, m);
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ(audio.getMagnitude(ch, 0, 64), 0.0f);
}
