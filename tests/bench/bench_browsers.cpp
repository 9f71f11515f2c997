// The program browser's grid over a full bank: listing every program and switching category,
// each beside a plain pass over the same ids timed in the same run.
#include <benchmark/benchmark.h>
#include "support/EngineProbe.h"
#include "support/BankImages.h"
#include "objects/DataMBHolderClass.h"
#include "objects/ObjStoreBase.h"
#include "widgets/QelGrid.h"

namespace
{
// Every id of the program bank filled, the categories spread over them.
DataMBHolderClass& fullProgramBank()
{
    static DataMBHolderClass bank;
    if (EngineProbe::slotCount(bank) == 0)
    {
        std::map<int, juce::MemoryBlock> records;
        for (int id = 1; id <= DataMBHolderClass::slotsInImage; ++id)
        {
            auto record = BankImages::named("Program " + juce::String(id), 300, (juce::uint8)(id & 0x7F));
            BankImages::put8(record, 30, id % 15);
            records[id] = record;
        }
        bank.LoadImage(kObjProgram, BankImages::image(kObjProgram, records));
    }
    return bank;
}

// The floor: the same ids passed over once and kept in a list, nothing looked up.
double plainPassMs(DataMBHolderClass& bank, int rounds)
{
    const int ids = EngineProbe::slotCount(bank) + 1;
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    for (int r = 0; r < rounds; ++r)
    {
        juce::Array<int> list;
        for (int id = 0; id < ids; ++id)
            list.add(id);
        benchmark::DoNotOptimize(list.getRawDataPointer());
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
        benchmark::DoNotOptimize(grid.rowCount());
    }
    const int rounds = 50;
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    for (int r = 0; r < rounds; ++r)
        fill(grid, r);
    const double filled = (juce::Time::getMillisecondCounterHiRes() - t0) / rounds;
    const double plain = plainPassMs(bank, rounds);
    state.counters["rows"] = grid.rowCount();
    state.counters["fill_ms"] = filled;
    state.counters["plain_pass_ms"] = plain;
    state.counters["ratio_to_plain_pass"] = plain > 0.0 ? filled / plain : 0.0;
}

// Every present program of a full bank, as each showing of the panel lists them.
void BM_ProgramBrowserListsEveryProgram(benchmark::State& state)
{
    gridBench(state, [](QelGrid& grid, int) { grid.Populate(4, 0); });
}
BENCHMARK(BM_ProgramBrowserListsEveryProgram)->Unit(benchmark::kMillisecond);

// A category button pressed after another: the category's programs out of every id.
void BM_ProgramBrowserSwitchesCategory(benchmark::State& state)
{
    gridBench(state, [](QelGrid& grid, int n) { grid.Populate(2, 1 + n % 14); });
}
BENCHMARK(BM_ProgramBrowserSwitchesCategory)->Unit(benchmark::kMillisecond);
} // namespace
