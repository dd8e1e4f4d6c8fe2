/*
 * Runs whole searches through runSearch and checks the steps it reports against the table it
 * fills, then checks the single step value, the table when it is full and the two sorts. Several
 * tests share a helper that gathers the table and the reported steps of one run, so that stored
 * records can be set against the steps they came from. Table places count from 1 and steps from 0,
 * so where records follow the steps one for one, record n belongs to step n - 1. Moments are day
 * numbers, and the table holds value and phase as floats.
 */
#include "harmonics/search.h"

#include "astro/body_position.h"
#include "astro/time.h"
#include "chart/aspects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace harmonics {
namespace {

struct SearchRun {
    ResultTable table;
    std::vector<SearchStep> steps;
};
// The start year keeps its default, which the first test shows to be 1900. The empty third
// argument asks for no stop, so the search runs to its end before the gathered steps are returned.
SearchRun search(double years, int harmonic, double interval, bool moon = true) {
    SearchRun run;
    SearchParameters parameters;
    parameters.years = years;
    parameters.harmonic = harmonic;
    parameters.interval = interval;
    parameters.moon = moon;
    runSearch(parameters, run.table, {},
              [&run](const SearchStep& step) { run.steps.push_back(step); });
    return run;
}

TEST(Search, OneYearAtFiveDaysEvaluatesSeventyFourMoments) {
    const SearchRun run = search(1, 6, 5);
    // 365 days hold 73 intervals of five days, and the start itself makes 74 moments, the last
    // exactly at the end of the year.
    ASSERT_EQ(run.steps.size(), 74u);
    EXPECT_EQ(run.steps.front().moment, startMoment(1900));
    EXPECT_EQ(run.steps.back().moment, startMoment(1900) + 365);
}

// A search asked for a year starts as that year does: day number 0 is the last day of 1900.
TEST(Search, StartsOnTheFirstOfJanuaryOfItsYear) {
    EXPECT_EQ(startMoment(1901), 1);
    // 1900 had 365 days and its last is day 0, so its first is day -364.
    EXPECT_EQ(startMoment(1900), -364);
    EXPECT_EQ(startMoment(2027), 46022);  // Julian Day 2461406.5
    // A fraction of a year is counted in years of 365.24 days: half of one adds 182.62.
    EXPECT_NEAR(startMoment(2027.5), 46022 + 182.62, 1e-9);
    SearchParameters parameters;
    parameters.startYear = 2027;
    parameters.years = 1;
    parameters.interval = 1;
    std::vector<double> moments;
    ResultTable table;
    // The last function stands in for the real positions and must fill all ten longitudes. Only
    // the moments are checked here, so the bodies can stay fixed, 36 degrees apart.
    runSearch(parameters, table, {},
              [&moments](const SearchStep& step) { moments.push_back(step.moment); },
              [](double, std::string_view, bool, double* longitudes) {
                  for (int i = 0; i < 10; ++i) longitudes[i] = 36.0 * i;
              });
    // Every day of 2027 and the midnight that closes it.
    ASSERT_EQ(moments.size(), 366u);
    int year, month, day, hour, minute, second;
    astro::dateFromDayNumber(moments.front(), year, month, day, hour, minute, second);
    EXPECT_EQ((std::array{year, month, day, hour, minute}), (std::array{2027, 1, 1, 0, 0}));
    astro::dateFromDayNumber(moments[364], year, month, day, hour, minute, second);
    EXPECT_EQ((std::array{year, month, day}), (std::array{2027, 12, 31}));
}

TEST(Search, HarmonicOneStoresTheFirstMomentOnly) {
    const SearchRun run = search(1, 1, 5);
    // With every value 0 no later step rises above the one before it, which leaves only the first
    // moment to be stored as a peak.
    for (const SearchStep& step : run.steps) EXPECT_EQ(step.value.value, 0);
    ASSERT_EQ(run.table.count, 1);
    EXPECT_EQ(run.table[1].moment, run.steps.front().moment);
}

TEST(Search, TenDaysOrMoreStoreEveryStepButTheLast) {
    const SearchRun run = search(1, 6, 10);
    // From ten days on, steps are stored without a test for peaks, so the count depends on the
    // number of steps alone.
    ASSERT_EQ(run.table.count, static_cast<int>(run.steps.size()) - 1);
    for (int n = 1; n <= run.table.count; ++n) {
        EXPECT_EQ(run.table[n].moment, run.steps[n - 1].moment);
        EXPECT_EQ(run.table[n].value, static_cast<float>(run.steps[n - 1].value.value));
        EXPECT_EQ(run.table[n].phase, static_cast<float>(run.steps[n - 1].value.phase));
    }
}

TEST(Search, ShorterIntervalsStoreThePeaks) {
    const SearchRun run = search(2, 5, 9.5, false);
    // The peaks are worked out again from the reported steps. For the values 0.1, 0.4, 0.4, 0.2
    // only the second is one: it rises above 0.1 and is not exceeded next, while the third does
    // not rise. The last step has no follower and is not considered.
    std::vector<double> peaks;
    for (std::size_t k = 0; k + 1 < run.steps.size(); ++k) {
        const double v = run.steps[k].value.value;
        // The first moment rises from nothing; a plateau counts once, at its first moment.
        if ((k == 0 || v > run.steps[k - 1].value.value) && run.steps[k + 1].value.value <= v)
            peaks.push_back(run.steps[k].moment);
    }
    // Without a few real peaks the comparison below would prove little.
    ASSERT_GT(peaks.size(), 2u);
    ASSERT_EQ(run.table.count, static_cast<int>(peaks.size()));
    for (int n = 1; n <= run.table.count; ++n) EXPECT_EQ(run.table[n].moment, peaks[n - 1]);
}

TEST(Search, ValueIsTheHarmonicAboveTheRootOfTheOthers) {
    const astro::BodyPositions positions = astro::precisePositions(12345.6);
    std::vector<double> longitudes;
    for (const char letter : bodiesWithMoon)
        longitudes.push_back(positions[chart::bodyIndex(letter)].longitude);
    const std::vector<double> weights(longitudes.size(), 1);
    // The strengths of harmonics 1, 2, 4 and 5 are multiplied, four factors, yet the fifth root is
    // taken. The result is held at 0 when harmonic 3 is weaker than that root.
    double product = 1;
    for (int n = 1; n <= 5; ++n)
        if (n != 3) product *= chart::harmonicStrength(longitudes, weights, n).strength;
    const double expected = std::max(
        0.0, chart::harmonicStrength(longitudes, weights, 3).strength - std::pow(product, 1.0 / 5));
    const StepValue step = stepValue(longitudes.data(), static_cast<int>(longitudes.size()), 3);
    EXPECT_NEAR(step.value, expected, 1e-12);
    // The phase is that of the first harmonic, not of the one searched.
    EXPECT_NEAR(step.phase, chart::harmonicStrength(longitudes, weights, 1).phase, 1e-12);
}

TEST(Search, StoppingKeepsTheRecordsFound) {
    SearchParameters parameters;
    parameters.interval = 10;
    ResultTable table;
    int asked = 0;
    // The question is answered yes five times and no the sixth, so five steps are evaluated. At
    // ten days each but the last is stored, which leaves four.
    runSearch(parameters, table, [&asked] { return ++asked <= 5; }, {});
    EXPECT_EQ(table.count, 4);
}

TEST(Search, EveryWorkerCountFindsTheSameStepsAndStops) {
    SearchParameters parameters;
    parameters.years = 30;
    parameters.interval = 1;
    // Each run has its own counter, so the stop falls after the same number of steps whatever the
    // number of workers.
    const auto run = [&](int workers, int stopAfter) {
        SearchRun result;
        int asked = 0;
        runSearch(parameters, result.table, [&] { return ++asked <= stopAfter; },
                  [&](const SearchStep& step) { result.steps.push_back(step); }, precisePositionsOf,
                  workers);
        return result;
    };
    // Thirty years from 1900 are 10957 days, so 10958 moments: the first limit lets the search
    // finish, the others stop it midway. Steps worked out ahead by other workers must not be
    // reported past the stop, and values must agree exactly, not nearly.
    for (const int stopAfter : {10958, 1000, 300}) {
        const SearchRun alone = run(1, stopAfter);
        ASSERT_EQ(alone.steps.size(), std::min<std::size_t>(stopAfter, 10958));
        for (const int workers : {2, 5, 16}) {
            const SearchRun shared = run(workers, stopAfter);
            ASSERT_EQ(shared.steps.size(), alone.steps.size()) << workers;
            for (std::size_t k = 0; k < alone.steps.size(); ++k) {
                EXPECT_EQ(shared.steps[k].moment, alone.steps[k].moment);
                EXPECT_EQ(shared.steps[k].value.value, alone.steps[k].value.value);
            }
            EXPECT_EQ(shared.table.count, alone.table.count);
            EXPECT_TRUE(std::equal(alone.table.records.begin(), alone.table.records.end(),
                                   shared.table.records.begin()));
        }
    }
}

// Adding 0 or a negative interval would never reach the end of the search, so it must finish after
// its first step.
TEST(Search, IntervalThatDoesNotMoveEvaluatesTheStartOnly) {
    EXPECT_EQ(search(1, 6, 0).steps.size(), 1u);
    EXPECT_EQ(search(1, 6, -5).steps.size(), 1u);
}

ResultTable tableOf(std::initializer_list<ResultRecord> records) {
    ResultTable table;
    for (const ResultRecord& record : records) table.store(record);
    return table;
}

TEST(ResultTable, FullTableOverwritesItsFirstWeakestRecord) {
    ResultTable table;
    for (int n = 1; n <= maxRecords; ++n)
        table.store({static_cast<double>(n), n == 7 || n == 9 ? 0.1f : 0.5f, 0});
    // The new record is weaker than all those held and is stored all the same. Places 7 and 9 tie
    // as weakest, and the first of them gives way.
    table.store({1000, 0.05f, 0});
    EXPECT_EQ(table.count, maxRecords);
    EXPECT_EQ(table[7].moment, 1000);
    EXPECT_EQ(table[9].moment, 9);
}

TEST(ResultTable, ReadingBeyondTheLastPlaceKeepsOverwritingIt) {
    ResultTable table;
    // Unlike store, storeRead goes by place and not by value: the 301st record lands on place 300,
    // and place 299 keeps its own.
    for (int n = 1; n <= 301; ++n) table.storeRead({static_cast<double>(n), 0, 0});
    EXPECT_EQ(table.count, maxRecords);
    EXPECT_EQ(table[299].moment, 299);
    EXPECT_EQ(table[300].moment, 301);
}

TEST(Sort, SelectionSortsPickTheFirstOfEqualRecords) {
    ResultTable byValue = tableOf({{1, 0.2f, 0}, {2, 0.7f, 0}, {3, 0.7f, 0}, {4, 0.1f, 0}});
    std::vector<double> placed;
    sortTable(byValue, SortKey::value,
              [&placed](const ResultRecord& r) { placed.push_back(r.moment); });
    // Values sort downwards. Moment 2 is swapped with 1, giving 2, 1, 3, 4, then 3 with 1, giving
    // 2, 3, 1, 4. The third place is reported without a change, and the fourth is not reported,
    // since the last record is in place once the others are.
    EXPECT_EQ(placed, (std::vector<double>{2, 3, 1}));
    std::vector<double> order;
    for (int n = 1; n <= byValue.count; ++n) order.push_back(byValue[n].moment);
    EXPECT_EQ(order, (std::vector<double>{2, 3, 1, 4}));

    // Not stable: swapping the first of two equal records behind the other.
    ResultTable byTime = tableOf({{5, 0.1f, 0}, {5, 0.2f, 0}, {1, 0.3f, 0}});
    // Moments sort upwards. Moment 1 changes places with the first 5, which puts the record of
    // value 0.1 behind that of 0.2, where it stays.
    sortTable(byTime, SortKey::moment);
    EXPECT_EQ(byTime[1].value, 0.3f);
    EXPECT_EQ(byTime[2].value, 0.2f);
    EXPECT_EQ(byTime[3].value, 0.1f);
}

}  // namespace
}  // namespace harmonics
