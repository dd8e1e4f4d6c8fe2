// The transit search: the moments in a period when a moving body stands in an aspect to a natal
// point, with the moments it enters and leaves the aspect's orb. A pure function of its inputs:
// the positions come from the engine's precise theories.
#pragma once

#include "chart/chart_record.h"
#include "chart/step_workers.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace chart {

struct TransitAspect {
    int kind = 0;       // the aspect k of the aspect table (1..11)
    double angle = 0;   // degrees, 0..180
    double orb = 1;     // degrees
};

struct NatalPoint {
    int index = 0;         // body index of the chart's point table, or an extra point's index
    double longitude = 0;  // degrees
};

// The natal points of a chart that take part in aspects (bit b of the set for body b): the
// computed points with Fortune, "Infortunio" and the Antivertex, as the wheel derives them.
std::vector<NatalPoint> aspectingPoints(const ChartRecord& natal, std::uint16_t aspecting);

// The extra points the natal chart shows, as natal points of index extraPointIndex(p).
std::vector<NatalPoint> extraNatalPoints(const ChartRecord& natal);

// A set of transiting bodies, bit b for the body of index b: the eleven (0 node ... 10 Pluto) and
// the extra points at their indices extraPointIndex(p).
using TransitBodySet = std::uint32_t;
inline constexpr TransitBodySet transitBodyBit(int body) { return TransitBodySet{1} << body; }

// The bodies of a set in their order: the eleven, then the extra points.
std::vector<int> transitingBodies(TransitBodySet set);

struct TransitQuery {
    // Transiting bodies by index: 0 node, 1 Sun, 2 Moon ... 10 Pluto, and the extra points at
    // extraPointIndex(p).
    std::vector<int> bodies;
    std::vector<NatalPoint> natalPoints;
    std::vector<TransitAspect> aspects;
    double firstDay = 0, lastDay = 0;  // day numbers of the period
    bool trueNode = false;             // the transiting node is the true node, not the mean one
    astro::Zodiac zodiac{};            // the zodiac of the natal points and of the bodies' track
};

struct TransitEvent {
    double exact = 0;            // day number of the exact aspect
    std::optional<double> enters;  // entering the orb; none when it happened too long before
    std::optional<double> leaves;  // leaving the orb; none when it happens too long after
    int body = 0;                // transiting body index
    int aspectKind = 0;          // k of the aspect table
    int natalPoint = 0;          // body index of the natal point
    bool retrograde = false;     // the body moves backwards at the exact moment
    bool operator==(const TransitEvent&) const = default;
};

// Every exact aspect of a transiting body to a natal point within the period, each pass of a
// retrograde loop on its own, in the order of time. Exact to well under a second of arc. The
// positions are computed on that many workers; the outcome is the same on any number.
std::vector<TransitEvent> findTransits(const TransitQuery& query, int workers = machineWorkers());

// The geocentric longitude of a transiting body (index 0..10, or an extra point's) in the precise
// theories; the node is the true node or the mean one; a sidereal zodiac takes the ayanamsa of the
// day. NaN for an extra point at a day its table does not reach.
double transitingLongitude(int body, double day, bool trueNode = false,
                           const astro::Zodiac& zodiac = {});

}  // namespace chart
