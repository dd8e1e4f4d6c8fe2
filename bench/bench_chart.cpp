// The cost of computing one chart record from a birth record, in both accuracy modes and in every
// house system (the argument is the system's number), and what each chart option adds to a
// precise Placidus chart.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "astro/houses.h"
#include "chart/chart_computation.h"
#include "chart/house_systems.h"

namespace {

// Births spread over 1900-2100 in golden-ratio steps, at places from the tropics to the north.
constexpr std::size_t birthCount = 256;
const std::array<chartdata::BirthRecord, birthCount> births = [] {
    std::array<chartdata::BirthRecord, birthCount> records{};
    for (std::size_t i = 0; i < birthCount; ++i) {
        const double golden = static_cast<double>(i) * 0.6180339887;
        const double f = golden - std::floor(golden);
        chartdata::BirthRecord& birth = records[i];
        birth.year = static_cast<std::int16_t>(1900 + 199 * f);
        birth.month = static_cast<std::int16_t>(1 + i % 12);
        birth.day = static_cast<std::int16_t>(1 + i % 28);
        birth.hour = static_cast<std::int16_t>(i * 7 % 24);
        birth.minute = static_cast<std::int16_t>(i * 13 % 60);
        birth.greenwichDifference = -1.0 * static_cast<double>(i % 5);
        birth.latitude = -30 + 85 * f;
        birth.longitude = -120 + 240 * (1 - f);
    }
    return records;
}();

void computeCharts(benchmark::State& state, const chart::ChartOptions& options) {
    chart::ChartRecord chart;
    std::size_t i = 0;
    for (auto _ : state) {
        chart::computeChart(births[i++ % birthCount], options, chart);
        benchmark::DoNotOptimize(chart);
    }
}

void computeChartsInSystem(benchmark::State& state, bool fast) {
    chart::ChartOptions options;
    options.simplified = fast;
    astro::houseSystemOfNumber(static_cast<int>(state.range(0)), options.houseSystem);
    state.SetLabel(std::string(chart::houseSystemName(options.houseSystem)));
    computeCharts(state, options);
}

void BM_ComputeChartPrecise(benchmark::State& state) { computeChartsInSystem(state, false); }
BENCHMARK(BM_ComputeChartPrecise)->DenseRange(0, astro::houseSystemCount - 1);

void BM_ComputeChartFast(benchmark::State& state) { computeChartsInSystem(state, true); }
BENCHMARK(BM_ComputeChartFast)->DenseRange(0, astro::houseSystemCount - 1);

// The options by argument, each on its own, then every option on as the last argument.
struct ChartOption {
    const char* label;
    bool trueNode;
    chart::ExtraPointSet extraPoints;
    astro::Zodiac zodiac;
};
constexpr chart::ExtraPointSet everyExtraPoint = (1 << chart::extraPointCount) - 1;
constexpr ChartOption chartOptionCases[] = {
    {"none", false, 0, {}},
    {"true node", true, 0, {}},
    {"Lilith", false, 1 << chart::lilith, {}},
    {"Chiron", false, 1 << chart::chiron, {}},
    {"Ceres", false, 1 << chart::ceres, {}},
    {"Pallas", false, 1 << chart::pallas, {}},
    {"Juno", false, 1 << chart::juno, {}},
    {"Vesta", false, 1 << chart::vesta, {}},
    {"sidereal", false, 0, {astro::Zodiac::Kind::lahiri}},
    {"every option", true, everyExtraPoint, {astro::Zodiac::Kind::lahiri}},
};
void BM_ComputeChartOptions(benchmark::State& state) {
    const ChartOption& option = chartOptionCases[state.range(0)];
    chart::ChartOptions options;
    options.trueNode = option.trueNode;
    options.extraPoints = option.extraPoints;
    options.zodiac = option.zodiac;
    state.SetLabel(option.label);
    computeCharts(state, options);
}
BENCHMARK(BM_ComputeChartOptions)->DenseRange(0, std::size(chartOptionCases) - 1);

}  // namespace

BENCHMARK_MAIN();
