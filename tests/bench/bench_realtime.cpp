// The audio thread's cost and conduct, paced as a host paces it, against a bare
// pass-through processor handling the same events in the same run.
#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "support/CountingNew.h"
#include "support/ScriptedPlayHead.h"
#include "support/VirtualMidi.h"
#include "support/EngineProbe.h"
#include "core/PluginProcessor.h"
#include "bench/bare/BareProcessor.h"
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <algorithm>
#include <numeric>
#include <vector>
#include <thread>
#include "automation/ParamSendSchedule.h"
#include "core/MIDI_PORTS_Control.h"

// --- what the measured thread does besides its own work: allocations and waits ---
namespace
{
thread_local bool watched = false;
std::atomic<long> waits{0};

template <typename Fn> Fn real(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
} // namespace

// A lock the watched thread finds taken, a condition it sleeps on, a spin that yields:
// each is one wait.
extern "C" int pthread_mutex_lock(pthread_mutex_t* m) noexcept
{
    static const auto lockFn = real<int (*)(pthread_mutex_t*)>("pthread_mutex_lock");
    static const auto tryFn = real<int (*)(pthread_mutex_t*)>("pthread_mutex_trylock");
    if (watched)
    {
        if (tryFn(m) == 0) return 0;
        waits.fetch_add(1, std::memory_order_relaxed);
    }
    return lockFn(m);
}
extern "C" int pthread_cond_wait(pthread_cond_t* c, pthread_mutex_t* m)
{
    static const auto fn = real<int (*)(pthread_cond_t*, pthread_mutex_t*)>("pthread_cond_wait");
    if (watched) waits.fetch_add(1, std::memory_order_relaxed);
    return fn(c, m);
}
extern "C" int pthread_cond_timedwait(pthread_cond_t* c, pthread_mutex_t* m, const struct timespec* t)
{
    static const auto fn =
        real<int (*)(pthread_cond_t*, pthread_mutex_t*, const struct timespec*)>("pthread_cond_timedwait");
    if (watched) waits.fetch_add(1, std::memory_order_relaxed);
    return fn(c, m, t);
}
extern "C" int sched_yield() noexcept
{
    static const auto fn = real<int (*)()>("sched_yield");
    if (watched) waits.fetch_add(1, std::memory_order_relaxed);
    return fn();
}

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512, kEvents = 64;
constexpr double kBudgetMs = 1000.0 * kBlock / kRate; // 10.67 ms
const juce::String kBenchOut = "Bench Out", kBenchIn = "Bench In";

// The block's events: notes, controllers 1 and 7, pitch bend, pressure.
void fillBlock(juce::MidiBuffer& b, int round)
{
    b.clear();
    for (int i = 0; i < kEvents; ++i)
    {
        const int s = i * kBlock / kEvents;
        switch (i % 6)
        {
        case 0:
            b.addEvent(juce::MidiMessage(0x90, 48 + (round + i) % 24, 100), s);
            break;
        case 1:
            b.addEvent(juce::MidiMessage(0x80, 48 + (round + i) % 24, 0), s);
            break;
        case 2:
            b.addEvent(juce::MidiMessage(0xB0, 1, (round + i) & 127), s);
            break;
        case 3:
            b.addEvent(juce::MidiMessage(0xB0, 7, (round + i) & 127), s);
            break;
        case 4:
            b.addEvent(juce::MidiMessage(0xE0, i & 127, 64), s);
            break;
        default:
            b.addEvent(juce::MidiMessage(0xD0, i & 127), s);
            break;
        }
    }
}

// The plug-in with its output open, clock and thru on, transport running.
struct BlockRig
{
    ScopedVirtualMidi midi;
    std::unique_ptr<TrelonAudioProcessor> p;
    ScriptedPlayHead head;
    BlockRig()
    {
        midi.devices.addOutput(kBenchOut);
        midi.devices.addInput(kBenchIn);
        p = std::make_unique<TrelonAudioProcessor>();
        auto& e = p->engine();
        e.openPortByName(false, kBenchOut);
        e.openPortByName(true, kBenchIn);
        e.options().clockOn = true;
        e.options().thruHostToInstrument = true;
        e.options().thruInstrumentToHost = true;
        e.setLatencyPreset(402);
        head.info.setIsPlaying(true);
        head.info.setBpm(120.0);
        p->setPlayHead(&head);
        p->setRateAndBufferSizeDetails(kRate, kBlock);
        p->prepareToPlay(kRate, kBlock);
    }
    ~BlockRig() { p.reset(); }
};

double msNow()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// The calling thread's own CPU time: what the block costs, without the time the thread it
// wakes (or anyone else on this shared machine) holds the core.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1.0e6;
}

// What reading the clock twice costs, taken off every measurement.
double clockCostMs()
{
    double sum = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const double t0 = cpuMs();
        sum += cpuMs() - t0;
    }
    return sum / 1000.0;
}

// Sleeps to the next block's start, as a host's audio callback would.
void waitUntil(double at)
{
    for (double left = at - msNow(); left > 0.0; left = at - msNow())
        std::this_thread::sleep_for(std::chrono::microseconds((long long)(left * 1000.0)));
}

// Paced blocks: each processor gets its own block every period, in turn.
void BM_AudioBlockPacedAgainstBare(benchmark::State& state)
{
    const bench::ScopedHome home;
    BlockRig rig;
    BareProcessor bare;
    bare.setRateAndBufferSizeDetails(kRate, kBlock);
    bare.prepareToPlay(kRate, kBlock);
    const int blocks = (int)state.range(0);
    juce::AudioBuffer<float> audio(2, kBlock);
    juce::MidiBuffer block;
    block.ensureSize(8192);
    juce::AudioProcessor* const processors[] = {rig.p.get(), &bare};
    std::vector<double> plugMs, bareMs;
    plugMs.reserve((size_t)blocks);
    bareMs.reserve((size_t)blocks);
    const double clockCost = clockCostMs();
    for (auto _ : state)
    {
        double next = msNow();
        double ppq = 0;
        for (int k = 0; k < blocks; ++k)
        {
            const bool plug = k % 2 == 0;
            next += kBudgetMs / 2;
            waitUntil(next);
            fillBlock(block, k);
            rig.head.info.setPpqPosition(ppq);
            const double t0 = cpuMs();
            // Both through the base class, as a host calls them.
            processors[plug ? 0 : 1]->processBlock(audio, block);
            const double took = juce::jmax(0.0, cpuMs() - t0 - clockCost);
            if (k >= 20) (plug ? plugMs : bareMs).push_back(took);
            if (plug) ppq += kBlock * 2.0 / kRate;
        }
    }
    // The mean is what the blocks cost in all; the median is the usual block, without the
    // ones another process on this machine slowed down (cold caches, a page fault).
    const auto mean = [](const std::vector<double>& v)
    { return v.empty() ? 0.0 : 1000.0 * std::accumulate(v.begin(), v.end(), 0.0) / (double)v.size(); };
    const auto median = [](std::vector<double> v)
    {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + (std::ptrdiff_t)(v.size() / 2), v.end());
        return 1000.0 * v[v.size() / 2];
    };
    const double plugUs = mean(plugMs), bareUs = mean(bareMs);
    const double plugMedianUs = median(plugMs), bareMedianUs = median(bareMs);
    state.counters["plugin_us"] = plugUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio_to_bare"] = bareUs > 0 ? plugUs / bareUs : 0.0;
    state.counters["plugin_median_us"] = plugMedianUs;
    state.counters["bare_median_us"] = bareMedianUs;
    state.counters["median_ratio_to_bare"] = bareMedianUs > 0 ? plugMedianUs / bareMedianUs : 0.0;
    state.counters["budget_pct"] = 100.0 * plugUs / (1000.0 * kBudgetMs);
    state.counters["ring_drops"] = (double)EngineProbe::droppedTimedEvents(*rig.p->engine().ports());
}
BENCHMARK(BM_AudioBlockPacedAgainstBare)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same paced block while a second thread sets host parameters and a third delivers the
// instrument's MIDI: the audio thread allocates nothing, waits for nothing, and its worst
// block stays far inside the budget.
void BM_AudioBlockWithHostAndInstrumentThreads(benchmark::State& state)
{
    const bench::ScopedHome home;
    BlockRig rig;
    rig.p->engine().options().programChangeByAutomation = true;
    const int blocks = (int)state.range(0);
    juce::AudioBuffer<float> audio(2, kBlock);
    juce::MidiBuffer block;
    block.ensureSize(8192);
    std::atomic<bool> stop{false};
    double worstMs = 0, worstWallMs = 0, sumMs = 0;
    long blockAllocations = 0, blockWaits = 0;

    for (auto _ : state)
    {
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
        std::thread host(
            [&]
            {
                juce::Random r(7);
                const int count = rig.p->getNumParameters();
                while (!stop.load())
                {
                    for (int i = 0; i < 16; ++i)
                        rig.p->setParameter(r.nextInt(count), r.nextFloat());
                    std::this_thread::sleep_for(std::chrono::microseconds(300));
                }
            });
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
        std::thread instrument(
            [&]
            {
                int i = 0;
                while (!stop.load())
                {
                    for (int k = 0; k < 8; ++k, ++i)
                    {
                        rig.midi.devices.deliver(kBenchIn,
                                                 juce::MidiMessage(0xB0 | (i % 16), 33 + i % 60, i & 127));
                        rig.midi.devices.deliver(kBenchIn,
                                                 juce::MidiMessage(0x90 | (i % 16), 60, 1 + i % 100));
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                }
            });

        std::thread audioThread(
            [&]
            {
                double next = msNow(), ppq = 0;
                for (int k = 0; k < blocks; ++k)
                {
                    next += kBudgetMs;
                    waitUntil(next);
                    fillBlock(block, k);
                    rig.head.info.setPpqPosition(ppq);
                    ppq += kBlock * 2.0 / kRate;
                    const long a0 = CountingNew::count, w0 = waits.load();
                    const double t0 = msNow(), c0 = cpuMs();
                    watched = CountingNew::counting = k > 0;
                    rig.p->processBlock(audio, block);
                    watched = CountingNew::counting = false;
                    const double took = cpuMs() - c0, wall = msNow() - t0;
                    if (k > 0)
                    {
                        worstMs = juce::jmax(worstMs, took);
                        worstWallMs = juce::jmax(worstWallMs, wall);
                        sumMs += took;
                        blockAllocations += CountingNew::count - a0;
                        blockWaits += waits.load() - w0;
                    }
                }
            });
        audioThread.join();
        stop = true;
        host.join();
        instrument.join();
    }
    state.counters["allocations"] = (double)blockAllocations;
    state.counters["waits"] = (double)blockWaits;
    state.counters["worst_block_ms"] = worstMs;
    state.counters["worst_wall_ms"] = worstWallMs;
    state.counters["mean_block_us"] = 1000.0 * sumMs / juce::jmax(1, blocks - 1);
    state.counters["ring_drops"] = (double)EngineProbe::droppedTimedEvents(*rig.p->engine().ports());
    state.counters["param_drops"] = (double)EngineProbe::droppedParamSends(rig.p->engine());
    if (blockAllocations != 0 || blockWaits != 0) state.SkipWithError("the audio thread allocated or waited");
}
BENCHMARK(BM_AudioBlockWithHostAndInstrumentThreads)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace
