// The parameter interface used the way hosts use it: from the audio thread and the
// message thread at once, while the instrument keeps sending.
#include "support/TempHome.h"
#include "support/HostRecorder.h"
#include "support/InstrumentEmulator.h"
#include "support/Threaded.h"
#include "support/EngineProbe.h"
#include "core/PluginProcessor.h"
#include "core/HandlerComp.h"

// The host-facing calls used here (getNumParameters, setParameter, getParameter, getParameterName,
// getParameterText) are deprecated in JUCE, so their warnings are silenced until the matching end
// at the bottom of the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

using ParameterThreads = HomeTest;

THREADED_SUITE(ParameterThreads);

TEST_F(ParameterThreads, AudioAndMessageThreadsAndTheInstrumentAtOnce)
{
    ScopedVirtualMidi midi;
    midi.devices.addOutput(kOut);
    midi.devices.addInput(kIn);
    // The emulator sends on kOut and listens on kIn, and the plug-in opens the same two names
    // below, so both ends share one set of virtual devices.
    InstrumentEmulator instrument(midi.devices, kOut, kIn);

    std::unique_ptr<juce::AudioProcessor> plugin(createPluginFilter());
    auto* p = dynamic_cast<TrelonAudioProcessor*>(plugin.get());
    ASSERT_NE(p, nullptr);
    p->engine().openPortByName(false, kOut);
    p->engine().openPortByName(true, kIn);
    HostRecorder host;
    plugin->addListener(&host);
    plugin->setRateAndBufferSizeDetails(48000.0, 256);
    plugin->prepareToPlay(48000.0, 256);
    const int count = plugin->getNumParameters();
    ASSERT_EQ(count, 2314);

    constexpr int kRounds = 3000;
    // badRead is written from both the audio thread and this thread, so it is atomic. audioDone
    // ends the message loop once the audio thread finishes its rounds.
    std::atomic<bool> audioDone{false}, badRead{false};

    // The host's audio thread: blocks, automation of every kind of row, reads.
    std::thread audio(
        [&]
        {
            juce::Random r(1);
            juce::AudioBuffer<float> buffer(2, 256);
            juce::MidiBuffer midiIn;
            // Three of the six values are outside 0 to 1: -1, 2 and NaN. Each round's first write
            // takes the next value in turn.
            const float odd[] = {-1.0f, 2.0f, std::nanf(""), 0.5f, 1.0f, 0.0f};
            for (int i = 0; i < kRounds; ++i)
            {
                midiIn.clear();
                midiIn.addEvent(juce::MidiMessage::controllerEvent(1, 7, i & 127), 0);
                buffer.clear();
                plugin->processBlock(buffer, midiIn);
                for (int k = 0; k < 8; ++k)
                {
                    // nextInt(count + 2) gives 0 to count + 1, so some writes go to the two rows
                    // just past the last one.
                    const int row = r.nextInt(count + 2);
                    const float v = k == 0 ? odd[i % 6] : r.nextFloat();
                    plugin->setParameter(row, v);
                    const float back = plugin->getParameter(r.nextInt(count));
                    // The range test is negated so that a NaN read, for which both comparisons are
                    // false, also counts as bad.
                    if (!(back >= 0.0f && back <= 1.0f)) badRead = true;
                }
                juce::ignoreUnused(plugin->getParameterText(r.nextInt(count)));
            }
            audioDone = true;
        });

    // The instrument: controllers, bank LSBs (some past the store) and program changes.
    std::thread input(
        [&]
        {
            juce::Random r(2);
            for (int i = 0; i < kRounds; ++i)
            {
                const auto ch = (juce::uint8)(r.nextInt(16));
                midi.devices.deliver(kIn, juce::MidiMessage(0xB0 | ch, 1 + r.nextInt(127), r.nextInt(128)));
                if (i % 10 == 0)
                {
                    // Every tenth round (i = 0, 10, 20, …) sends a controller 32 and then a
                    // program change on the same channel.
                    midi.devices.deliver(kIn, juce::MidiMessage(0xB0 | ch, 32, r.nextInt(128)));
                    midi.devices.deliver(kIn, juce::MidiMessage(0xC0 | ch, r.nextInt(128)));
                }
            }
        });

    // The message thread: the editor's choices, names, texts and the host's reports.
    juce::Random r(3);
    int round = 0;
    while (!audioDone.load())
    {
        const int channel = r.nextInt(16);
        switch (round++ % 5)
        {
        case 0:
            // nextInt(121) gives 0 to 120, so the values run from -96 to 24.
            p->PARAM_CHANGE(channel * 16 + 10, r.nextInt(121) - 96);
            break;
        case 1:
            p->PARAM_CHANGE(channel * 16 + 11, 1 + r.nextInt(300));
            break;
        case 2:
            p->PARAM_CHANGE(channel * 16 + 3, r.nextInt(50));
            break;
        case 3:
            p->PARAM_CHANGE(2304, 1 + r.nextInt(4095));
            break;
        default:
            // Rows run from 256 + channel * 128 + 1 to 256 + channel * 128 + 127. For channel 15
            // that ends at 2303, just below the single row 2304.
            p->PARAM_CHANGE(256 + channel * 128 + 1 + r.nextInt(127), r.nextInt(128));
            break;
        }
        for (int k = 0; k < 4; ++k)
        {
            const int row = r.nextInt(count);
            if (plugin->getParameterName(row).isEmpty()) badRead = true;
            juce::ignoreUnused(plugin->getParameterText(row));
        }
        EXPECT_TRUE(waitForPostedMessages());
    }
    audio.join();
    input.join();
    EXPECT_TRUE(instrument.waitUntilIdle(kWaitDeadlineMs));
    EXPECT_TRUE(waitForPostedMessages());
    // This is called by hand with the engine's handler as the source, so the callback runs once
    // more after every thread has stopped.
    p->changeListenerCallback(&p->engine().handler());

    EXPECT_FALSE(badRead.load());
    const auto changes = host.takeChanges();
    EXPECT_FALSE(changes.empty());
    for (const auto& c : changes)
        ASSERT_TRUE(c.value >= 0.0f && c.value <= 1.0f) << c;
    const auto& t = p->engine().autoParams();
    for (int row = 0; row < count; ++row)
    {
        const float v = plugin->getParameter(row);
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << row;
        if (t.getGroup(row) == AutoParamGroup::Controller)
        {
            ASSERT_TRUE(t.getValue(row) >= -128 && t.getValue(row) <= 127) << row;
        }
    }
    for (int c = 0; c < 16; ++c)
        for (int slot : {1, 2, 5, 8, 12, 13})
        {
            // In each channel's 16 rows, slots 1, 2, 5, 8, 12 and 13 must hold only 0 or 1 after
            // all the random writes.
            EXPECT_TRUE(t.getValue(c * 16 + slot) == 0 || t.getValue(c * 16 + slot) == 1) << c << "/" << slot;
        }
    EXPECT_TRUE(EngineProbe::isHostReportQueueWhole(p->engine()));
    plugin->releaseResources();
    plugin->removeListener(&host);
}

// The user's latency lands while the host runs blocks: every block takes a delay that was
// set, the one before or the one after, never a torn one.
TEST_F(ParameterThreads, TheLatencyChangesWhileBlocksReadIt)
{
    TrelonAudioProcessor p;
    p.setRateAndBufferSizeDetails(48000.0, 256);
    p.prepareToPlay(48000.0, 256);
    // Every entry holds the same ms, so the expected delay does not depend on which entry a block
    // uses.
    const auto table = [](int ms) { return juce::Array<int>({ms, ms, ms, ms, ms, ms, ms}); };
    p.engine().keepLatency(0, table(10));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, reads{0};
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 256);
            juce::MidiBuffer midi;
            while (!done.load())
            {
                p.processBlock(buffer, midi);
                const int delay = p.LatencyDelay();
                // Any value other than the two written ones means a block saw a half-written
                // update.
                if (delay != 10 && delay != 250) ++torn;
                ++reads;
            }
        });
    for (int i = 0; i < 60; ++i)
        p.engine().keepLatency(0, table(i % 2 == 0 ? 250 : 10));
    // The writes can finish before the audio thread has run many blocks, so the test waits for at
    // least 100 reads before stopping it.
    while (reads.load() < 100)
        std::this_thread::yield();
    done = true;
    audio.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(p.LatencyDelay(), 10);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
