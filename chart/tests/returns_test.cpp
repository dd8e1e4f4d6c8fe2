// The return searches against the reference ephemeris (astro/tests/data/ephemeris.tsv, the copy
// the accuracy tests read): for two births whose Sun (or Moon, or phase) nearly agree, the
// reference's own moment of the first birth's return near the second birth follows from the
// second birth's position and motion; the search from the first birth must find it within the
// engine's bounds on both moments turned into time.
#include "chart/returns.h"

#include "astro/angles.h"
#include "astro/time.h"
#include "testsupport/reference_birth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace chart {
namespace {

using testsupport::ReferenceRow;

double signedDifference(double to, double from) { return std::remainder(to - from, 360.0); }

double sunLongitudeAt(double D) {
    PointMemory memory;
    double lambda = 0, delta = 0;
    pointPosition(PointSettings{}, "e", D, 0, 0, memory, lambda, delta);
    return lambda;
}

struct Cycle {
    const char* name;
    double (*angle)(const ReferenceRow&);  // the reference's longitude or elongation, degrees
    double (*rate)(const ReferenceRow&);   // its motion, degrees a day
    double period;                         // days, to count the cycles between two births
    double engineBound;                    // degrees: the engine's error at one moment
    double window;                         // degrees: how near the second birth must be
    SearchResult (*search)(const chartdata::BirthRecord&, int n);
};

// Largest change of a motion in a day, degrees a day per day: what a straight line from the
// second birth misses.
constexpr double sunAcceleration = 0.0011, moonAcceleration = 0.6;

const Cycle cycles[] = {
    {"solar", [](const ReferenceRow& r) { return r["sun_lon"]; },
     [](const ReferenceRow& r) { return r["sun_speed"]; }, 365.2422, 0.01, 2.0,
     [](const chartdata::BirthRecord& b, int n) { return solarReturnOffset(b, n); }},
    {"lunar", [](const ReferenceRow& r) { return r["moon_lon"]; },
     [](const ReferenceRow& r) { return r["moon_speed"]; }, 27.321582, 0.035, 1.0,
     [](const chartdata::BirthRecord& b, int n) { return lunarReturnOffset(b, n); }},
    {"lunation", [](const ReferenceRow& r) { return astro::normalize360(r["moon_lon"] - r["sun_lon"]); },
     [](const ReferenceRow& r) { return r["moon_speed"] - r["sun_speed"]; }, 29.530589, 0.045, 1.0,
     [](const chartdata::BirthRecord& b, int n) { return lunationOffset(b, n, 0); }},
};

TEST(ReturnSearches, AgreeWithTheReferenceEphemeris) {
    const std::vector<ReferenceRow> rows = testsupport::readReferenceEphemeris();
    for (const Cycle& cycle : cycles) {
        SCOPED_TRACE(cycle.name);
        std::set<std::size_t> birthsChecked;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (std::size_t j = 0; j < rows.size(); ++j) {
                const double gap = rows[j]["jd_ut"] - rows[i]["jd_ut"];
                const double shift = signedDifference(cycle.angle(rows[i]), cycle.angle(rows[j]));
                if (std::fabs(gap) < 2 * cycle.period || std::fabs(shift) > cycle.window) continue;
                const double rate = cycle.rate(rows[j]);
                const double dt = shift / rate;
                const double expected = rows[j]["jd_ut"] + dt;
                const double acceleration = cycle.period > 300 ? sunAcceleration : moonAcceleration;
                const double toleranceDays =
                    (2 * cycle.engineBound + acceleration * dt * dt / 2) / std::fabs(rate);

                const chartdata::BirthRecord birth = testsupport::birthOf(rows[i]);
                const int n = static_cast<int>(std::lround(gap / cycle.period));
                const SearchResult found = cycle.search(birth, n);
                ASSERT_TRUE(found.converged) << i << " " << j;
                const double foundJulianDay =
                    universalDayNumber(birth) + found.offset + astro::julianDayOfDayNumberZero;
                EXPECT_NEAR(foundJulianDay, expected, toleranceDays) << "births " << i << ", " << j;
                birthsChecked.insert(i);
            }
        }
        EXPECT_GE(birthsChecked.size(), 10u);  // the window found pairs to hold the search to
    }
}

std::vector<std::string> progressSeen;
void seeProgress(std::string_view text) { progressSeen.emplace_back(text); }

TEST(ReturnSearches, ABirthSunJustPastAriesIsFoundForward) {
    // 2028 March 20 at noon: the Sun at about 0.3 degrees of Aries. 128 years of 365.25 days
    // earlier the Sun stood about a degree before the point: the search steps forward a day.
    chartdata::BirthRecord birth;
    birth.year = 2028, birth.month = 3, birth.day = 20, birth.hour = 12;
    const double D0 = universalDayNumber(birth);
    const double birthSun = sunLongitudeAt(D0);
    ASSERT_NEAR(birthSun, 0.3, 0.2);
    const double start = D0 - 128 * solarCycle;
    ASSERT_NEAR(signedDifference(birthSun, sunLongitudeAt(start)), 1, 0.3);

    progressSeen.clear();
    const SearchResult found = solarReturnOffset(birth, -128, seeProgress);
    ASSERT_TRUE(found.converged);
    EXPECT_NEAR(found.offset, -128 * solarCycle + 1, 0.3);
    EXPECT_NEAR(sunLongitudeAt(D0 + found.offset), birthSun, searchPrecision);
    ASSERT_GE(progressSeen.size(), 2u);
    EXPECT_EQ(progressSeen[0], searchProgressText(start));
    EXPECT_EQ(searchProgressText(12345.6789), "JD  12345.679");
}

TEST(ReturnSearches, PointReturns) {
    chartdata::BirthRecord birth;
    birth.year = 1990, birth.month = 1, birth.day = 5, birth.hour = 12, birth.minute = 30;
    birth.greenwichDifference = -1;
    const double D0 = universalDayNumber(birth);
    // The Sun's return by its code agrees with the solar return.
    const SearchResult solar = solarReturnOffset(birth, 3);
    const SearchResult byCode =
        pointReturn(PointSettings{}, "e", sunLongitudeAt(D0), D0 + 3 * solarCycle, 0, 0);
    ASSERT_TRUE(byCode.converged);
    EXPECT_NEAR(D0 + 3 * solarCycle + byCode.offset, D0 + solar.offset, 1e-4);

    // Mars to 100 degrees, from a start months away.
    PointMemory memory;
    const SearchResult mars = pointReturn(PointSettings{}, "m", 100, D0, 40.4, -3.7);
    ASSERT_TRUE(mars.converged);
    double lambda = 0, delta = 0;
    pointPosition(PointSettings{}, "m", D0 + mars.offset, 0, 0, memory, lambda, delta);
    EXPECT_NEAR(lambda, 100, searchPrecision);

    // Points that do not move, or do not evaluate, never arrive; the search says so.
    for (const char* code : {"0", "Z10", "rx"}) {
        progressSeen.clear();
        const SearchResult none = pointReturn(PointSettings{}, code, 50, D0, 40.4, -3.7, seeProgress);
        EXPECT_FALSE(none.converged) << code;
        EXPECT_LE(progressSeen.size(), static_cast<std::size_t>(maxSearchPasses));
    }
}

}  // namespace
}  // namespace chart
