#include "chart/coefficients.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace chart {

// Equal houses from an Ascendant at 100 (Cancer), the Antivertex at 200 and so the Vertex at 20.
// Each planet is placed to reach one of the rules of the place in the house; the expected rows
// below were worked out by hand from the score tables.
ChartRecord coefficientTestChart() {
    ChartRecord chart;
    for (int k = 1; k <= 12; ++k) chart.cusp[k] = std::fmod(100.0 + 30 * (k - 1), 360.0);
    chart.antivertex = 200;
    struct Placement {
        int body;
        double longitude, mundanePosition, speed;
    };
    constexpr Placement placements[] = {
        {node, 45, 4.5, -0.053},
        {sun, 15, 10.05, 1.0},        // 1.5 degrees into a house whose cusp is in its sign
        {moon, 21, 10.2, 12.5},       // 1 degree from the Vertex
        {mercury, 355, 9.95, -0.5},   // solar place 12
        {venus, 95, 12.8, 1.2},       // 24 degrees into a cadent house ending in its sign
        {mars, 199, 3.5, 0.5},        // 1 degree from the Antivertex; 15 degrees into house 3
        {jupiter, 240, 5.95, -0.1},   // 28.5 degrees into a house ending in its sign
        {saturn, 300, 7.0, 0.1},
        {uranus, 130, 2.02, -0.02},   // on the cusp of house 2, in its sign
        {neptune, 61, 11.3, 0.005},
        {pluto, 185, 3.1, 0.03},      // early in a cadent house ending in its sign
    };
    for (const Placement& p : placements) {
        chart.longitude[p.body] = p.longitude;
        chart.mundanePosition[p.body] = p.mundanePosition;
        chart.speed[p.body] = p.speed;
    }
    chart.longitude[ascendant] = chart.cusp[1];
    chart.longitude[midheaven] = chart.cusp[10];
    chart.speed[ascendant] = chart.speed[midheaven] = 1.0;
    return chart;
}

namespace {

PlanetCoefficients coefficientsOf(const ChartRecord& chart) {
    return planetCoefficients(chart.longitude, chart.mundanePosition, chart.speed, chart.cusp,
                              chart.antivertex);
}

struct ExpectedRow {
    int body;
    int sa, cr, cs, s1, ps, pc, s2, mo, tt;
};

TEST(PlanetCoefficients, RowsOfAFixedChart) {
    constexpr ExpectedRow rows[] = {
        //        sa  cr  cs  s1  ps  pc  s2  mo  tt
        {node,     0,  0,  0,  0,  0,  0,  0,  0,  0},
        {sun,      0,  0,  2,  2,  8, 12, 20,  2, 24},
        {moon,     4, -2,  0,  2,  1, 12, 13,  2, 17},
        {mercury,  1, -1, -1, -1, -3,  6,  3, -2,  0},
        {venus,    2,  3,  1,  6,  6,  7, 13,  4, 23},
        {mars,    -1,  1, -2, -2, -3,  5,  2,  2,  2},
        {jupiter,  3,  2,  4,  9, 11,  4, 15, -4, 20},
        {saturn,  -2,  3,  4,  5,  9, 10, 19,  2, 26},
        {uranus,   0, -1, -2, -3, -3,  7,  4, -2, -1},
        {neptune,  3, -1,  1,  3,  2,  6,  8,  1, 12},
        {pluto,    2,  1,  0,  3,  1,  3,  4,  4, 11},
    };
    const PlanetCoefficients c = coefficientsOf(coefficientTestChart());
    for (const ExpectedRow& row : rows) {
        const int f = row.body;
        SCOPED_TRACE(longNames[f]);
        EXPECT_EQ((std::array{c.sa[f], c.cr[f], c.cs[f], c.s1[f], c.ps[f], c.pc[f], c.s2[f],
                              c.mo[f], c.tt[f]}),
                  (std::array<std::int16_t, 9>{
                      static_cast<std::int16_t>(row.sa), static_cast<std::int16_t>(row.cr),
                      static_cast<std::int16_t>(row.cs), static_cast<std::int16_t>(row.s1),
                      static_cast<std::int16_t>(row.ps), static_cast<std::int16_t>(row.pc),
                      static_cast<std::int16_t>(row.s2), static_cast<std::int16_t>(row.mo),
                      static_cast<std::int16_t>(row.tt)}));
    }
}

TEST(PlanetCoefficients, SolarPlaceOfTheInnerPlanets) {
    struct Case {
        int body;
        double longitude;
        int cs;
    };
    // The Sun at 15 Aries (sign 1) and, in the second half, at 45 (Taurus, sign 2).
    constexpr Case withSunInAries[] = {
        {mercury, 355, -1}, {mercury, 20, 1}, {venus, 355, 2}, {venus, 40, 3}, {venus, 70, 1},
    };
    for (const Case& test : withSunInAries) {
        ChartRecord chart = coefficientTestChart();
        chart.longitude[test.body] = test.longitude;
        EXPECT_EQ(coefficientsOf(chart).cs[test.body], test.cs)
            << longNames[test.body] << " at " << test.longitude;
    }
    ChartRecord chart = coefficientTestChart();
    chart.longitude[sun] = 45;
    const PlanetCoefficients c = coefficientsOf(chart);
    EXPECT_EQ(c.cs[sun], 1);
    EXPECT_EQ(c.cs[mars], 1);  // Libra is the 6th sign from Taurus: Mars's score there
    EXPECT_EQ(c.cs[moon], 2);  // Aries is the 12th
}

TEST(PlanetCoefficients, MotionThresholds) {
    struct Case {
        int body;
        double speed;
        int mo;
    };
    constexpr Case cases[] = {
        {sun, 1.0, 2},        {sun, 0.95, 1},        {sun, 58.0 / 60.0, 2}, {sun, 1.01, 4},
        {moon, 12.5, 2},      {moon, 14.0, 2},       {moon, 12.49, 1},      {moon, 14.01, 4},
        {mercury, -0.5, -2},  {mercury, -1.0, -4},   {mercury, -0.3, -1},   {mercury, 0.8, 1},
        {mercury, 1.7, 4},    {mercury, 0.0, 1},     {venus, 0.5, 1},       {venus, -0.2, -1},
        {mars, 0.4, 2},       {mars, -0.31, -4},     {jupiter, 0.2, 4},     {saturn, -0.04, -2},
        {uranus, -0.001, -2}, {uranus, -0.04, -4},   {uranus, 0.01, 1},     {neptune, 0.01, 2},
        {neptune, 0.03, 4},   {pluto, -0.01, -2}, {pluto, -0.012, -4}, {pluto, 0.008, 1},
    };
    for (const Case& test : cases) {
        ChartRecord chart = coefficientTestChart();
        chart.speed[test.body] = test.speed;
        EXPECT_EQ(coefficientsOf(chart).mo[test.body], test.mo)
            << longNames[test.body] << " at " << test.speed << " degrees a day";
    }
}

TEST(PlanetCoefficients, AntivertexAndVertexWithinTwoDegrees) {
    struct Case {
        double antivertex, longitude;
        int bonus;
    };
    constexpr Case cases[] = {
        {359.5, 1.0, 2},   // across 0 Aries
        {1.0, 359.5, 2},
        {10.0, 12.0, 0},   // exactly 2 degrees: no
        {10.0, 8.5, 2},
        {190.0, 11.0, 2},  // the Vertex, opposite
        {190.0, 8.0, 0},
    };
    // Saturn stays in house 7 (whose cusps are not in its sign) wherever the test puts it.
    const int base = coefficientsOf(coefficientTestChart()).pc[saturn];
    for (const Case& test : cases) {
        ChartRecord chart = coefficientTestChart();
        chart.antivertex = test.antivertex;
        chart.longitude[saturn] = test.longitude;
        EXPECT_EQ(coefficientsOf(chart).pc[saturn] - base, test.bonus)
            << "Antivertex " << test.antivertex << ", Saturn " << test.longitude;
    }
}

TEST(PlanetCoefficients, RecordValuesOutsideTheirRangesStayInsideTheTables) {
    ChartRecord chart = coefficientTestChart();
    chart.mundanePosition[mars] = 13.0;
    chart.mundanePosition[venus] = std::nan("");
    chart.longitude[jupiter] = 720.5;
    chart.longitude[saturn] = -15;
    chart.cusp[3] = std::nan("");
    const PlanetCoefficients c = coefficientsOf(chart);
    EXPECT_EQ(c.cr[mars], 4);  // 13 house units is the Ascendant again: house 1
}

TEST(NearPoint, WrapsAtZeroAries) {
    struct Case {
        double a, b, orb;
        bool near;
    };
    constexpr Case cases[] = {
        {359.5, 1.0, 2, true}, {1.0, 359.5, 2, true}, {10, 12, 2, false}, {12, 10, 2, false},
        {10, 11.9, 2, true},   {0, 180, 2, false},     {720.5, 0, 1, true}, {-1, 0.5, 2, true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(nearPoint(test.a, test.b, test.orb), test.near)
            << test.a << " and " << test.b << " within " << test.orb;
}

TEST(ElementAndQuality, CycleThroughTheSigns) {
    const ElementAndQuality bySign[12] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {1, 2}, {2, 3},
                                          {3, 1}, {4, 2}, {1, 3}, {2, 1}, {3, 2}, {4, 3}};
    for (int sign = 0; sign < 12; ++sign) {
        EXPECT_EQ(elementAndQuality(30.0 * sign), bySign[sign]) << "start of sign " << sign + 1;
        EXPECT_EQ(elementAndQuality(30.0 * sign + 29.99), bySign[sign]) << "end of sign " << sign + 1;
    }
    EXPECT_EQ(elementAndQuality(-30), bySign[11]);
    EXPECT_EQ(elementAndQuality(375), bySign[0]);
}

TEST(MajorityCounts, FixedChart) {
    // Fire: Sun, Moon, Jupiter, Uranus, Midheaven; earth: node, Descendant; air: Mars, Saturn,
    // Neptune, Pluto, lower meridian; water: Mercury, Venus, Ascendant, south node, Fortune,
    // Infortunio (at 359).
    EXPECT_EQ(majorityCounts(coefficientTestChart()), (MajorityCounts{13, 3, 6, 11, 24, 4, 5}));
}

TEST(MajorityCounts, ElementsAndQualitiesAddUpTo33) {
    std::mt19937 random(1931);
    std::uniform_real_distribution<double> circle(0, 360);
    for (int n = 0; n < 500; ++n) {
        ChartRecord chart;
        for (int i = 0; i <= midheaven; ++i) chart.longitude[i] = circle(random);
        const MajorityCounts counts = majorityCounts(chart);
        ASSERT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 33);
        ASSERT_EQ(counts[4] + counts[5] + counts[6], 33);
    }
}

TEST(DailyMotionText, Forms) {
    struct Case {
        double v;
        const char* text;
    };
    constexpr Case cases[] = {
        {0.5, "     30.00"},  {-1.25, "  -1:15.00"}, {13.5, "  13:30.00"}, {-0.05, "     -3.00"},
        {0.0, "      0.00"}, {1.0, "   1: 0.00"},  {0.985, "     59.10"}, {-0.0001, "     -0.01"},
        {-12.2, " -12:12.00"}, {123.25, " 123:15.00"},
    };
    for (const Case& test : cases) EXPECT_EQ(dailyMotionText(test.v), test.text) << test.v;
}

}  // namespace
}  // namespace chart
