// The main of a benchmark program that sets benchmarks side by side: the console's table, then
// the ratios of the times of the pairs it names.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace bench {

// One line after the table: "label: time of `over` / time of `under`", when both ran.
struct Ratio {
    const char* label;
    const char* over;
    const char* under;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const Ratio& ratio) const {
        const auto over = seconds_.find(ratio.over), under = seconds_.find(ratio.under);
        if (over != seconds_.end() && under != seconds_.end() && under->second > 0)
            std::printf("%s: %.2f\n", ratio.label, over->second / under->second);
    }

private:
    std::map<std::string, double> seconds_;
};

inline int runWithRatios(int argc, char** argv, std::initializer_list<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Ratio& ratio : ratios) reporter.printRatio(ratio);
    return 0;
}

}  // namespace bench
