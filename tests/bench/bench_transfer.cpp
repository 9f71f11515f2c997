#include <benchmark/benchmark.h>
#include "BenchSupport.h"
#include "support/InstrumentEmulator.h"
#include "core/MidiCntrState.h"
#include "objects/ProgBar.h"
#include "objects/qelclass.h"
#include "widgets/QelBut.h"

namespace juce
{
// The message loop's own step (JUCE's Linux event loop): dispatches what is pending, or
// sleeps until something is posted. runDispatchLoopUntil sleeps a whole millisecond
// whenever the queue is empty, which would time the loop, not the plug-in.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// Fetching ranges of programs from the instrument emulator through the transfer dialog,
// the hand-over and the message loop, as a user's fetch runs.
namespace
{
const juce::String kTransferIn = "Bench Transfer In", kTransferOut = "Bench Transfer Out";
constexpr int kFirstId = 4096;

struct RangeEnd : qelbutListener
{
    bool ended = false;
    void Action_Button(QelBut*, int) override { ended = true; }
};

struct TransferRig
{
    ScopedVirtualMidi midi;
    std::unique_ptr<MidiCntrState> engine;
    std::unique_ptr<InstrumentEmulator> instrument;
    juce::int64 wireBytes = 0, objectBytes = 0;

    TransferRig(int count, int size)
    {
        midi.devices.addInput(kTransferIn);
        midi.devices.addOutput(kTransferOut);
        engine = std::make_unique<MidiCntrState>();
        instrument = std::make_unique<InstrumentEmulator>(midi.devices, kTransferOut, kTransferIn);
        for (int i = 0; i < count; ++i)
        {
            std::vector<juce::uint8> data((size_t)size);
            for (int k = 0; k < size; ++k)
                data[(size_t)k] = (juce::uint8)(k * 3 + i);
            instrument->storeObject(kObjProgram, kFirstId + i, "Bench " + juce::String(i), std::move(data));
            // What crosses the link for one object: info request and reply, then per chunk
            // a data request and its reply.
            wireBytes += 14 + 37;
            for (int at = 0; at < size; at += 2048)
                wireBytes +=
                    20 + 18 + (juce::int64)qelclass::packedSize((size_t)juce::jmin(2048, size - at)) + 3;
            objectBytes += size;
        }
        engine->openPortByName(true, kTransferIn);
        engine->openPortByName(false, kTransferOut);
    }
    ~TransferRig()
    {
        instrument.reset();
        engine.reset();
    }

    // One fetch of the whole range; false when it did not end in time.
    bool fetch(int count)
    {
        ProgBar dialog(*engine, 1028, 666);
        RangeEnd end;
        dialog.cancelButton->addListener(&end);
        dialog.ShowMe(kObjProgram, ProgBar::kReceive, 0, 0);
        dialog.firstField.setText(juce::String(kFirstId), false);
        dialog.lastField.setText(juce::String(kFirstId + count - 1), false);
        dialog.startButton->notifyListeners();
        // Replies are handled as they arrive; the heartbeat only lets the deadline be seen.
        struct Heartbeat : juce::Timer
        {
            Heartbeat() { startTimer(50); }
            void timerCallback() override {}
        } heartbeat;
        const auto until = juce::Time::getMillisecondCounter() + 120000;
        while (!end.ended && juce::Time::getMillisecondCounter() < until)
            juce::dispatchNextMessageOnSystemQueue(false);
        return end.ended;
    }
};

// The plug-in's own cost per object: 256 programs of 1500 bytes, no link delay.
void BM_TransferFetch256Programs(benchmark::State& state)
{
    constexpr int kCount = 256;
    TransferRig rig(kCount, 1500);
    for (auto _ : state)
        if (!rig.fetch(kCount))
        {
            state.SkipWithError("the range did not end");
            break;
        }
    state.SetItemsProcessed(state.iterations() * kCount);
    state.SetBytesProcessed(state.iterations() * rig.objectBytes);
    state.counters["per_object"] = benchmark::Counter(
        (double)(state.iterations() * kCount), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objects_per_s"] =
        benchmark::Counter((double)(state.iterations() * kCount), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TransferFetch256Programs)->Unit(benchmark::kMillisecond)->UseRealTime();

// A few programs over a link paced at MIDI's 3125 bytes per second: link_busy near 1 means
// the plug-in asks for the next chunk as soon as the last one is in.
void BM_TransferAtMidiRate(benchmark::State& state)
{
    constexpr int kCount = 3;
    TransferRig rig(kCount, 2500);
    rig.instrument->setLinkRate(3125);
    for (auto _ : state)
        if (!rig.fetch(kCount))
        {
            state.SkipWithError("the range did not end");
            break;
        }
    state.SetBytesProcessed(state.iterations() * rig.objectBytes);
    state.counters["link_busy"] = benchmark::Counter((double)(state.iterations() * rig.wireBytes) / 3125.0,
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TransferAtMidiRate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
} // namespace
