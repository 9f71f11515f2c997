// The audio thread allocates nothing and calls no lock: heap allocations made through
// operator new, and calls that may wait for another thread, are counted on the audio thread
// while a measured region runs there.
#include "support/CountingNew.h"
#include "support/CountingLocks.h"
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

struct ScriptedHead : juce::AudioPlayHead
{
    juce::AudioPlayHead::PositionInfo info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};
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
    ScriptedHead head;
    head.info.setBpm(140.0);
    head.info.setIsPlaying(true);
    head.info.setIsLooping(true);
    head.info.setLoopPoints(juce::AudioPlayHead::LoopPoints{0.0, 1.0});
    p.setPlayHead(&head);
    constexpr int n = 512;
    p.setRateAndBufferSizeDetails(48000, n);
    p.prepareToPlay(48000, n);

    juce::AudioBuffer<float> audio(2, n);
    juce::MidiBuffer block;
    block.ensureSize(8192);
    long allocations = 0, probe = 0, lockCalls = 0;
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
                head.info.setPpqPosition(std::fmod(k * n * 140.0 / 60.0 / 48000.0, 1.0));

                CountingNew::counting = k > 0; // the first block may set up lazily created state
                CountingLocks::counting = k > 0;
                p.processBlock(audio, block);
                CountingNew::counting = CountingLocks::counting = false;
            }
            allocations = CountingNew::count;
            lockCalls = CountingLocks::count;
        });
    audioThread.join();
    // The audio thread only raised a flag: the listeners hear of its words on the message thread.
    EXPECT_TRUE(waitFor([&] { return listener.calls.load() > 0; }));
    engine.removeStateListener(&listener);
    ASSERT_EQ(probe, 1);
    EXPECT_EQ(allocations, 0);
    if (CountingLocks::hooked)
    {
        EXPECT_EQ(lockCalls, 0);
    }
    EXPECT_GT(listener.calls.load(), 0);
    EXPECT_TRUE(midi.devices.waitForSent("R5730 MIDI In", 100, kWaitDeadlineMs));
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
    ScriptedHead head;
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
    long allocations = 0, lockCalls = 0;
    int thruForwarded = 0;
    std::thread audioThread(
        [&]
        {
            CountingNew::count = CountingLocks::count = 0;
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

                CountingNew::counting = CountingLocks::counting = k > 0;
                for (int r = 0; r < (int)std::size(rows); ++r)
                    p.setParameter(rows[r], (float)((k + r) % 7) / 6.0f);
                p.processBlock(audio, block);
                CountingNew::counting = CountingLocks::counting = false;
                if (k > 0) thruForwarded += events;
                if (k > 2000) break; // the input burst should long be over
            }
            allocations = CountingNew::count;
            lockCalls = CountingLocks::count;
        });
    audioThread.join();
    instrumentSide.join();
    EXPECT_EQ(allocations, 0);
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
