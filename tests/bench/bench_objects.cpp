// Start-up loading and shutdown writing of the three bank images.
#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "support/EngineProbe.h"
#include "support/BankImages.h"
#include "core/FileMan.h"
#include "core/MidiCntrState.h"
#include "objects/Factory_R5730_Banks.h"
#include "objects/RL6Class.h"

namespace
{
// The order of the three bank types is the same in every loop below.
const int bankTypes[] = {kObjProgram, kObjSetup, kObjFXChain};

// Images with every id of every store filled: about 20 MB in all.
const juce::MemoryBlock& fullImage(int type)
{
    // The cache is shared by every benchmark in the process. A type's image is built only on its
    // first request (records of 880, 1300 or 290 bytes, ids 1 to 8192), and later calls return the
    // same block.
    static std::map<int, juce::MemoryBlock> images;
    auto& img = images[type];
    if (img.isEmpty())
    {
        const size_t recordSize = type == kObjProgram ? 880 : type == kObjSetup ? 1300 : 290;
        std::map<int, juce::MemoryBlock> records;
        for (int id = 1; id <= 8192; ++id)
            records[id] =
                BankImages::named("Record " + juce::String(id), recordSize, (juce::uint8)(id & 0x7F));
        img = BankImages::image(type, records);
    }
    return img;
}

// A data folder of its own, holding the given bank files (none for the factory banks).
struct BenchHome
{
    bench::ScopedHome home;

    // The body runs after the member home has been set up. With full set to false, nothing is
    // written and the loads fall back to whatever the factory preload finds.
    explicit BenchHome(bool full)
    {
        if (full)
            for (int type : bankTypes)
            {
                const auto file = RL6Class::dataFileFor(type);
                file.getParentDirectory().createDirectory();
                file.replaceWithData(fullImage(type).getData(), fullImage(type).getSize());
            }
    }
};

// Each iteration builds a fresh RL6Class, preloads all three types and loads setup 1 into the
// multi edit. The image sizes from the last iteration are what bytes-processed multiplies.
void loadBanks(benchmark::State& state, bool full)
{
    juce::ScopedJuceInitialiser_GUI gui;
    BenchHome home(full);
    size_t bytes = 0;
    for (auto _ : state)
    {
        RL6Class rl6;
        for (int type : bankTypes)
            rl6.Preload_Factory_Objects(type);
        rl6.setupStore().LoadFromRomToEdit(1, &rl6.multiEdit());
        bytes = 0;
        for (int type : bankTypes)
            bytes += EngineProbe::imageSize(rl6.storeFor(type)->bank);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)bytes);
    state.counters["image_bytes"] = (double)bytes;

    // A raw read of the same files, timed in turn with the loads so both see the same
    // machine: the start-up goal is at most 3 times the read.
    constexpr int rounds = 5;
    // The timed loads leave out the setup load that the iteration loop does. The raw read time
    // counts only the three data files.
    double load = 0.0, read = 0.0;
    for (int r = 0; r < rounds; ++r)
    {
        auto t0 = juce::Time::getMillisecondCounterHiRes();
        {
            RL6Class rl6;
            for (int type : bankTypes)
                rl6.Preload_Factory_Objects(type);
            benchmark::DoNotOptimize(rl6.storeFor(kObjProgram));
        }
        load += juce::Time::getMillisecondCounterHiRes() - t0;
        t0 = juce::Time::getMillisecondCounterHiRes();
        for (int type : bankTypes)
        {
            juce::MemoryBlock raw;
            RL6Class::dataFileFor(type).loadFileAsData(raw);
            benchmark::DoNotOptimize(raw.getData());
        }
        read += juce::Time::getMillisecondCounterHiRes() - t0;
    }
    // The ratio is reported only for full banks, because with shipped banks the raw read has no
    // files that this benchmark wrote.
    if (full) state.counters["ratio_to_raw_read"] = read > 0.0 ? load / read : 0.0;
}

// Banks are preloaded once, outside the loop. Each iteration saves every store's image to its data
// file, and bytes adds up the sizes that the lambda returns.
void writeBanks(benchmark::State& state, bool full)
{
    juce::ScopedJuceInitialiser_GUI gui;
    BenchHome home(full);
    RL6Class rl6;
    for (int type : bankTypes)
        rl6.Preload_Factory_Objects(type);
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = 0;
        for (int type : bankTypes)
            bytes += rl6.storeFor(type)->bank.withImage(
                [type](const juce::MemoryBlock& image)
                {
                    MidiCntrState::SaveFiles(RL6Class::dataFileFor(type), image);
                    return image.getSize();
                });
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)bytes);
    state.counters["image_bytes"] = (double)bytes;
}

// Four pairings of load or write with shipped or full banks, each delegating to the shared helper.
void BM_LoadShippedBanks(benchmark::State& state)
{
    loadBanks(state, false);
}
void BM_LoadFullBanks(benchmark::State& state)
{
    loadBanks(state, true);
}
void BM_WriteShippedBanks(benchmark::State& state)
{
    writeBanks(state, false);
}
void BM_WriteFullBanks(benchmark::State& state)
{
    writeBanks(state, true);
}
} // namespace

BENCHMARK(BM_LoadShippedBanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFullBanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteShippedBanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFullBanks)->Unit(benchmark::kMillisecond);
