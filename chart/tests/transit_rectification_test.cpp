// Rectification by the events of a life, on a life built from known transits: the dates on which
// slow bodies stood exactly on the angles of one birth time are given as events, and the search
// over a window of birth times finds that time.
#include "chart/transit_rectification.h"

#include "astro/ayanamsa.h"
#include "astro/time.h"
#include "astro/body_position.h"
#include "chart/chart_computation.h"
#include "chart/progressions.h"
#include "chart/transits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chart {
namespace {

constexpr double minute = 1.0 / 1440;

TEST(TransitRectification, FindsTheBirthTimeTheEventsWereBuiltFrom) {
    const double latitude = 40.4, longitude = -3.7;
    int directions = 0;
    for (const double birth : {astro::dayNumber(1975, 6, 15, 8, 20, 0), astro::dayNumber(1961, 11, 2, 23, 5, 0)}) {
        SCOPED_TRACE(birth);
        const astro::HouseSet angles = astro::houseSet(astro::HouseSystem::placidus, houseSky(birth, false), latitude,
                                                       longitude);
        // The exact conjunctions, oppositions and squares of Jupiter to Pluto to the two angles
        // over thirty years of the life, two years apart at least, as the events of a life
        // come; each given at the noon of its date.
        TransitQuery query;
        query.bodies = {6, 7, 8, 9, 10};
        query.natalPoints = {{11, angles.ascendant}, {12, angles.midheaven}};
        query.aspects = {{1, 0, 1}, {7, 180, 1}, {8, 90, 1}};
        query.firstDay = birth + 20 * 365.25;
        query.lastDay = birth + 50 * 365.25;
        RectificationRequest request;
        request.latitude = latitude;
        request.longitude = longitude;
        for (const TransitEvent& t : findTransits(query)) {
            if (request.events.size() == 8) break;
            if (request.events.empty() || t.exact > request.events.back() + 2 * 365.25)
                request.events.push_back(std::floor(t.exact) + 0.5);
        }
        ASSERT_GE(request.events.size(), 5u);
        request.firstDay = birth - 3.0 / 24;
        request.lastDay = birth + 2.5 / 24;
        const std::vector<CandidateTime> best = rectifyByEvents(request, 5);
        ASSERT_FALSE(best.empty());
        EXPECT_NEAR(best[0].dayNumber, birth, 3 * minute);
        for (std::size_t i = 1; i < best.size(); ++i) {
            EXPECT_LE(best[i].score, best[i - 1].score);
            EXPECT_GT(std::fabs(best[i].dayNumber - best[0].dayNumber), 10 * minute);
        }
        // Every event hits an angle at that time, and each hit is what it says.
        const CandidateTime at = scoreBirthTime(request, birth);
        for (std::size_t e = 0; e < request.events.size(); ++e) {
            bool hit = false;
            for (const AngleHit& h : at.hits) hit = hit || (h.event == static_cast<int>(e) && !h.direction && h.body >= 6);
            EXPECT_TRUE(hit) << e;
        }
        // A transit: the body of the event's date; a direction: the natal body moved on by the
        // progressed Sun's advance, a day for a year of age.
        const astro::BodyPositions natal = astro::precisePositions(birth);
        for (const AngleHit& h : at.hits) {
            const double angle = h.angle == 0 ? angles.ascendant : angles.midheaven;
            const double event = request.events[static_cast<std::size_t>(h.event)];
            const double arc = astro::bodyPosition(false, 'e', birth + (event - birth) / tropicalYear).longitude -
                               natal[1].longitude;
            const double moving = h.direction ? natal[static_cast<std::size_t>(h.body)].longitude + arc
                                              : transitingLongitude(h.body, event);
            EXPECT_NEAR(std::fabs(std::fabs(std::remainder(moving - angle, 360.0)) - h.aspect), h.separation, 1e-6);
            EXPECT_LE(h.separation, h.direction ? directionOrb : transitOrb);
            if (h.direction) {
                EXPECT_TRUE(h.aspect == 0 || h.aspect == 90 || h.aspect == 180);
                ++directions;
            }
        }
    }
    EXPECT_GT(directions, 0);
}

// In a sidereal zodiac the angles are the birth's less its ayanamsa, the transiting bodies less
// the ayanamsa of each event, and the solar arc the sidereal Sun's advance: each hit is what it
// says in those longitudes.
TEST(TransitRectification, ASiderealZodiacTakesTheAyanamsaOfEachMoment) {
    const double birth = astro::dayNumber(1961, 11, 2, 23, 5, 0);
    RectificationRequest request;
    request.latitude = 40.4, request.longitude = -3.7;
    request.zodiac = {astro::Zodiac::Kind::faganBradley};
    for (int year = 20; year <= 60; year += 2) request.events.push_back(birth + year * 365.25);
    const auto sidereal = [&](double lambda, double day) {
        return lambda - astro::ayanamsa(request.zodiac, day);
    };
    const astro::HouseSet angles =
        astro::houseSet(astro::HouseSystem::placidus, houseSky(birth, false), request.latitude, request.longitude);
    const astro::BodyPositions natal = astro::precisePositions(birth);
    const CandidateTime at = scoreBirthTime(request, birth);
    ASSERT_GT(at.hits.size(), 5u);
    for (const AngleHit& h : at.hits) {
        const double angle = sidereal(h.angle == 0 ? angles.ascendant : angles.midheaven, birth);
        const double event = request.events[static_cast<std::size_t>(h.event)];
        const double progressed = birth + (event - birth) / tropicalYear;
        const double arc = sidereal(astro::bodyPosition(false, 'e', progressed).longitude, progressed) -
                           sidereal(natal[1].longitude, birth);
        const double moving = h.direction ? sidereal(natal[static_cast<std::size_t>(h.body)].longitude, birth) + arc
                                          : sidereal(transitingLongitude(h.body, event), event);
        EXPECT_NEAR(std::fabs(std::fabs(std::remainder(moving - angle, 360.0)) - h.aspect), h.separation, 1e-6);
    }
}

TEST(TransitRectification, NoEventsOrNoWindowGiveNoTimes) {
    RectificationRequest request;
    request.firstDay = 1000;
    request.lastDay = 1000.1;
    EXPECT_TRUE(rectifyByEvents(request, 10).empty());
    request.events = {9000};
    request.lastDay = 999;
    EXPECT_TRUE(rectifyByEvents(request, 10).empty());
    request.lastDay = NAN;
    EXPECT_TRUE(rectifyByEvents(request, 10).empty());
}

}  // namespace
}  // namespace chart
