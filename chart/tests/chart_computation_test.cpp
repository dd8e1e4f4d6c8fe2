// The chart computation: the moment in Universal Time, daily motions across 0 Aries, the angles,
// the settings a chart records, the houses recomputed for another system, the progress texts and
// the positions against the reference ephemeris in both accuracy modes.
#include "chart/chart_computation.h"

#include "astro/angles.h"
#include "astro/body_position.h"
#include "astro/lunar_points.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "astro/transforms.h"
#include "testsupport/reference_birth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace chart {
namespace {

// The Greenwich difference is what must be added to local time to reach Universal Time, so a clock
// one hour ahead takes -1. Fields not set here, such as the time error, keep the record's
// defaults.
chartdata::BirthRecord birthAt(int year, int month, int day, int hour, int minute,
                               double greenwichDifference, double latitude = 40.4,
                               double longitude = -3.7) {
    chartdata::BirthRecord birth;
    birth.year = static_cast<std::int16_t>(year);
    birth.month = static_cast<std::int16_t>(month);
    birth.day = static_cast<std::int16_t>(day);
    birth.hour = static_cast<std::int16_t>(hour);
    birth.minute = static_cast<std::int16_t>(minute);
    birth.greenwichDifference = greenwichDifference;
    birth.latitude = latitude;
    birth.longitude = longitude;
    return birth;
}

// The remainder lies between -180 and 180, so 359.9 and 0.1 are 0.2 apart and not 359.8. A NaN
// becomes a huge error because std::max, which gathers the worst errors below, would otherwise
// drop it: a comparison with NaN is false and the old maximum would stay.
double angularError(double a, double b) {
    const double d = std::fabs(std::remainder(a - b, 360.0));
    return std::isnan(d) ? 1e9 : d;
}

constexpr astro::HouseSystem houseSystems[] = {astro::HouseSystem::placidus,
                                               astro::HouseSystem::koch};

// The options start from their defaults in each test but persist between calls of computed within
// one, so tests that loop over settings have to reset or overwrite what the previous pass changed.
class ChartComputation : public ::testing::Test {
protected:
    // Each call fills a fresh record, so no value can be left over from an earlier chart.
    ChartRecord computed(const chartdata::BirthRecord& birth,
                         ProgressReporter progress = nullptr) const {
        ChartRecord chart;
        computeChart(birth, options, chart, progress);
        return chart;
    }
    ChartOptions options;
};

// The true node takes the mean node's place, in either accuracy mode, with its own motion (which
// runs forwards at times); nothing else of the chart changes.
TEST_F(ChartComputation, TheTrueNodeTakesTheMeanNodesPlaceWhenChosen) {
    const chartdata::BirthRecord birth = birthAt(1975, 7, 21, 16, 45, -2);
    for (const bool simplified : {false, true}) {
        SCOPED_TRACE(simplified);
        options = ChartOptions{};
        options.simplified = simplified;
        // The mean chart has to be computed before trueNode is set, as both calls read the same
        // options.
        const ChartRecord mean = computed(birth);
        options.trueNode = true;
        const ChartRecord chart = computed(birth);
        EXPECT_TRUE(chart.trueNode);
        EXPECT_FALSE(mean.trueNode);
        const double D = chart.dayNumber;
        // Exact equality holds because the chart is expected to store this function's result
        // unaltered.
        EXPECT_EQ(chart.longitude[node], astro::nodeLongitude(true, D));
        const double later = astro::nodeLongitude(true, D + 1);
        // The speed is the difference of two places a day apart, taken through the remainder so
        // that a passage over 0 Aries gives no jump of 360.
        EXPECT_NEAR(chart.speed[node], std::remainder(later - chart.longitude[node], 360.0), 1e-12);
        // The lower bound shows that the mean node was really replaced, the upper one that the
        // true node stays near it.
        EXPECT_GT(angularError(chart.longitude[node], mean.longitude[node]), 0.01);
        EXPECT_LT(angularError(chart.longitude[node], mean.longitude[node]), 2);
        // A copy gets the mean node's values and flag back. If it then equals the mean chart, the
        // node's entries in these five tables and the flag were the only differences, and the
        // node's latitude did not change either.
        ChartRecord same = chart;
        same.trueNode = false;
        for (PointTable ChartRecord::*table :
             {&ChartRecord::longitude, &ChartRecord::speed, &ChartRecord::rightAscension,
              &ChartRecord::declination, &ChartRecord::mundanePosition})
            (same.*table)[node] = (mean.*table)[node];
        EXPECT_EQ(same, mean);
    }
}

// A sidereal chart is the tropical chart with every longitude, cusp and angle (and the
// Antivertex, where the latitude has one) less the ayanamsa of its moment; the sky's coordinates
// stay. Whole-sign houses are the sidereal signs; the motions are those in the moving zodiac.
TEST_F(ChartComputation, SiderealChartIsTheTropicalLessTheAyanamsaOfItsMoment) {
    using Kind = astro::Zodiac::Kind;
    const chartdata::BirthRecord north = birthAt(1975, 7, 21, 16, 45, -2, 48.85, 2.35);
    // At 12 degrees south the chart has no Antivertex, which gives the check near the end of the
    // loop its second branch.
    const chartdata::BirthRecord tropics = birthAt(2003, 2, 11, 4, 10, 5, -12.0, -77.0);
    // The births are held by reference, so a case can later be recognised by the address of its
    // birth. The cases also vary house system and accuracy, so that the shift is tried under
    // several combinations.
    const struct {
        astro::Zodiac zodiac;
        astro::HouseSystem system;
        const chartdata::BirthRecord& birth;
        bool simplified;
    } cases[] = {
        {{Kind::lahiri}, astro::HouseSystem::placidus, north, false},
        {{Kind::faganBradley}, astro::HouseSystem::koch, tropics, true},
        {{Kind::raman}, astro::HouseSystem::wholeSign, north, false},
        {{Kind::krishnamurti}, astro::HouseSystem::equal, tropics, false},
        {{Kind::user, 20.25}, astro::HouseSystem::morinus, north, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zodiacLabel(c.zodiac));
        // Resetting removes the zodiac and the house system that the previous pass left behind, so
        // the tropical chart below is tropical.
        options = ChartOptions{};
        options.simplified = c.simplified;
        options.houseSystem = c.system;
        options.extraPoints = 1 << lilith | 1 << chiron;
        const ChartRecord tropical = computed(c.birth);
        options.zodiac = c.zodiac;
        const ChartRecord sidereal = computed(c.birth);
        // Both charts belong to the same moment, so one day number serves for the ayanamsa of
        // either.
        const double D = tropical.dayNumber;
        const double a = astro::ayanamsa(c.zodiac, D);
        EXPECT_EQ(sidereal.zodiac, c.zodiac);
        EXPECT_EQ(sidereal.ayanamsa, a);
        // An ayanamsa near zero would make every comparison below pass without a shift, so its
        // size is checked first.
        EXPECT_GT(a, 19);
        EXPECT_EQ(tropical.ayanamsa, 0);
        for (int i = 0; i <= midheaven; ++i) {
            // The error is taken around the circle because the difference can fall below zero: 10
            // less 24 is -14, stored as 346.
            EXPECT_LT(angularError(sidereal.longitude[i], tropical.longitude[i] - a), 1e-9) << i;
            // Adding the chart's ayanamsa back has to restore the tropical longitude, also across
            // 0 Aries.
            EXPECT_LT(angularError(tropicalLongitude(sidereal, sidereal.longitude[i]),
                                   tropical.longitude[i]), 1e-9) << i;
            EXPECT_GE(sidereal.longitude[i], 0);
            EXPECT_LT(sidereal.longitude[i], 360);
            // Equatorial, latitude and mundane values are compared exactly, since the change of
            // zodiac must not touch them or recompute them from the shifted longitude.
            EXPECT_EQ(sidereal.rightAscension[i], tropical.rightAscension[i]);
            EXPECT_EQ(sidereal.declination[i], tropical.declination[i]);
            EXPECT_EQ(sidereal.latitude[i], tropical.latitude[i]);
            EXPECT_EQ(sidereal.mundanePosition[i], tropical.mundanePosition[i]);
        }
        // The zero point itself moves, so a body's sidereal motion is its tropical motion less the
        // ayanamsa's growth in the same day. The angles are left out, as their speed is a fixed
        // value and not a day's difference.
        for (int i = 0; i < computedBodyCount; ++i)
            EXPECT_NEAR(sidereal.speed[i],
                        tropical.speed[i] - (astro::ayanamsa(c.zodiac, D + 1) - a), 1e-12);
        for (const int p : shownExtraPoints(tropical)) {
            const ExtraPlace &t = tropical.extra[p], &x = sidereal.extra[p];
            EXPECT_TRUE(x.shown);
            EXPECT_LT(angularError(x.longitude, t.longitude - a), 1e-9) << p;
            EXPECT_NEAR(x.speed, t.speed - (astro::ayanamsa(c.zodiac, D + 1) - a), 1e-12);
            EXPECT_EQ(x.rightAscension, t.rightAscension);
            EXPECT_EQ(x.declination, t.declination);
            EXPECT_EQ(x.mundanePosition, t.mundanePosition);
        }
        // Whole-sign cusps cannot be had by shifting the tropical ones, since the Ascendant may
        // change sign. With a sidereal Ascendant of 200, floor(200 / 30) = 6 puts cusp 1 at 180,
        // and cusp 7 comes to 360, reduced to 0.
        if (c.system == astro::HouseSystem::wholeSign) {
            for (int k = 1; k <= 12; ++k)
                EXPECT_EQ(sidereal.cusp[k],
                          std::fmod(30 * (std::floor(sidereal.longitude[ascendant] / 30) + k - 1), 360));
        } else {
            for (int k = 1; k <= 12; ++k)
                EXPECT_LT(angularError(sidereal.cusp[k], tropical.cusp[k] - a), 1e-9) << k;
        }
        // Zero stands for a missing Antivertex and must stay zero. Subtracting the ayanamsa from
        // it would make it look like a real position.
        if (&c.birth == &tropics)
            EXPECT_EQ(sidereal.antivertex, 0);
        else
            EXPECT_LT(angularError(sidereal.antivertex, tropical.antivertex - a), 1e-9);
        // Changing houses in a sidereal chart has to apply the ayanamsa to the new cusps too, so
        // the result is compared with a chart computed whole in the same zodiac.
        ChartRecord rehoused = sidereal;
        rehouseChart(c.birth, astro::HouseSystem::regiomontanus, rehoused);
        options.houseSystem = astro::HouseSystem::regiomontanus;
        EXPECT_EQ(rehoused.cusp, computed(c.birth).cusp);
    }
}

// The extra points chosen are computed at the chart's moment and a day later, with the
// equatorial and mundane coordinates the bodies have; the sixteen stay as they were. The fast
// theories have only Lilith, and Chiron and the asteroids go where their tables end.
TEST_F(ChartComputation, TheChosenExtraPointsAreComputedWhereTheirTheoriesReach) {
    // One bit for each extra point, so every point is asked for and what appears depends on the
    // theories alone.
    constexpr ExtraPointSet all = (1 << extraPointCount) - 1;
    struct Case {
        int year;
        bool simplified;
        ExtraPointSet shown;
    };
    constexpr ExtraPointSet lilithOnly = 1 << lilith;
    constexpr ExtraPointSet asteroids =
        1 << chiron | 1 << ceres | 1 << pallas | 1 << juno | 1 << vesta;
    // Only the precise chart of 1975 shows all the points. The simplified one of the same date
    // keeps Lilith alone, and 1750 and 2300 lie on either side of the span of the other points'
    // tables.
    for (const Case c : {Case{1975, false, lilithOnly | asteroids}, Case{1975, true, lilithOnly},
                         Case{1750, false, lilithOnly}, Case{2300, false, lilithOnly}}) {
        SCOPED_TRACE(c.year);
        SCOPED_TRACE(c.simplified);
        const chartdata::BirthRecord birth = birthAt(c.year, 7, 21, 16, 45, -2);
        options = ChartOptions{};
        options.simplified = c.simplified;
        // This chart is computed before any extra point is requested and serves as the baseline
        // for the comparison at the end.
        const ChartRecord without = computed(birth);
        options.extraPoints = all;
        const ChartRecord chart = computed(birth);
        const double D = chart.dayNumber;
        const astro::Obliquity eps(chart.obliquity);
        for (int p = 0; p < extraPointCount; ++p) {
            SCOPED_TRACE(p);
            const ExtraPlace& place = chart.extra[p];
            ASSERT_EQ(place.shown, contains(c.shown, p));
            EXPECT_FALSE(without.extra[p].shown);
            if (!place.shown) continue;
            const auto now = extraPointPlace(p, D, c.simplified, false);
            const auto later = extraPointPlace(p, D + 1, c.simplified, false);
            // Both moments are needed, as the speed is a difference, and both results must exist
            // before they are read.
            ASSERT_TRUE(now && later);
            EXPECT_EQ(place.longitude, astro::normalize360(now->longitude));
            EXPECT_EQ(place.latitude, now->latitude);
            EXPECT_NEAR(place.speed, std::remainder(later->longitude - now->longitude, 360.0),
                        1e-12);
            // A missing reduction across 0 Aries would give a speed near 360, far beyond these
            // limits.
            EXPECT_LT(std::fabs(place.speed), p == lilith ? 0.2 : 1.0);
            double alpha = 0, delta = 0;
            // The extra points use the chart's own obliquity, like the bodies, and unlike an angle
            // they bring their latitude into the conversion.
            astro::eclipticToEquatorial(place.longitude, place.latitude, eps, alpha, delta);
            EXPECT_EQ(place.rightAscension, alpha);
            EXPECT_EQ(place.declination, delta);
            // Mundane positions run from 1 up to but not including 13, twelve houses with their
            // fractions.
            EXPECT_GE(place.mundanePosition, 1);
            EXPECT_LT(place.mundanePosition, 13);
        }
        // With the request and the extra places put back to the baseline's, the records must be
        // equal, which shows that the other points, cusps and settings were not disturbed.
        ChartRecord same = chart;
        same.extraPoints = 0;
        same.extra = without.extra;
        EXPECT_EQ(same, without);
    }
}

TEST_F(ChartComputation, GreenwichDifferenceIsAddedToLocalTime) {
    // 12:00 local with difference -1 is 11:00 UT; +2.5 is 14:30 UT.
    struct Case {
        int hour, minute;
        double difference;
        int utHour, utMinute;
    };
    // In the last case 0:30 less one hour is half an hour before midnight, written as hour -1 plus
    // 30 minutes, so the day number must run back into the previous day without a separate change
    // of date.
    for (const Case c :
         {Case{12, 0, -1, 11, 0}, Case{12, 0, 2.5, 14, 30}, Case{0, 30, -1, -1, 30}}) {
        const ChartRecord local = computed(birthAt(1990, 1, 5, c.hour, c.minute, c.difference));
        EXPECT_DOUBLE_EQ(local.dayNumber, astro::dayNumber(1990, 1, 5, c.utHour, c.utMinute, 0))
            << c.hour << ":" << c.minute << " " << c.difference;
        // The same moment given directly as a day number must fill an identical record, so the
        // local time and its difference leave no other trace in the chart.
        ChartRecord universal;
        chartPositions(local.dayNumber, 40.4, -3.7, universal);
        EXPECT_EQ(local, universal);
    }
}

TEST_F(ChartComputation, MotionAcrossZeroAriesIsForwardAndSmall) {
    // At 2000-02-09 0h UT the Moon stands at 359.84 and a day later at 13.01.
    for (const bool fast : {false, true}) {
        options.simplified = fast;
        // One hour after midnight with a difference of -1 is 0h Universal Time.
        const ChartRecord chart = computed(birthAt(2000, 2, 9, 1, 0, -1));
        const double now = astro::bodyPosition(false, 'l', chart.dayNumber).longitude;
        const double later = astro::bodyPosition(false, 'l', chart.dayNumber + 1).longitude;
        // These guard the premise: without a crossing of 0 Aries between the two moments the test
        // would show nothing.
        ASSERT_GT(now, 359.5);
        ASSERT_LT(later, 14);
        // The plain difference is 13.01 - 359.84 = -346.83, and one turn added makes it 13.17. The
        // tolerance leaves room for the simplified theory.
        EXPECT_NEAR(chart.speed[moon], 13.17, 0.4) << (fast ? "fast" : "precise");
        for (int i = 0; i < computedBodyCount; ++i) {
            // Motions are reduced to above -180 and up to 180, whereas longitudes run from 0 up to
            // but not including 360.
            EXPECT_GT(chart.speed[i], -180) << i;
            EXPECT_LE(chart.speed[i], 180) << i;
            EXPECT_GE(chart.longitude[i], 0) << i;
            EXPECT_LT(chart.longitude[i], 360) << i;
        }
        // The node always moves back.
        EXPECT_NEAR(chart.speed[node], -0.053, 0.001);
    }
}

// The angles take a fixed motion of 1 and no latitude instead of being computed a day later. The
// Midheaven's right ascension has to match the local sidereal time, which is Greenwich sidereal
// time in hours times 15 plus the eastern longitude of 2.35.
TEST_F(ChartComputation, AnglesMoveOneDegreeADayInTheEcliptic) {
    for (const astro::HouseSystem system : houseSystems) {
        options.houseSystem = system;
        const ChartRecord chart = computed(birthAt(1975, 7, 21, 16, 45, -2, 48.85, 2.35));
        EXPECT_EQ(chart.houseSystem, system);
        for (const int angle : {ascendant, midheaven}) {
            EXPECT_EQ(chart.speed[angle], 1.0);
            EXPECT_EQ(chart.latitudeSpeed[angle], 0);
            EXPECT_EQ(chart.latitude[angle], 0);
        }
        // The Ascendant and Midheaven are copies of cusps 1 and 10, so whatever changes the cusps
        // has to update both.
        EXPECT_EQ(chart.longitude[ascendant], chart.cusp[1]);
        EXPECT_EQ(chart.longitude[midheaven], chart.cusp[10]);
        EXPECT_EQ(chart.obliquity, astro::meanObliquity(astro::theoryDays(chart.dayNumber)));
        double alpha = 0, delta = 0;
        // The expected values repeat the conversion with the chart's stored obliquity, which is
        // why they can be compared exactly.
        astro::eclipticToEquatorial(chart.cusp[1], 0, astro::Obliquity(chart.obliquity), alpha,
                                    delta);
        EXPECT_EQ(chart.rightAscension[ascendant], alpha);
        EXPECT_EQ(chart.declination[ascendant], delta);
        // The Midheaven is the upper meridian of every mundane position (the cusps take the true
        // obliquity of the date, the transform the mean one: a few ten-thousandths apart).
        EXPECT_NEAR(chart.rightAscension[midheaven],
                    astro::normalize360(15 * astro::trueHouseSky(chart.dayNumber).gst + 2.35),
                    1e-3);
    }
}

// Zero means that the chart has no Antivertex. It is missing at 23.9 north and 10 south and
// present at 40.4, so the rule covers both hemispheres.
TEST_F(ChartComputation, AntivertexVanishesNearTheEquator) {
    EXPECT_EQ(computed(birthAt(1990, 1, 5, 12, 0, 0, 23.9, 10)).antivertex, 0);
    EXPECT_EQ(computed(birthAt(1990, 1, 5, 12, 0, 0, -10, 10)).antivertex, 0);
    EXPECT_NE(computed(birthAt(1990, 1, 5, 12, 0, 0, 40.4, -3.7)).antivertex, 0);
}

TEST_F(ChartComputation, TimeErrorAboveElevenPointNineHoursMakesTheTimeUncertain) {
    struct Case {
        double timeError;
        bool uncertain;
    };
    // The limit itself still counts as certain: 11.9 does not set the flag and 11.91 does.
    for (const Case c : {Case{0, false}, Case{11.9, false}, Case{11.91, true}, Case{12, true}}) {
        chartdata::BirthRecord birth = birthAt(1990, 1, 5, 12, 0, -1);
        birth.timeError = c.timeError;
        ChartRecord chart = computed(birth);
        EXPECT_EQ(chart.timeUncertain, c.uncertain) << c.timeError;
        // The time error changes nothing else in the chart.
        chart.timeUncertain = false;
        // The flag was cleared just above, so equality shows that it is the one field the time
        // error reaches.
        EXPECT_EQ(chart, computed(birthAt(1990, 1, 5, 12, 0, -1)));
    }
}

// The phase is 0 at day 11074.67 and grows by 360 in 27.2753 days. A quarter period before the
// origin gives 270 and not -90, but far earlier dates come out negative, so callers cannot count
// on a value from 0 to 360.
TEST_F(ChartComputation, CycleAngleIsThePhaseOfTheSolarRotation) {
    EXPECT_NEAR(cycleAngle(11074.67), 0, 1e-7);
    EXPECT_NEAR(cycleAngle(11074.67 + 27.2753 / 4), 90, 1e-7);
    EXPECT_NEAR(cycleAngle(11074.67 - 27.2753 / 4), 270, 1e-7);
    // Before about 1802 the phase comes out negative.
    EXPECT_LT(cycleAngle(astro::dayNumber(1800, 1, 1, 0, 0, 0) + 5), 0);
    EXPECT_EQ(computed(birthAt(1990, 1, 5, 12, 0, 0)).cycleAngle,
              cycleAngle(astro::dayNumber(1990, 1, 5, 12, 0, 0)));
}

TEST_F(ChartComputation, ChartKeepsTheOptionsItWasComputedWith) {
    // The values go by position: simplified, heliocentric, house system. Each differs from what
    // the later chart with default options reports, apart from the system, which is compared by
    // name.
    options = {true, true, astro::HouseSystem::koch};
    const chartdata::BirthRecord birth = birthAt(1990, 1, 5, 12, 0, -1);
    const ChartRecord chart = computed(birth);
    EXPECT_TRUE(chart.simplified);
    EXPECT_TRUE(chart.heliocentric);
    EXPECT_EQ(chart.houseSystem, astro::HouseSystem::koch);
    // The options are reset before the houses are asked for again, so the unchanged copy shows
    // that the record's own settings are what counts.
    options = ChartOptions{};
    ChartRecord copy = chart;
    rehouseChart(birth, astro::HouseSystem::koch, copy);  // same house system: nothing to do
    EXPECT_EQ(copy, chart);
    const ChartRecord again = computed(birth);
    EXPECT_FALSE(again.simplified);
    EXPECT_FALSE(again.heliocentric);
    // Mars has to differ as well, which shows that the options changed the computation and not
    // just the recorded flags.
    EXPECT_NE(again.longitude[mars], chart.longitude[mars]);
}

TEST_F(ChartComputation, HeliocentricChartMovesOnlyThePlanets) {
    for (const bool fast : {false, true}) {
        options.simplified = fast;
        const chartdata::BirthRecord birth = birthAt(1961, 4, 12, 9, 7, -3, 55.75, 37.6);
        const ChartRecord geocentric = computed(birth);
        options.heliocentric = true;
        const ChartRecord heliocentric = computed(birth);
        // Switched off again for the next pass, whose first chart has to be geocentric.
        options.heliocentric = false;
        // These three keep their geocentric places in a heliocentric chart, and so do the cusps.
        for (const int body : {node, sun, moon}) {
            EXPECT_EQ(heliocentric.longitude[body], geocentric.longitude[body]) << body;
            EXPECT_EQ(heliocentric.latitude[body], geocentric.latitude[body]) << body;
        }
        EXPECT_EQ(heliocentric.cusp, geocentric.cusp);
        for (int body = mercury; body <= pluto; ++body) {
            if (body == pluto && fast) continue;  // the simplified chart takes Pluto unblended
            const auto position =
                astro::bodyPosition(fast, bodyLetters[body], geocentric.dayNumber);
            // The expected place is the theory's own heliocentric output at the chart's moment, in
            // the same accuracy mode.
            EXPECT_NEAR(heliocentric.longitude[body], position.helioLongitude, 1e-9) << body;
            EXPECT_NEAR(heliocentric.latitude[body], position.helioLatitude, 1e-9) << body;
        }
        // Mars seen from the Sun stands elsewhere than seen from the Earth.
        EXPECT_GT(angularError(heliocentric.longitude[mars], geocentric.longitude[mars]), 0.5);
    }
}

TEST_F(ChartComputation, RehouseChartRecomputesOnlyTheHouses) {
    const chartdata::BirthRecord birth = birthAt(1975, 7, 21, 16, 45, -2, 48.85, 2.35);
    const ChartRecord placidus = computed(birth);
    ChartRecord rehoused = placidus;
    // The houses are replaced in a copy, so the original remains for comparison. The birth is
    // passed again along with the record.
    rehouseChart(birth, astro::HouseSystem::koch, rehoused);
    options.houseSystem = astro::HouseSystem::koch;
    const ChartRecord koch = computed(birth);
    EXPECT_EQ(rehoused.houseSystem, astro::HouseSystem::koch);
    EXPECT_EQ(rehoused.dayNumber, koch.dayNumber);
    EXPECT_EQ(rehoused.cusp, koch.cusp);
    // Cusp 11 is an intermediate cusp that the house system affects, so a difference here shows
    // that the new system was really applied.
    EXPECT_NE(rehoused.cusp[11], placidus.cusp[11]);
    // The angles follow the cusps, so their equatorial coordinates must agree with those of a
    // chart computed whole.
    for (const int angle : {ascendant, midheaven}) {
        EXPECT_EQ(rehoused.longitude[angle], koch.longitude[angle]);
        EXPECT_EQ(rehoused.rightAscension[angle], koch.rightAscension[angle]);
        EXPECT_EQ(rehoused.declination[angle], koch.declination[angle]);
    }
    for (int body = 0; body < computedBodyCount; ++body) {
        EXPECT_EQ(rehoused.longitude[body], placidus.longitude[body]);
        // Mundane positions do not depend on the house system chosen and have to survive the
        // change.
        EXPECT_EQ(rehoused.mundanePosition[body], placidus.mundanePosition[body]);
    }
    EXPECT_EQ(rehoused.antivertex, placidus.antivertex);
}

// A chart computed beyond a polar circle is marked: its cusps are only stand-ins.
TEST_F(ChartComputation, ChartsBeyondThePolarCirclesMarkTheirCusps) {
    struct Case {
        double latitude;
        bool undefined;
    };
    for (const astro::HouseSystem system : houseSystems) {
        options.houseSystem = system;
        // The polar circle lies at 90 degrees less the obliquity, about 66.56 in 1990, between the
        // 66.5 and 66.6 tried here. The southern cases show that the sign of the latitude does not
        // matter.
        for (const Case c : {Case{0, false}, Case{66.5, false}, Case{-66.5, false},
                             Case{66.6, true}, Case{-70, true}, Case{89, true}})
            EXPECT_EQ(computed(birthAt(1990, 1, 5, 12, 0, 0, c.latitude, 20)).cuspsUndefined,
                      c.undefined)
                << c.latitude;
    }
}

// A Greenwich difference of a trillion hours is a moment some hundred million years away: every
// reduction of the theories must take it in one step and leave finite values.
TEST_F(ChartComputation, AFarAbsurdMomentGivesFiniteValues) {
    // Both signs are tried because reducing a negative angle takes a different path: a truncated
    // remainder keeps the sign and needs one turn added.
    for (const double difference : {1e12, -1e12}) {
        for (const bool fast : {false, true}) {
            for (const bool heliocentric : {false, true}) {
                options = {fast, heliocentric, astro::HouseSystem::koch};
                const ChartRecord chart = computed(birthAt(1990, 1, 5, 12, 0, difference));
                // The loop runs through the Midheaven, so the angles derived from the houses are
                // covered as well as the bodies.
                for (int i = 0; i <= midheaven; ++i) {
                    EXPECT_TRUE(std::isfinite(chart.longitude[i]) &&
                                std::isfinite(chart.latitude[i]) &&
                                std::isfinite(chart.rightAscension[i]) &&
                                std::isfinite(chart.declination[i]) &&
                                std::isfinite(chart.speed[i]))
                        << difference << (fast ? " fast " : " precise ") << heliocentric << ' '
                        << i;
                    // Finite is not enough. Code that derives a sign or a house from a longitude
                    // relies on this half-open range.
                    EXPECT_GE(chart.longitude[i], 0) << i;
                    EXPECT_LT(chart.longitude[i], 360) << i;
                }
            }
        }
    }
}

std::vector<std::string> recordedProgress;
// The reporter is a plain function without state of its own, so the texts go to a vector outside
// the fixture, which a test must clear before use. Each text is copied, because a string_view does
// not own its characters.
void recordProgress(std::string_view text) { recordedProgress.emplace_back(text); }

TEST_F(ChartComputation, ProgressNamesEachMomentAndPlanet) {
    struct Case {
        bool fast;
        std::string_view planets;
    };
    // Besides the node, seven letters are reported in the precise mode and an additional p in the
    // simplified one.
    for (const Case c : {Case{false, "hvmjsun"}, Case{true, "hvmjsunp"}}) {
        options.simplified = c.fast;
        recordedProgress.clear();
        // The chart itself is not needed, only the calls made to the reporter while it is
        // computed.
        computed(birthAt(1990, 1, 5, 12, 0, -1), recordProgress);
        std::vector<std::string> expected;
        // Moment 1 comes before moment 0, and each begins with the node. That makes 2 * (1 + 7) =
        // 16 texts in the precise mode and 18 in the simplified one.
        for (const char moment : {'1', '0'}) {
            expected.emplace_back("Calculando Nel");
            for (const char letter : c.planets) {
                // The question marks at positions 11 and 13 are replaced by the moment and the
                // body's letter.
                std::string text = "Calculando ?/?";
                text[11] = moment;
                text[13] = letter;
                expected.push_back(text);
            }
        }
        // Comparing the whole list also catches a text that is repeated, surplus or out of order.
        EXPECT_EQ(recordedProgress, expected);
    }
}

// What the theories reach against the reference (degrees), and the daily motions, which are a
// day's difference rather than the instantaneous rate: half a day of the body's acceleration.
struct Bound {
    // Also the prefix of the reference columns, as in moon_lon, moon_lat and moon_speed.
    const char* name;
    // A negative latitude bound means that the latitude is not checked. The speed has a single
    // bound for both accuracy modes.
    double preciseLongitude, preciseLatitude, fastLongitude, fastLatitude, speed;
};
// The order has to follow the body indices, since entry i is paired with the chart's values at i.
// An entry left out would leave a null name at the end of the array.
constexpr Bound bounds[computedBodyCount] = {
    {"node", 0.05, -1, 0.05, -1, 0.001},         {"sun", 0.01, 0.001, 0.04, 0.001, 0.002},
    {"moon", 0.035, 0.008, 0.3, 0.09, 0.4},      {"mercury", 0.02, 0.006, 0.05, 0.007, 0.12},
    {"venus", 0.03, 0.008, 0.06, 0.012, 0.04},   {"mars", 0.03, 0.008, 0.14, 0.01, 0.01},
    {"jupiter", 0.03, 0.008, 0.5, 0.02, 0.003},  {"saturn", 0.08, 0.01, 0.45, 0.03, 0.003},
    {"uranus", 0.03, 0.008, 0.12, 0.005, 0.001}, {"neptune", 0.025, 0.007, 0.08, 0.02, 0.001},
    {"pluto", 1.0, 0.35, 4.0, 0.35, 0.01},
};

TEST_F(ChartComputation, ReferenceBirthsStayWithinTheEngineBounds) {
    const std::vector<testsupport::ReferenceRow> rows = testsupport::readReferenceEphemeris();
    // A short or empty table would let the bounds pass on few births or none, so the number of
    // rows is fixed.
    ASSERT_EQ(rows.size(), 160u);
    for (const bool fast : {false, true}) {
        options.simplified = fast;
        // One row per body with the largest error in longitude, latitude and speed, started afresh
        // for each accuracy mode.
        std::array<std::array<double, 3>, computedBodyCount> worst{};
        double worstAscendant = 0, worstMidheaven = 0;
        for (const testsupport::ReferenceRow& row : rows) {
            const ChartRecord chart = computed(testsupport::birthOf(row));
            for (int i = 0; i < computedBodyCount; ++i) {
                const std::string name = bounds[i].name;
                // Longitudes are compared around the circle, while latitudes and speeds do not
                // wrap and use the plain difference. A column missing from the reference makes
                // at() throw, which fails the test.
                const double longitudeError =
                    angularError(chart.longitude[i], row.value.at(name + "_lon"));
                worst[i][0] = std::max(worst[i][0], longitudeError);
                worst[i][1] = std::max(worst[i][1],
                                       std::fabs(chart.latitude[i] - row.value.at(name + "_lat")));
                worst[i][2] = std::max(worst[i][2],
                                       std::fabs(chart.speed[i] - row.value.at(name + "_speed")));
            }
            // The reference columns are Placidus cusps, so this relies on the house system that
            // the default options choose.
            worstAscendant =
                std::max(worstAscendant, angularError(chart.cusp[1], row.value.at("placidus_1")));
            worstMidheaven =
                std::max(worstMidheaven, angularError(chart.cusp[10], row.value.at("placidus_10")));
        }
        // The errors are printed even when everything passes, so the margin left under each bound
        // can be seen when a theory is changed.
        std::cout << (fast ? "fast" : "precise") << " largest errors (lon, lat, speed):\n";
        for (int i = 0; i < computedBodyCount; ++i) {
            const Bound& b = bounds[i];
            std::cout << std::setw(10) << b.name << std::fixed << std::setprecision(5)
                      << std::setw(10) << worst[i][0] << std::setw(10) << worst[i][1]
                      << std::setw(10) << worst[i][2] << '\n';
            EXPECT_LE(worst[i][0], fast ? b.fastLongitude : b.preciseLongitude) << b.name;
            // Skips the node, whose latitude bounds are -1 and would fail for any error at all.
            if (b.preciseLatitude >= 0) {
                EXPECT_LE(worst[i][1], fast ? b.fastLatitude : b.preciseLatitude) << b.name;
            }
            EXPECT_LE(worst[i][2], b.speed) << b.name;
        }
        // Both limits hold in either accuracy mode, and the Ascendant is given a wider one than
        // the Midheaven.
        EXPECT_LE(worstAscendant, 0.15);
        EXPECT_LE(worstMidheaven, 0.02);
    }
}

}  // namespace
}  // namespace chart
