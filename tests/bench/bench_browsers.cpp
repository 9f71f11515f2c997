// The program browser's grid over the largest bank: listing every id and switching category,
// each beside a plain pass over the same ids (one record lookup per id) timed in the same run.
#include <benchmark/benchmark.h>
#include "support/BankImages.h"
#include "objects/DataMBHolderClass.h"
#include "objects/ObjStoreBase.h"
#include "widgets/QelGrid.h"

namespace
{
// Every id of the program bank filled, the categories spread over them.
DataMBHolderClass& fullProgramBank()
{
    static DataMBHolderClass bank = []
    {
        std::map<int, juce::MemoryBlock> records;
        for (int id = 1; id <= DataMBHolderClass::slotsInImage; ++id)
        {
            auto record = BankImages::named("Program " + juce::String(id), 300, (juce::uint8)(id & 0x7F));
            BankImages::put8(record, 30, id % 15);
            records[id] = record;
        }
        DataMBHolderClass b;
        b.LoadImage(kObjProgram, BankImages::image(kObjProgram, records));
        return b;
    }();
    return bank;
}

// The floor: one lookup per id of the bank, nothing kept.
double plainPassMs(DataMBHolderClass& bank, int rounds)
{
    const int ids = bank.getSlotCount() + 1;
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    for (int r = 0; r < rounds; ++r)
    {
        int sum = 0;
        for (int id = 0; id < ids; ++id)
            sum += bank.recordLength(id);
        benchmark::DoNotOptimize(sum);
    }
    return (juce::Time::getMillisecondCounterHiRes() - t0) / rounds;
}

template <typename Fill> void gridBench(benchmark::State& state, Fill&& fill)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto& bank = fullProgramBank();
    QelGrid grid(bank);
    grid.applyStandardLook(510, 0, 11);
    int n = 0;
    for (auto _ : state)
    {
        fill(grid, n++);
        benchmark::DoNotOptimize(grid.rowCount);
    }
    const int rounds = 20;
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    for (int r = 0; r < rounds; ++r)
        fill(grid, r);
    const double filled = (juce::Time::getMillisecondCounterHiRes() - t0) / rounds;
    const double plain = plainPassMs(bank, rounds);
    state.counters["rows"] = grid.rowCount;
    state.counters["ratio_to_plain_pass"] = plain > 0.0 ? filled / plain : 0.0;
}

// Every id, present or not: the 8193 rows of the largest bank.
void BM_ProgramBrowserListsEveryId(benchmark::State& state)
{
    gridBench(state, [](QelGrid& grid, int) { grid.Populate(0, 0); });
}
BENCHMARK(BM_ProgramBrowserListsEveryId)->Unit(benchmark::kMillisecond);

// A category button pressed after another: the category's programs out of every id.
void BM_ProgramBrowserSwitchesCategory(benchmark::State& state)
{
    gridBench(state, [](QelGrid& grid, int n) { grid.Populate(2, 1 + n % 14); });
}
BENCHMARK(BM_ProgramBrowserSwitchesCategory)->Unit(benchmark::kMillisecond);
} // namespace
