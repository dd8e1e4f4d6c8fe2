// The factor search over a file and its control groups, with a small engine of its own: the Sun
// moves with the date, the Ascendant with the time and the place, so that a factor tying them
// together is what the dealing of dates, times and places among the records takes apart.
#include "report/factor_search.h"

#include "astro/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace report {
namespace {

PersonFacts chartOf(const PersonFacts& birth) {
    PersonFacts chart = birth;
    chart.points[1] = {true, astro::normalize360((birth.month - 1) * 30.0 + birth.day - 1), 0, 0, 1};
    chart.points[11] = {true, astro::normalize360(birth.hour * 15.0 + birth.minute / 4.0 + birth.longitude), 0, 0, 1};
    return chart;
}

// Records of random dates, times and places; `forced` of every 1000 have their time set so that
// the Ascendant falls on the Sun.
std::vector<PersonFacts> file(int count, int forced, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<PersonFacts> charts;
    for (int i = 0; i < count; ++i) {
        PersonFacts birth;
        birth.name = "n" + std::to_string(i);
        birth.month = static_cast<int>(random() % 12) + 1;
        birth.day = static_cast<int>(random() % 30) + 1;
        birth.longitude = static_cast<double>(random() % 360) - 180;
        birth.hour = static_cast<int>(random() % 24);
        birth.minute = static_cast<int>(random() % 60);
        if (static_cast<int>(random() % 1000) < forced) {
            const double wanted = astro::normalize360((birth.month - 1) * 30.0 + birth.day - 1 - birth.longitude);
            birth.hour = static_cast<int>(wanted / 15);
            birth.minute = static_cast<int>(std::fmod(wanted, 15) * 4);
        }
        charts.push_back(chartOf(birth));
    }
    return charts;
}

const Program& sunRising() {
    static const Program program = std::get<Program>(parseProgram("sun asc 0 10 within"));
    return program;
}

TEST(Deal, EachRecordTakesEveryPartOnceAndTheSameSeedDealsAlike) {
    const Deal deal = dealOf(500, 7, 3);
    for (const auto* order : {&deal.date, &deal.time, &deal.place})
        EXPECT_EQ(std::set<std::size_t>(order->begin(), order->end()).size(), 500u);
    EXPECT_EQ(dealOf(500, 7, 3).time, deal.time);
    EXPECT_NE(dealOf(500, 7, 4).time, deal.time);
    EXPECT_NE(deal.date, deal.time);
    // The first entries of this seed, as this generator gives them on every machine.
    const Deal small = dealOf(5, 1, 0);
    const std::set<std::size_t> all = {0, 1, 2, 3, 4};
    EXPECT_EQ(std::set<std::size_t>(small.date.begin(), small.date.end()), all);
    const std::vector<PersonFacts> births = file(5, 0, 1);
    const PersonFacts dealt = dealtBirth(births, small, 2);
    EXPECT_EQ(dealt.name, "n2");
    EXPECT_EQ(dealt.month, births[small.date[2]].month);
    EXPECT_EQ(dealt.minute, births[small.time[2]].minute);
    EXPECT_EQ(dealt.longitude, births[small.place[2]].longitude);
}

// Sun within 10 degrees of the Ascendant by chance: 21 degrees of 360.
TEST(FactorSearch, AFileWithTheFactorTwiceAsOftenAsChance) {
    const double chance = 21.0 / 360;
    const int forced = static_cast<int>(1000 * chance / (1 - chance));
    const std::vector<PersonFacts> charts = file(4000, forced, 11);
    const FactorCount count = countFactor(sunRising(), charts, 10, 1, chartOf, {});
    ASSERT_FALSE(count.error);
    ASSERT_EQ(count.controlCounts.size(), 10u);
    const FactorStatistics s = factorStatistics(charts.size(), count.found.size(), count.controlCounts);
    EXPECT_NEAR(s.expected, 4000 * chance, 25);
    EXPECT_NEAR(s.ratio, 2, 0.25);
    EXPECT_LT(s.pValue, 1e-6);
}

TEST(FactorSearch, AFileOfChanceGivesARatioNearOne) {
    const std::vector<PersonFacts> charts = file(4000, 0, 12);
    const FactorCount count = countFactor(sunRising(), charts, 10, 5, chartOf, {});
    const FactorStatistics s = factorStatistics(charts.size(), count.found.size(), count.controlCounts);
    EXPECT_NEAR(s.ratio, 1, 0.15);
    EXPECT_GT(s.pValue, 0.01);
}

TEST(FactorSearch, ItListsTheChartsThatHaveTheFactorAndStopsWhenAsked) {
    std::vector<PersonFacts> charts = file(300, 0, 13);
    const FactorCount count = countFactor(sunRising(), charts, 0, 1, chartOf, {});
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const double d = std::fabs(astro::normalize360(charts[i].points[1].longitude - charts[i].points[11].longitude + 180) - 180);
        EXPECT_EQ(std::find(count.found.begin(), count.found.end(), i) != count.found.end(), d <= 10) << i;
    }
    int asked = 0;
    const FactorCount stopped = countFactor(sunRising(), charts, 5, 1, chartOf,
                                            [&](std::size_t, std::size_t) { return ++asked < 3; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(stopped.controlCounts.empty());
    // A factor that fails on a chart says why.
    const Program failing = std::get<Program>(parseProgram("fortune lon 0 >"));
    EXPECT_EQ(*countFactor(failing, charts, 1, 1, chartOf, {}).error,
              "Carta 1: Error en la l\xA1nea 1, columna 9 (lon): la carta no da la posici\xA2n de Fortuna");
}

TEST(FactorStatistics, TheBinomialTestAndItsEdges) {
    // 10 of 20 at a rate of 0.5 is the likeliest count; 20 of 20 the least likely (2 * 0.5^20).
    EXPECT_NEAR(factorStatistics(20, 10, {10, 10}).pValue, 1, 1e-12);
    EXPECT_NEAR(factorStatistics(20, 20, {10}).pValue, 2 * std::pow(0.5, 20), 1e-15);
    EXPECT_NEAR(factorStatistics(20, 20, {10}).ratio, 2, 1e-12);
    EXPECT_TRUE(std::isnan(factorStatistics(20, 3, {0, 0}).ratio));
    EXPECT_EQ(factorStatistics(20, 3, {0, 0}).pValue, 0);
    EXPECT_EQ(factorStatistics(20, 0, {0, 0}).pValue, 1);
    EXPECT_TRUE(std::isnan(factorStatistics(0, 0, {}).ratio));
}

}  // namespace
}  // namespace report
