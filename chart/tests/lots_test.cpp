// Each lot by its formula, by day and by night, on a chart whose points are set by hand.
#include "chart/lots.h"

#include <gtest/gtest.h>

#include <string_view>

namespace chart {
namespace {

// Equal houses from an Ascendant at 100 (cusp VIII at 310); the Sun at 10 is above the horizon,
// at 150 below it.
ChartRecord chartWithSunAt(double sunLongitude) {
    ChartRecord c;
    for (int k = 1; k <= 12; ++k) c.cusp[k] = 100 + 30.0 * (k - 1) - (k > 9 ? 360 : 0);
    c.longitude[ascendant] = 100;
    c.longitude[midheaven] = 10;
    c.longitude[sun] = sunLongitude;
    c.longitude[moon] = 40;
    c.longitude[mercury] = 60;
    c.longitude[venus] = 80;
    c.longitude[mars] = 200;
    c.longitude[jupiter] = 250;
    c.longitude[saturn] = 300;
    return c;
}

struct Expected {
    std::string_view name;
    double day, night;
};

// Worked by hand: Fortune 130 by day (100 + 40 - 10), 350 by night (100 + 40 - 150), Spirit 70
// and 210; the lots made from them follow.
constexpr Expected expected[] = {
    {"Fortuna", 130, 350},          {"Espíritu", 70, 210},
    {"Eros", 110, 230},             {"Necesidad", 170, 170},
    {"Valor", 30, 310},             {"Victoria", 280, 60},
    {"Némesis", 290, 50},           {"Infortunio", 0, 0},
    {"Matrimonio (hombre)", 240, 240}, {"Matrimonio (mujer)", 320, 320},
    {"Padre", 30, 310},             {"Madre", 60, 140},
    {"Hijos", 150, 50},             {"Hermanos", 50, 50},
    {"Muerte", 10, 10},
};

TEST(Lots, EachLotFollowsItsFormulaByDayAndByNight) {
    const ChartRecord day = chartWithSunAt(10), night = chartWithSunAt(150);
    ASSERT_TRUE(isDayChart(day));
    ASSERT_FALSE(isDayChart(night));
    ASSERT_EQ(std::size(expected), lots.size());
    for (std::size_t i = 0; i < lots.size(); ++i) {
        SCOPED_TRACE(lots[i].name);
        EXPECT_EQ(lots[i].name, expected[i].name);
        EXPECT_NEAR(lotLongitude(day, lots[i]), expected[i].day, 1e-9);
        EXPECT_NEAR(lotLongitude(night, lots[i]), expected[i].night, 1e-9);
    }
}

TEST(Lots, DayIsTheSunOnTheHalfFromTheDescendantThroughTheMidheaven) {
    // The Ascendant at 100: day from 280 (Descendant) round to just before 100.
    for (const auto& [sun, isDay] : {std::pair{280.0, true}, {10.0, true}, {99.9, true},
                                     {100.0, false}, {200.0, false}, {279.9, false}})
        EXPECT_EQ(isDayChart(chartWithSunAt(sun)), isDay) << sun;
}

TEST(Lots, FortuneAndInfortunioAreReckonedFromCuspOneAsTheWheelDoes) {
    // Whole-sign houses: cusp I at 90 while the Ascendant is at 100.
    ChartRecord c = chartWithSunAt(10);
    for (int k = 1; k <= 12; ++k) c.cusp[k] = 30.0 * ((k + 2) % 12);
    EXPECT_NEAR(lotLongitude(c, lots[0]), 90 + 40 - 10, 1e-9);
    EXPECT_NEAR(lotLongitude(c, lots[7]), 90 + 200 - 300 + 360, 1e-9);
}

TEST(Lots, ALongitudeFallsInTheHouseWhoseCuspItFollows) {
    const ChartRecord c = chartWithSunAt(10);  // cusps 100, 130, ... 70
    for (const auto& [longitude, house] : {std::pair{100.0, 1}, {129.9, 1}, {130.0, 2}, {0.0, 9},
                                           {69.9, 11}, {70.0, 12}, {99.99, 12}})
        EXPECT_EQ(houseOfLongitude(c, longitude), house) << longitude;
}

}  // namespace
}  // namespace chart
