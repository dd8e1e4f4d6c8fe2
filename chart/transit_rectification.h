// Rectification of the birth time by the events of a life: for each candidate birth time of a
// window, the Ascendant and the Midheaven of that time are tried against the sky of each event's
// date. A transit scores when a slow body of the event's date stands in a major aspect to a
// candidate angle; a direction scores when a natal planet moved on by the solar arc of the
// event's date (the progressed Sun's advance, a day after birth for a year of life) stands in a
// hard aspect to one. A hit scores the weight of the body and of the aspect times how close it
// is, 1 exact and 0 at the orb's edge; each event counts its best transit and its best direction
// to each angle, the candidate's score is their sum, and the best times are the peaks of it.
#pragma once

#include "astro/ayanamsa.h"
#include "astro/houses.h"

#include <vector>

namespace chart {

struct RectificationRequest {
    double firstDay = 0, lastDay = 0;  // the window of birth moments, day numbers (Universal Time)
    double step = 1.0 / 1440;          // between candidates, days
    std::vector<double> events;        // the moments of the events (noon of their dates)
    astro::HouseSystem system = astro::HouseSystem::placidus;
    bool simplified = false;           // the sky of the chart's houses (houseSky)
    astro::Zodiac zodiac{};            // the chart's: the angles, transits and arcs are taken in it
    double latitude = 0, longitude = 0;
};

// The angles: 0 the Ascendant, 1 the Midheaven.
struct AngleHit {
    int event = 0;           // index into the request's events
    bool direction = false;  // a directed natal planet; else a transit
    int body = 0;            // body index
    int aspect = 0;          // degrees: 0, 60, 90, 120, 180
    int angle = 0;
    double separation = 0;   // degrees from exact
};

struct CandidateTime {
    double dayNumber = 0;
    double score = 0;
    std::vector<AngleHit> hits;
};

// The orbs: of the transits, in degrees of the angle (four minutes of birth time a degree); of
// the directions, a degree being about a year of the event's date.
inline constexpr double transitOrb = 1.5;
inline constexpr double directionOrb = 1.0;

// The candidate of one birth moment.
CandidateTime scoreBirthTime(const RectificationRequest& request, double birthDay);

// The `count` best candidates of the window, best first: the local peaks of the score, each the
// best within ten minutes of it.
std::vector<CandidateTime> rectifyByEvents(const RectificationRequest& request, int count);

}  // namespace chart
