// The chart record: the computed chart that every presentation reads (wheel, aspect grid, listings,
// coefficients, harmonics). Positions are never recomputed by a presentation; a change of birth
// data or of a computation setting computes the record again (chart_computation.h).
#pragma once

#include "astro/ayanamsa.h"
#include "astro/houses.h"
#include "chart/house_systems.h"
#include "chartdata/orb_table.h"

#include <array>
#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>

namespace chart {

// The sixteen chart points by body index; the letters "Nelhvmjsunpacfix" name them in this order.
inline constexpr std::string_view bodyLetters = chartdata::bodyLetters;
inline constexpr int pointCount = 16;
// The bodies the theories compute: indices 0..10, letters "Nelhvmjsunp".
inline constexpr int computedBodyCount = 11;

enum Body : int {
    node = 0,
    sun = 1,
    moon = 2,
    mercury = 3,
    venus = 4,
    mars = 5,
    jupiter = 6,
    saturn = 7,
    uranus = 8,
    neptune = 9,
    pluto = 10,
    ascendant = 11,
    midheaven = 12,
    fortune = 13,
    infortunio = 14,
    antivertexPoint = 15,
};

// Long names, eleven characters each, padded with blanks.
inline constexpr std::array<std::string_view, pointCount> longNames = {
    "Nodo Norte ", "El Sol     ", "La Luna    ", "Mercurio   ", "Venus      ", "Marte      ",
    "Jupiter    ", "Saturno    ", "Urano      ", "Neptuno    ", "Pluton     ", "Ascendente ",
    "Medio Cielo", "Fortuna    ", "Infortunio ", "Antivertex ",
};

// The index of a body letter, or -1 when the character is no body letter.
constexpr int bodyIndex(char letter) {
    const auto position = bodyLetters.find(letter);
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

using PointTable = std::array<double, pointCount>;

// The points a chart may show besides the sixteen, each when the display options choose it:
// Lilith (the mean lunar apogee), Chiron and the four large asteroids. The fast theories have
// only Lilith; Chiron and the asteroids show where their tables reach.
enum ExtraPoint : int { lilith = 0, chiron = 1, ceres = 2, pallas = 3, juno = 4, vesta = 5 };
inline constexpr int extraPointCount = 6;
static_assert(extraPointCount == chartdata::extraPointCount);  // the orb table's extra orbs
// A set of extra points, bit p for point p.
using ExtraPointSet = std::uint8_t;
constexpr bool contains(ExtraPointSet set, int point) { return (set >> point & 1) != 0; }

// Lists that hold both the sixteen and the extra points (the transits' natal points) give extra
// point p the index pointCount + p.
constexpr int extraPointIndex(int point) { return pointCount + point; }

// Long names as the listings give them, eleven characters each (code page 437).
inline constexpr std::array<std::string_view, extraPointCount> extraPointNames = {
    "Lilith     ", "Quir\xA2n     ", "Ceres      ", "Palas      ", "Juno       ", "Vesta      ",
};

// One extra point of a chart, with the fields the sixteen have.
struct ExtraPlace {
    bool shown = false;  // chosen, and computed at the chart's moment
    double longitude = 0, latitude = 0;            // degrees, longitude in [0, 360)
    double rightAscension = 0, declination = 0;    // degrees
    double mundanePosition = 0;                    // house units
    double speed = 0, latitudeSpeed = 0;           // degrees a day
    bool operator==(const ExtraPlace&) const = default;
};

struct ChartRecord {
    bool simplified = false;    // computed with the fast theories
    bool heliocentric = false;  // planets in heliocentric coordinates
    bool trueNode = false;      // the node is the true node, not the mean one
    ExtraPointSet extraPoints = 0;  // the extra points chosen
    // The zodiac of every longitude and cusp of the record, and what it takes from a tropical
    // longitude at dayNumber (0 in the tropical zodiac). The equatorial and mundane coordinates
    // are those of the sky, whatever the zodiac.
    astro::Zodiac zodiac{};
    double ayanamsa = 0;
    double dayNumber = 0;       // the moment in Universal Time
    // The mean obliquity of the ecliptic at dayNumber, degrees, with which the chart's points
    // are turned into equatorial coordinates; the value of 1899 December 31 until computed.
    double obliquity = 23.45229444;
    // By body index. computeChart fills longitude, latitude, rightAscension and declination for
    // 0..12, mundanePosition for 0..10 and speed, latitudeSpeed for 0..12 (the angles move 1.0
    // a day by convention). Entries 13..15 of longitude are filled by the wheel, unreduced.
    PointTable longitude{};        // degrees, 0..12 in [0, 360)
    PointTable latitude{};         // degrees
    PointTable rightAscension{};   // degrees, [0, 360)
    PointTable declination{};      // degrees
    PointTable mundanePosition{};  // house units: 10 Midheaven, 13 (= 1) Ascendant
    PointTable speed{};            // degrees a day, (-180, 180]
    PointTable latitudeSpeed{};    // degrees a day
    // 1..12 used; cusp[1] and cusp[10] are the Ascendant and the Midheaven in the quadrant
    // systems, and the entries ascendant and midheaven are those in every system.
    std::array<double, 13> cusp{};
    double antivertex = 0;          // degrees; 0 within 24 degrees of the equator
    double cycleAngle = 0;          // phase of the Sun's 27.2753-day rotation, degrees
    astro::HouseSystem houseSystem = astro::HouseSystem::placidus;  // the cusps' system
    bool timeUncertain = false;  // the birth time is unknown: the wheel draws no houses
    // Beyond a polar circle, where the system has no cusps: they are stand-ins, or Porphyry's
    // for the systems that fall back to it (cuspsDefined).
    bool cuspsUndefined = false;
    std::array<ExtraPlace, extraPointCount> extra{};  // by ExtraPoint
    bool operator==(const ChartRecord&) const = default;
};

// The extra points the chart shows, in their order.
inline auto shownExtraPoints(const ChartRecord& chart) {
    return std::views::iota(0, extraPointCount) |
           std::views::filter([&chart](int p) { return chart.extra[p].shown; });
}

// A longitude of the chart in the tropical zodiac, from which the equator and the horizon are
// measured.
inline double tropicalLongitude(const ChartRecord& chart, double lambda) {
    return lambda + chart.ayanamsa;
}

// Labels of the chart options, as the screens and listings show them (the house system's in
// house_systems.h).
constexpr std::string_view coordinatesLabel(bool heliocentric) {
    return heliocentric ? "-HELIOC-" : "-GEOCEN-";
}
constexpr std::string_view accuracyLabel(bool simplified) {
    return simplified ? "-Rapi-" : "-Prec-";
}

// "Tropical", or "Sideral " and the ayanamsa's name ("Sideral Lahiri"); the user's by its value
// at J2000 ("Sideral 23.8500°").
std::string zodiacLabel(const astro::Zodiac& zodiac);
// A sidereal zodiac in the few columns the listings' heading has left: "SID.LAHIRI", the user's
// "SID.23.8500".
std::string zodiacTag(const astro::Zodiac& zodiac);
// What a title of longitudes adds in a sidereal zodiac: " (Sideral Lahiri)"; nothing in the
// tropical one.
std::string siderealNote(const astro::Zodiac& zodiac);

}  // namespace chart
