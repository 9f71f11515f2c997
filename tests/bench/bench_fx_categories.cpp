// Sorting a full FX chain bank into effect categories, against listing the same bank in a grid
// (the reference, measured in the same run): the sort runs once, at the first category press.
#include <benchmark/benchmark.h>
#include "support/BankImages.h"
#include "browsers/FxAlgCategoryTable.h"
#include "objects/ObjFXChainClass.h"

namespace
{
// Every id filled with a chain of three boxes running reverb, delay and chorus algorithms.
const juce::MemoryBlock& fullChainBank()
{
    static juce::MemoryBlock image;
    if (image.isEmpty())
    {
        std::map<int, juce::MemoryBlock> records;
        for (int id = 1; id <= 8192; ++id)
        {
            auto c = BankImages::named("Chain " + juce::String(id), 31, 0x22);
            BankImages::put8(c, 28, 0);
            BankImages::put8(c, 29, 0);
            BankImages::put8(c, 30, 0x14);
            c.setSize(30 + ObjFXChainClass::kFirstBoxAfterMarker, true);
            BankImages::put8(c, 30 + ObjFXChainClass::kBoxCountAfterMarker, 3);
            for (int algorithm : {4 + id % 10, 150 + id % 7, 200 + id % 4})
            {
                BankImages::append16(c, algorithm);
                BankImages::append16(c, 0);
                BankImages::append16(c, 0);
                BankImages::append16(c, 8);
                for (int w = 0; w < 8; ++w)
                    BankImages::append16(c, w);
            }
            records[id] = c;
        }
        image = BankImages::image(kObjFXChain, records);
    }
    return image;
}

void BM_FxCategories_SortFullBank(benchmark::State& state)
{
    ObjFXChainClass store;
    store.bank.LoadImage(kObjFXChain, fullChainBank());
    for (auto _ : state)
        benchmark::DoNotOptimize(FxAlgCategoryTable::sortedLists(store)[0].size());
}
BENCHMARK(BM_FxCategories_SortFullBank)->Unit(benchmark::kMillisecond);

// Reference: the listing of every present chain that ALL asks for.
void BM_FxCategories_ReferenceListAll(benchmark::State& state)
{
    ObjFXChainClass store;
    store.bank.LoadImage(kObjFXChain, fullChainBank());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.bank.PopulateBanks(4, 0).size());
}
BENCHMARK(BM_FxCategories_ReferenceListAll)->Unit(benchmark::kMillisecond);
} // namespace
