// The transit search: every exact moment is exact on the engine's own positions, no crossing that
// plain stepping finds is missed (the three passes of a retrograde loop included), and the orb's
// edges stand where the distance is the orb.
#include "chart/transits.h"

#include "astro/angles.h"
#include "astro/time.h"
#include "chart/aspects.h"
#include "chart/chart_computation.h"
#include "testsupport/reference_birth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace chart {
namespace {

// The signed arc from target to longitude, folded into -180..180. fmod keeps the sign of the
// difference, so both corrections are needed: 350 against 10 gives 340 and then -20, while 10
// against 350 gives -340 and then 20.
double distanceFrom(double longitude, double target) {
    double d = std::fmod(longitude - target, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// A natal chart's points, fixed so that the test does not depend on the chart computation.
std::vector<NatalPoint> natalPoints() {
    return {{1, 211.4}, {2, 45.0}, {5, 300.25}, {6, 12.9}, {11, 158.7}, {12, 77.3}};
}

// Aspect kinds count from 1, so the loop runs up to and including aspectCount, and an event's
// aspectKind indexes the aspects table directly.
std::vector<TransitAspect> everyAspect(double orb) {
    std::vector<TransitAspect> result;
    for (int k = 1; k <= aspectCount; ++k) result.push_back({k, aspects[k].angle, orb});
    return result;
}

const double year2000 = astro::dayNumber(2000, 1, 1, 0, 0, 0);

TEST(Transits, EveryExactMomentIsExactOnTheEnginesPositions) {
    TransitQuery query{{1, 2, 3, 5, 6, 10}, natalPoints(), everyAspect(1), year2000, year2000 + 366};
    const std::vector<TransitEvent> events = findTransits(query);
    // The checks below sit in a loop over the events and would pass on an empty list, so a large
    // count is demanded first.
    ASSERT_GT(events.size(), 500u);
    for (const TransitEvent& e : events) {
        const double longitude = transitingLongitude(e.body, e.exact);
        double natal = 0;
        for (const NatalPoint& p : query.natalPoints)
            if (p.index == e.natalPoint) natal = p.longitude;
        const double angle = aspects[e.aspectKind].angle;
        // An event does not tell on which side of the natal point its aspect fell, so the nearer
        // of the two targets counts. A square to 12.9 is exact at 102.9 or at 282.9.
        const double deviation = std::min(std::fabs(distanceFrom(longitude, natal + angle)),
                                          std::fabs(distanceFrom(longitude, natal - angle)));
        // In arc seconds. The search stops refining below a hundredth of one, which leaves a wide
        // margin here.
        EXPECT_LT(deviation * 3600, 1.0) << "body " << e.body << " at " << e.exact;
        EXPECT_GE(e.exact, query.firstDay);
        EXPECT_LE(e.exact, query.lastDay);
    }
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1].exact, events[i].exact);
}

// Stepping a quarter of a day at a time with the engine: the moments (to the step) where the
// body passes each target.
std::vector<double> steppedCrossings(int body, bool trueNode, double target, double from,
                                     double to) {
    std::vector<double> found;
    double before = distanceFrom(transitingLongitude(body, from, trueNode), target);
    for (double day = from + 0.25; day <= to; day += 0.25) {
        const double now = distanceFrom(transitingLongitude(body, day, trueNode), target);
        // The distance also changes sign opposite the target, where it jumps from near 180 to near
        // -180: 179 to -178 is a change of 357, and the limit of 90 rejects it. The day noted is
        // the end of the step, so the crossing lies in the quarter day before it.
        if ((before < 0) != (now < 0) && std::fabs(now - before) < 90) found.push_back(day);
        before = now;
    }
    return found;
}

// Compares the search with plain stepping in both directions: each stepped crossing must have a
// listed event, and the counts must agree. This needs targets that no body passes twice within one
// quarter-day step, since stepping sees no change of sign there while the search may list both
// passes.
TEST(Transits, NoCrossingThatSteppingFindsIsMissed) {
    struct Case {
        int body;
        double years;
        bool trueNode;  // the true node, which stops and turns twice a year
    };
    for (const Case c : {Case{2, 0.2, false}, Case{3, 3, false}, Case{5, 10, false},
                         Case{6, 10, false}, Case{7, 10, false}, Case{0, 19, true},
                         Case{extraPointIndex(lilith), 10, false}, Case{extraPointIndex(chiron), 10, false},
                         Case{extraPointIndex(pallas), 5, false}, Case{extraPointIndex(vesta), 5, false}}) {
        SCOPED_TRACE(c.body);
        const double from = year2000, to = year2000 + 365.25 * c.years;
        const NatalPoint point{1, 211.4};
        // One natal point gives three longitudes to cross: the conjunction at 211.4 and the
        // squares at 301.4 and 121.4.
        const TransitQuery query{{c.body}, {point}, {{8, 90, 1}, {1, 0, 1}}, from, to, c.trueNode};
        const std::vector<TransitEvent> events = findTransits(query);
        for (const double target : {211.4, 211.4 + 90, 211.4 - 90}) {
            const int kind = target == 211.4 ? 1 : 8;
            std::vector<double> listed;
            for (const TransitEvent& e : events) {
                const double longitude = transitingLongitude(c.body, e.exact, c.trueNode);
                // Both squares carry the same kind, so the body's longitude at the exact moment
                // decides which of the two targets the event belongs to.
                if (e.aspectKind == kind && std::fabs(distanceFrom(longitude, target)) < 0.001)
                    listed.push_back(e.exact);
            }
            const std::vector<double> stepped =
                steppedCrossings(c.body, c.trueNode, target, from, to);
            for (const double day : stepped) {
                bool near = false;
                // The same window that steppedCrossings leaves open: after the previous sample, up
                // to and including the noted day.
                for (const double exact : listed) near = near || (exact > day - 0.25 && exact <= day);
                EXPECT_TRUE(near) << "stepping crossed " << target << " near day " << day;
            }
            // The loop above would not notice an event listed twice or one that stepping never
            // saw; the equal counts do.
            EXPECT_EQ(listed.size(), stepped.size()) << target;
        }
    }
}

TEST(Transits, TargetsAtTheStartOfAriesAreFoundFromBothSides) {
    // Conjunctions just after 0° and oppositions just before 360°: the Moon crosses each once a
    // month, whichever side of the wrap its samples fall.
    const std::vector<NatalPoint> points = {{1, 1e-9}, {2, 180 - 1e-9}, {3, 359.9999999}};
    const TransitQuery query{{2}, points, {{1, 0, 1}, {2, 180, 1}}, year2000, year2000 + 365.25};
    const std::vector<TransitEvent> events = findTransits(query);
    for (const NatalPoint& point : points)
        for (const int kind : {1, 2}) {
            // The sum may pass 360, as 359.9999999 + 180 does; distanceFrom folds it, so it needs
            // no normalizing.
            const double target = point.longitude + (kind == 2 ? 180 : 0);
            // Conjunction and opposition have a single target each, so point and kind are enough
            // to pick out the events of one target.
            const auto listed = std::count_if(events.begin(), events.end(), [&](const TransitEvent& e) {
                return e.natalPoint == point.index && e.aspectKind == kind;
            });
            EXPECT_EQ(static_cast<std::size_t>(listed), steppedCrossings(2, false, target, year2000, year2000 + 365.25).size())
                << point.longitude << " aspect " << kind;
        }
}

TEST(Transits, EveryWorkerCountFindsTheSameEvents) {
    std::vector<NatalPoint> points;
    for (int point = 0; point < 12; ++point) points.push_back({point, 17.3 + 29.9 * point});
    const TransitQuery query{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, points,
                             {{1, 0, 1}, {2, 180, 1}, {3, 120, 2}, {8, 90, 1.5}, {5, 60, 0.5}},
                             year2000, year2000 + 3 * 365.25};
    // The run with one worker is the reference for the others.
    const std::vector<TransitEvent> alone = findTransits(query, 1);
    ASSERT_GT(alone.size(), 1000u);
    // Compares whole lists, order included. The number of pieces a track is cut into depends on
    // the number of workers, so this holds only while the pieces' finds are joined in track order
    // and the final sort is stable.
    for (const int workers : {2, 3, 16}) EXPECT_EQ(findTransits(query, workers), alone) << workers;
}

// A point a degree short of where a planet turns back is passed three times: forward, backward
// in the loop, forward again.
TEST(Transits, ARetrogradeLoopOverAPointGivesThreePasses) {
    for (const int body : {3, 5, 6, 7}) {
        SCOPED_TRACE(body);
        double day = year2000, station = 0;
        // Starts false so that a body already moving backward at the start is not taken for one at
        // its station; it must first be seen moving forward.
        bool direct = false;
        for (double before = transitingLongitude(body, day);; day += 0.25) {
            const double now = transitingLongitude(body, day + 0.25);
            const bool forward = distanceFrom(now, before) > 0;
            if (direct && !forward) {
                // The break skips the loop's increment, so day stays at the sample whose longitude
                // is kept here, the last one reached moving forward.
                station = before;
                break;
            }
            direct = forward;
            before = now;
        }
        // One degree back from the turn, so the body passes it shortly before the station, again
        // in the loop and once more after it.
        const NatalPoint point{1, station - 1};
        // The period is part of the expectation: it must hold all three passes, yet Mercury is
        // back at the same longitude after about a year, so a longer one can add a fourth.
        const std::vector<TransitEvent> events =
            findTransits({{body}, {point}, {{1, 0, 1}}, day - 200, day + 400});
        ASSERT_EQ(events.size(), 3u);
        EXPECT_FALSE(events[0].retrograde);
        EXPECT_TRUE(events[1].retrograde);
        EXPECT_FALSE(events[2].retrograde);
    }
}

TEST(Transits, TheOrbIsEnteredAndLeftWhereTheDistanceIsTheOrb) {
    const TransitQuery query{{1, 5}, {{1, 211.4}}, {{3, 120, 2}}, year2000, year2000 + 3 * 365.25};
    const std::vector<TransitEvent> events = findTransits(query);
    ASSERT_FALSE(events.empty());
    for (const TransitEvent& e : events) {
        // Both edges are optional, absent where the sampled track ends before the orb does, so
        // this must stop the test before they are dereferenced.
        ASSERT_TRUE(e.enters && e.leaves);
        EXPECT_LT(*e.enters, e.exact);
        EXPECT_GT(*e.leaves, e.exact);
        // An edge may lie outside the query's period, because the track is sampled for a margin
        // beyond both ends.
        for (const double edge : {*e.enters, *e.leaves}) {
            const double longitude = transitingLongitude(e.body, edge);
            const double deviation = std::min(std::fabs(distanceFrom(longitude, 211.4 + 120)),
                                              std::fabs(distanceFrom(longitude, 211.4 - 120)));
            // Looser than the check of exact moments: the edges are read off the interpolated
            // track and are not refined on the engine's positions.
            EXPECT_NEAR(deviation, 2, 0.01) << "body " << e.body;
        }
    }
}

// An extra point moving: its transits are exact on extraPointPlace, the engine's own place of it.
// Its table starts on the last day of 1799: a period across that day finds the transits after it
// alone, one before it none.
TEST(Transits, AnExtraPointMovesByItsPlaceAndOnlyWhereItsTableReaches) {
    const auto exactOnItsPlace = [](const TransitEvent& e, const NatalPoint& point, double angle) {
        // Takes the extra point's own number, whereas the query and its events use extraPointIndex
        // of it.
        const std::optional<EclipticPlace> place = extraPointPlace(chiron, e.exact, false, false);
        if (!place) return false;
        // The absolute distance covers both sides of the point at once: a place of 30.25 against
        // 300.25 is 90 away, exact for a square.
        return std::fabs(std::fabs(distanceFrom(place->longitude, point.longitude)) - angle) * 3600 < 1.0;
    };
    const int body = extraPointIndex(chiron);
    const TransitQuery query{{body}, natalPoints(), everyAspect(2), year2000, year2000 + 5 * 365.25};
    const std::vector<TransitEvent> events = findTransits(query);
    ASSERT_GT(events.size(), 20u);
    for (const TransitEvent& e : events) {
        EXPECT_EQ(e.body, body);
        const auto point = std::find_if(query.natalPoints.begin(), query.natalPoints.end(),
                                        [&](const NatalPoint& p) { return p.index == e.natalPoint; });
        EXPECT_TRUE(exactOnItsPlace(e, *point, aspects[e.aspectKind].angle)) << e.exact;
    }

    const double tableStart = astro::dayNumber(1799, 12, 31, 12, 0, 0);
    const std::vector<NatalPoint> sweep = {{1, 0}, {2, 45}, {3, 90}, {4, 135}};
    const std::vector<TransitEvent> acrossTheStart =
        findTransits({{body}, sweep, everyAspect(2), tableStart - 3 * 365.25, tableStart + 3 * 365.25});
    ASSERT_FALSE(acrossTheStart.empty());
    for (const TransitEvent& e : acrossTheStart) {
        // A day of slack about the table's first moment.
        EXPECT_GE(e.exact, tableStart - 1) << e.exact;
        EXPECT_TRUE(std::isfinite(e.exact));
    }
    EXPECT_TRUE(std::isnan(transitingLongitude(body, tableStart - 400)));
    // The track reaches 400 days past the period for this body, just up to the table's start, so a
    // sample with a position lies far beyond lastDay and yields no event.
    EXPECT_TRUE(findTransits({{body}, sweep, everyAspect(2), tableStart - 800, tableStart - 400}).empty());
}

TEST(Transits, AnEmptyOrBackwardPeriodOrAnUnknownBodyFindsNothing) {
    const std::vector<TransitAspect> conjunction{{1, 0, 1}};
    EXPECT_TRUE(findTransits({{1}, natalPoints(), conjunction, year2000, year2000 - 1}).empty());
    // 11 and -1 lie just outside the bodies 0 to 10, and 11 is not the index of an extra point
    // either; such bodies are skipped.
    EXPECT_TRUE(findTransits({{11, -1}, natalPoints(), conjunction, year2000, year2000 + 30}).empty());
    EXPECT_TRUE(findTransits({{1}, {}, conjunction, year2000, year2000 + 30}).empty());
}

// Fortune and "Infortunio" come from the Ascendant as on the wheel; without a birth time the
// points made from the houses take no part.
TEST(Transits, NatalPointsOfTheAspectingSet) {
    chartdata::BirthRecord birth = testsupport::firstReferenceBirth();
    ChartRecord natal;
    computeChart(birth, {}, natal);
    // Each point's bit is its index, and the result comes in index order whatever the order of the
    // bits here.
    const auto set = static_cast<std::uint16_t>((1u << sun) | (1u << fortune) | (1u << infortunio));
    const std::vector<NatalPoint> points = aspectingPoints(natal, set);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].index, sun);
    EXPECT_DOUBLE_EQ(
        points[1].longitude,
        astro::normalize360(natal.cusp[1] + natal.longitude[moon] - natal.longitude[sun]));
    EXPECT_DOUBLE_EQ(
        points[2].longitude,
        astro::normalize360(natal.cusp[1] + natal.longitude[mars] - natal.longitude[saturn]));
    // Only the flag differs from the record above; the cusps stay filled in, so the flag alone
    // must drop the two points.
    ChartRecord unknownTime = natal;
    unknownTime.timeUncertain = true;
    const std::vector<NatalPoint> withoutHouses = aspectingPoints(unknownTime, set);
    ASSERT_EQ(withoutHouses.size(), 1u);
    EXPECT_EQ(withoutHouses[0].index, sun);
}

// The extra points the chart shows are natal points too, after the sixteen.
TEST(Transits, TheExtraPointsShownAreNatalPointsAfterTheSixteen) {
    const chartdata::BirthRecord birth = testsupport::firstReferenceBirth();
    ChartOptions options;
    ChartRecord natal;
    computeChart(birth, options, natal);
    // With the default options no extra point is shown.
    EXPECT_TRUE(extraNatalPoints(natal).empty());
    // The bits are the extra points' own numbers, while the indices expected below are shifted by
    // pointCount and so cannot collide with the sixteen.
    options.extraPoints = 1 << lilith | 1 << juno;
    computeChart(birth, options, natal);
    const std::vector<NatalPoint> points = extraNatalPoints(natal);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].index, pointCount + lilith);
    EXPECT_EQ(points[0].longitude, natal.extra[lilith].longitude);
    EXPECT_EQ(points[1].index, pointCount + juno);
    EXPECT_EQ(points[1].longitude, natal.extra[juno].longitude);
}

}  // namespace
}  // namespace chart
