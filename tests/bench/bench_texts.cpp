#include "support/EngineProbe.h"
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "objects/RL6Class.h"
#include "widgets/VlmCont.h"
#include <vector>

namespace
{
struct Row
{
    int displayId, minValue, maxValue, value;
};

// The rows of the automation table as a value text sees them: 16 mixer rows per channel,
// 128 controller rows per channel, then the 10 global rows.
std::vector<Row> automationRows()
{
    const Row mixer[16] = {{2200, 0, 8192, 0}, {778, 0, 1, 0},    {778, 0, 1, 0},     {2200, 0, 8192, 0},
                           {782, 0, 100, 0},   {778, 0, 1, 0},    {2200, 0, 8192, 0}, {118, 0, 120, 0},
                           {778, 0, 1, 0},     {107, -64, 64, 0}, {108, -96, 24, 0},  {2100, 1, 8191, 0},
                           {778, 0, 1, 0},     {778, 0, 1, 0},    {744, 0, 31, 0},    {2102, 0, 127, 0}};
    const Row global[10] = {{2800, 1, 127, 1}, {400, 1, 2, 1},     {2200, 1, 2048, 1}, {778, 0, 1, 0},
                            {0, 0, 255, 0},    {2200, 1, 2048, 1}, {778, 0, 1, 0},     {0, 0, 255, 0},
                            {744, 0, 31, 1},   {2800, 0, 127, 1}};
    std::vector<Row> rows;
    for (int c = 0; c < 16; ++c)
        for (const auto& r : mixer)
            rows.push_back(r);
    for (int c = 0; c < 16; ++c)
        for (int n = 0; n < 128; ++n)
            rows.push_back({0, 0, 127, 0});
    for (const auto& r : global)
        rows.push_back(r);

    // Spread the values over each row's range, so every kind of text is made.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        auto& r = rows[i];
        r.value = r.minValue + (int)((i * 37) % (size_t)(r.maxValue - r.minValue + 1));
    }
    return rows;
}

void connectNames(RL6Class& model)
{
    EngineProbe::setObjectNameLookup(model, [](int, int id)
                                     { return juce::String("Stored Object ") + juce::String(id % 1000); });
}

// What a host's parameter list or an editor repaint asks for: the text of every row once.
void BM_TextOfEveryAutomationRow(benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    RL6Class model;
    connectNames(model);
    const auto rows = automationRows();
    for (auto _ : state)
    {
        for (size_t i = 0; i < rows.size(); ++i)
        {
            int v = rows[i].value;
            if (rows[i].displayId == AutoParamTable::kProgramNumberDisplay && i > 0)
                v += 128 * rows[(size_t)((int)i + AutoParamTable::kNumberToBank)]
                               .value; // the host shows bank and program as one number
            auto text = model.GetParDes(rows[i].displayId, v);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)rows.size());
}
BENCHMARK(BM_TextOfEveryAutomationRow);

// The widest value menu: an FX chain row, 8193 values.
void BM_FxChainValueMenu(benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    RL6Class model;
    connectNames(model);
    for (auto _ : state)
    {
        auto popup = VlmCont::popupOf(model.ParameterMenus(2200, 0, 8192));
        benchmark::DoNotOptimize(popup);
    }
}
BENCHMARK(BM_FxChainValueMenu)->Unit(benchmark::kMillisecond);
} // namespace
