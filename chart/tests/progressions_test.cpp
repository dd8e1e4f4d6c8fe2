// Progressed and directed charts against their definitions: a day for a year of life, and every
// natal point moved by the arc of the progressed Sun.
#include "chart/progressions.h"

#include "astro/angles.h"
#include "astro/body_position.h"
#include "testsupport/reference_birth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chart {
namespace {

constexpr double arcSecond = 1.0 / 3600;

double separation(double a, double b) {
    const double d = astro::normalize360(a - b);
    return std::min(d, 360 - d);
}

TEST(Progressions, ADayForAYearAndTheSolarArcOnEveryPoint) {
    const auto rows = testsupport::readReferenceEphemeris();
    const ChartOptions options{};
    for (const std::size_t row : {std::size_t{0}, rows.size() / 2, rows.size() - 1}) {
        const chartdata::BirthRecord birth = testsupport::birthOf(rows[row]);
        SCOPED_TRACE(birth.year);
        ChartRecord natal, progressed;
        computeChart(birth, options, natal);
        for (const double years : {1.0, 30.0, 75.5}) {
            const double target = natal.dayNumber + years * tropicalYear;
            progressedChart(birth, options, target, progressed);
            EXPECT_NEAR(progressed.dayNumber, natal.dayNumber + years, 1e-9);
            // The progressed Sun is where the engine puts the Sun that many days after birth.
            const double sun = astro::bodyPosition(false, 'e', natal.dayNumber + years).longitude;
            EXPECT_LT(separation(progressed.longitude[chart::sun], sun), arcSecond);
            const double arc = solarArc(natal, progressed);
            EXPECT_NEAR(arc, years * 0.9856, 2.5 + years * 0.02);  // about a degree a year
            const ChartRecord directed = directedChart(natal, arc);
            for (int point = 0; point <= 12; ++point)
                EXPECT_LT(separation(directed.longitude[point], natal.longitude[point] + arc), arcSecond);
            for (int house = 1; house <= 12; ++house)
                EXPECT_LT(separation(directed.cusp[house], natal.cusp[house] + arc), arcSecond);
            EXPECT_EQ(directed.dayNumber, natal.dayNumber);
            for (int point = 0; point <= 12; ++point) EXPECT_GT(directed.speed[point], 0) << point;
            // Naibod's arc is the Sun's mean year, 0°59'08" a year.
            EXPECT_NEAR(naibodArc(natal.dayNumber, target), std::fmod(years * (59 + 8 / 60.0) / 60, 360), 1e-9);
            // The progressed angles by an arc are the natal ones moved on by it.
            ChartRecord byArc = progressed;
            moveAnglesByArc(natal, arc, byArc);
            EXPECT_LT(separation(byArc.longitude[midheaven], natal.longitude[midheaven] + arc), arcSecond);
            EXPECT_LT(separation(byArc.longitude[ascendant], natal.longitude[ascendant] + arc), arcSecond);
            EXPECT_LT(separation(byArc.cusp[11], natal.cusp[11] + arc), arcSecond);
            EXPECT_EQ(byArc.longitude[moon], progressed.longitude[moon]);
        }
    }
}

// A directed chart moves the extra points the natal chart shows by the arc as well.
TEST(Progressions, TheDirectedChartMovesTheExtraPointsByTheArc) {
    ChartRecord natal;
    natal.extra[juno] = {true, 350, 1, 0, 0, 0, 0.2, 0};
    const ChartRecord directed = directedChart(natal, 20);
    EXPECT_NEAR(directed.extra[juno].longitude, 10, 1e-9);
    EXPECT_DOUBLE_EQ(directed.extra[juno].speed, directed.speed[sun]);
    EXPECT_FALSE(directed.extra[lilith].shown);
}

}  // namespace
}  // namespace chart
