// The search of a chart file by a factor as Ctrl-L makes it: 10 000 charts computed as the program
// computes them, the factor over them and over ten control groups, each chart of a group computed
// anew. Ctrl-L is to answer in seconds on such a file.
#include "chart/chart_computation.h"
#include "report/factor_search.h"
#include "shell/report_parts.h"
#include "testsupport/random_birth.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

std::vector<chartdata::BirthRecord> births(int count) {
    std::mt19937 random(10000);
    std::vector<chartdata::BirthRecord> file;
    for (int n = 0; n < count; ++n) file.push_back(testsupport::randomBirth(random, n));
    return file;
}

chartdata::BirthRecord recordOf(const report::PersonFacts& facts) {
    chartdata::BirthRecord birth;
    birth.year = static_cast<std::int16_t>(facts.year);
    birth.month = static_cast<std::int16_t>(facts.month);
    birth.day = static_cast<std::int16_t>(facts.day);
    birth.hour = static_cast<std::int16_t>(facts.hour);
    birth.minute = static_cast<std::int16_t>(facts.minute);
    birth.latitude = facts.latitude;
    birth.longitude = facts.longitude;
    birth.greenwichDifference = facts.greenwichDifference;
    return birth;
}

void FactorSearchOf10000Charts(benchmark::State& state) {
    const auto program = std::get<report::Program>(report::parseProgram("mars house 12 = mars house 9 = or"));
    for (auto _ : state) {
        std::vector<report::PersonFacts> charts;
        for (const chartdata::BirthRecord& birth : births(10000)) charts.push_back(shell::reportFactsOf(birth));
        const report::FactorCount count = report::countFactor(
            program, charts, 10, 1,
            [](const report::PersonFacts& birth) { return shell::reportFactsOf(recordOf(birth)); }, {});
        benchmark::DoNotOptimize(count.found.size());
    }
}
BENCHMARK(FactorSearchOf10000Charts)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
