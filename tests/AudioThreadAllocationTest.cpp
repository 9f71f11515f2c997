// Counts heap allocations made through operator new on one thread, only while a
// measured region runs there.
#include "support/TempHome.h"
#include "support/VirtualMidi.h"
#include "core/PluginProcessor.h"
#include <cstdlib>
#include <new>

namespace
{
thread_local bool countingHere = false;
thread_local long allocationsHere = 0;

void* counted(std::size_t n)
{
    if (countingHere) ++allocationsHere;
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t n)
{
    return counted(n);
}
void* operator new[](std::size_t n)
{
    return counted(n);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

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

TEST_F(AudioThread, BlocksFullOfMidiAllocateNothing)
{
    ScopedVirtualMidi midi;
    midi.devices.addOutput("R5730 MIDI In");
    TrelonAudioProcessor p;
    auto& engine = p.engine();
    engine.openPortByName(false, "R5730 MIDI In");
    ASSERT_TRUE(engine.ports->isOutputOpen());
    engine.clockOn = true;
    engine.thruHostToInstrument = true;
    engine.latencyPreset = 402;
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
    long allocations = 0, probe = 0;
    std::thread audioThread(
        [&]
        {
            // The counter sees an allocation made in the region.
            countingHere = true;
            delete new juce::MidiBuffer();
            countingHere = false;
            probe = allocationsHere;
            allocationsHere = 0;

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
                    engine.addToHostBuffer(juce::MidiMessage(0x90, i, 1), 1000u + (juce::uint32)(k * 10 + i));
                head.info.setPpqPosition(std::fmod(k * n * 140.0 / 60.0 / 48000.0, 1.0));

                countingHere = k > 0; // the first block may set up lazily created state
                p.processBlock(audio, block);
                countingHere = false;
            }
            allocations = allocationsHere;
        });
    audioThread.join();
    engine.removeStateListener(&listener);
    ASSERT_EQ(probe, 1);
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(listener.calls.load(), 0);
    EXPECT_TRUE(midi.devices.waitForSent("R5730 MIDI In", 100, 2000));
}
