// The search of a chart file for a factor, with its statistics: the charts that have the factor,
// and how many would have it by chance, counted over control groups made by dealing the file's
// dates, times and places out among its records anew.
#pragma once

#include "report/facts.h"
#include "report/program.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace report {

// One dealing: record i of a control group takes the date of record date[i], the time of
// record time[i] and the place (with its Greenwich difference) of record place[i]. The same
// count, seed and trial always give the same dealing, on every machine.
struct Deal {
    std::vector<std::size_t> date, time, place;
};
Deal dealOf(std::size_t count, std::uint64_t seed, int trial);

// The birth data of record i of a control group (the name and sex its own).
PersonFacts dealtBirth(const std::vector<PersonFacts>& births, const Deal& deal, std::size_t i);

// Computes the chart of a record's birth data.
using ChartOfBirth = std::function<PersonFacts(const PersonFacts& birth)>;
// Says how far the work has come (charts done of the whole); false stops it.
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

struct FactorCount {
    std::vector<std::size_t> found;           // the records (0-based) that have the factor
    std::vector<std::size_t> controlCounts;   // per control group
    std::optional<std::string> error;         // the factor failed on a chart (code page 437)
    bool stopped = false;
};

// The factor over the file's charts, then over `trials` control groups.
FactorCount countFactor(const Program& factor, const std::vector<PersonFacts>& charts, int trials,
                        std::uint64_t seed, const ChartOfBirth& chartOf, const Progress& progress);

struct FactorStatistics {
    std::size_t records = 0, found = 0;
    double expected = 0;  // the mean count of the control groups
    double ratio = 0;     // found / expected; NaN when nothing is expected
    // Were every chart to have the factor at the control groups' rate: the chance of a count no
    // likelier than the one found (the exact binomial test, two-sided).
    double pValue = 1;
};
FactorStatistics factorStatistics(std::size_t records, std::size_t found,
                                  const std::vector<std::size_t>& controlCounts);

}  // namespace report
