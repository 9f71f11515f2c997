// Loading and saving an arrangement library of 10,000 items, each with its ratio to a raw
// read or write of the same bytes timed in the same run.
#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include "library/QelFile.h"
#include "library/QelFileLib.h"
#include "core/PluginProcessor.h"
#include "core/StateChunk.h"

namespace
{
// Used both to build the library and to count the items processed.
constexpr int kItems = 10000;

// Makes one zeroed preset chunk of the processor's chunk size with the preset marker at its start.
// Every item wraps the same chunk and differs only in its name, from "Arrangement 0" up to
// "Arrangement 9999".
juce::MemoryBlock libraryImage()
{
    std::vector<juce::MemoryBlock> items;
    juce::MemoryBlock chunk(TrelonAudioProcessor::kPresetChunkSize, true);
    chunk.copyFrom(StateChunk::kPresetMarker, 0, (size_t)StateChunk::kPresetMarkerSize);
    for (int i = 0; i < kItems; ++i)
        items.push_back(LibObj::make("Arrangement " + juce::String(i), chunk).data());
    return QelFileLib::build(items);
}

// Makes sure the data folder exists and returns a path inside it. The file itself is not created
// here.
juce::File benchFile(const char* name)
{
    bench::dataFolder().createDirectory();
    return bench::dataFolder().getChildFile(name);
}

// Returns the mean wall-clock milliseconds per call over the given number of rounds.
template <typename F> double msPerRound(int rounds, F&& f)
{
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    for (int r = 0; r < rounds; ++r)
        f();
    return (juce::Time::getMillisecondCounterHiRes() - t0) / rounds;
}

// Moving to the start and truncating makes sure a file left from an earlier round cannot keep
// stale tail bytes beyond the new image.
void rawWrite(const juce::File& file, const juce::MemoryBlock& image)
{
    juce::FileOutputStream out(file, 8192);
    out.setPosition(0);
    out.truncate();
    out.write(image.getData(), image.getSize());
}

// The file is written once, and then the same list reloads it on every iteration. After the timed
// loop, 20 raw reads and 20 full loads are timed one after the other. For example, 2 ms raw and 10
// ms full give a ratio of 5. The ratio is 0 if the raw time measured as zero.
void BM_LibraryLoad10000Items(benchmark::State& state)
{
    const auto image = libraryImage();
    const auto file = benchFile("bench-load.r5730arrlib");
    file.replaceWithData(image.getData(), image.getSize());
    QelFile list(file);
    for (auto _ : state)
    {
        list.Load_Lib_File(file);
        benchmark::DoNotOptimize(list.numItems());
    }
    const int rounds = 20;
    const double raw = msPerRound(rounds,
                                  [&]
                                  {
                                      juce::MemoryBlock data;
                                      file.loadFileAsData(data);
                                      benchmark::DoNotOptimize(data.getData());
                                  });
    const double full = msPerRound(rounds, [&] { list.Load_Lib_File(file); });
    state.counters["ratio_to_raw_read"] = raw > 0.0 ? full / raw : 0.0;
    state.SetItemsProcessed(state.iterations() * kItems);
    file.deleteFile();
}
BENCHMARK(BM_LibraryLoad10000Items)->Unit(benchmark::kMillisecond);

// The list is filled from the image in memory, with no file read. The raw write goes to a separate
// file, so the two timings never write over each other's file.
void BM_LibrarySave10000Items(benchmark::State& state)
{
    const auto image = libraryImage();
    const auto file = benchFile("bench-save.r5730arrlib");
    const auto rawFile = benchFile("bench-raw.bin");
    QelFile list(file);
    list.DistributeData(image);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Save_sFile(file));
    const int rounds = 20;
    const double raw = msPerRound(rounds, [&] { rawWrite(rawFile, image); });
    const double full = msPerRound(rounds, [&] { list.Save_sFile(file); });
    state.counters["ratio_to_raw_write"] = raw > 0.0 ? full / raw : 0.0;
    state.SetItemsProcessed(state.iterations() * kItems);
    file.deleteFile();
    rawFile.deleteFile();
}
BENCHMARK(BM_LibrarySave10000Items)->Unit(benchmark::kMillisecond);
} // namespace
