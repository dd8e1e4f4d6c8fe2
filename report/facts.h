// What a report program reads: the charts it is given, as plain values. The program that runs a
// report fills them from its chart records (the interpreter never computes a position), so the
// interpreter stays a pure function of its program text, these values and the text files beside
// the program.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace report {

// The sixteen chart points by body index: node, Sun, Moon, Mercury ... Pluto, Ascendant,
// Midheaven, Fortune, "Infortunio", Antivertex.
inline constexpr int pointCount = 16;
inline constexpr int aspectCount = 11;

struct PointFacts {
    bool known = false;  // false: the chart gives no position for this point
    double longitude = 0, latitude = 0, declination = 0;  // degrees
    double speed = 0;                                     // degrees a day
};

// The aspect of a pair under the orb table: kind 1..11 (0 none), as the aspect table numbers
// them (conjunction, trine, sextile, quintile, biquintile, semisextile, opposition, square,
// sesquiquadrate, semisquare, quincunx); the deviation from exact, in degrees, and the orb
// allowed.
struct AspectFacts {
    int kind = 0;
    double deviation = 0, orb = 0;
};
using AspectTable = std::array<std::array<AspectFacts, pointCount>, pointCount>;

// One person's chart: the birth data, the points, the cusps and the aspects between its points.
struct PersonFacts {
    std::string name, place;  // code page 437
    char sex = ' ';
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // local date and time
    double latitude = 0, longitude = 0;  // degrees, north and east positive
    double greenwichDifference = 0;      // hours
    double timeError = 0;                // hours
    bool timeKnown = true;               // false when the birth time is unknown: no houses
    std::string houseSystem;             // "PLACIDUS", "KOCH", ...
    std::array<PointFacts, pointCount> points{};
    std::array<double, 13> cusps{};  // 1..12
    AspectTable aspects{};           // [i][j] for points i, j of this chart
};

// One transit of the prognosis: a moving body in aspect to a natal point of the first person;
// the moments as day numbers, with the entry into orb and the exit when the search found them.
struct TransitFacts {
    int body = 0, aspect = 0, natalPoint = 0;
    double exact = 0;
    bool entersKnown = false, leavesKnown = false;
    double enters = 0, leaves = 0;
    bool retrograde = false;
};

// Everything a run is given.
struct Charts {
    PersonFacts first, second;  // the second is the first again when no second person is given
    AspectTable between{};      // [i][j]: point i of the first against point j of the second
    std::vector<TransitFacts> transits;
    double periodStart = 0, periodEnd = 0;  // day numbers of the transits' period
};

}  // namespace report
