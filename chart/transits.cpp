#include "chart/transits.h"

#include "astro/angles.h"
#include "astro/ayanamsa.h"
#include "astro/body_position.h"
#include "astro/lunar_points.h"
#include "chart/chart_computation.h"
#include "chart/chart_record.h"
#include "chart/step_workers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chart {

namespace {

// The sampling step of each body's track, in days: short enough that the longitude between two
// samples follows a cubic to far below the accuracy asked, and that a body moves on in one
// direction between samples except about its stations, which are sampled finer.
constexpr std::array<double, 11> trackStep = {
    // node  Sun   Moon  Mercury Venus Mars  Jupiter Saturn Uranus Neptune Pluto
    4.0, 1.0, 0.25, 0.5, 1.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0,
};
// How far beyond the period the track reaches, so that the orb of an exact aspect near either
// end can be entered or left outside the period: a slow body stays within an orb of a degree or
// two for many months about its stations.
constexpr std::array<double, 11> trackMargin = {
    400, 30, 5, 60, 60, 120, 400, 400, 400, 400, 400,
};
// The same for the extra points: Lilith moves on at a ninth of a degree a day, Chiron as slowly as
// Saturn, the asteroids about as fast as Mars.
constexpr std::array<double, extraPointCount> extraTrackStep = {
    // Lilith Chiron Ceres Pallas Juno Vesta
    2.0, 2.0, 1.0, 1.0, 1.0, 1.0,
};
constexpr std::array<double, extraPointCount> extraTrackMargin = {
    60, 400, 120, 120, 120, 120,
};

bool isExtraPoint(int body) {
    return body >= extraPointIndex(0) && body < extraPointIndex(extraPointCount);
}
bool isTransitingBody(int body) {
    return (body >= 0 && body < static_cast<int>(trackStep.size())) || isExtraPoint(body);
}
double stepOf(int body) {
    return isExtraPoint(body) ? extraTrackStep[body - extraPointIndex(0)] : trackStep[body];
}
double marginOf(int body) {
    return isExtraPoint(body) ? extraTrackMargin[body - extraPointIndex(0)] : trackMargin[body];
}

// About a station the samples are this many times closer.
constexpr int stationRefinement = 16;
// Newton's steps on the engine's positions stop below this deviation (degrees).
constexpr double exactness = 0.01 / 3600;

// A body's longitude through the period, unwrapped: it runs on past 360 and below 0, so that it
// is continuous from sample to sample.
struct Track {
    std::vector<double> day, longitude;
};

double unwrappedNear(double longitude, double previous) {
    return longitude + 360.0 * std::round((previous - longitude) / 360.0);
}

// The body's longitudes at the days, each computed on any worker.
std::vector<double> longitudesOn(int body, bool trueNode, const astro::Zodiac& zodiac,
                                 const std::vector<double>& days, StepWorkers& crew) {
    std::vector<double> longitudes(days.size());
    crew.run(days.size(),
             [&](std::size_t i) { longitudes[i] = transitingLongitude(body, days[i], trueNode, zodiac); });
    return longitudes;
}

// Samples appended in order, each unwrapped near the one before; the days without a position (an
// extra point beyond its table, which reaches over one span of days) are left out.
void appendSamples(Track& track, const std::vector<double>& days, const std::vector<double>& longitudes) {
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (std::isnan(longitudes[i])) continue;
        track.day.push_back(days[i]);
        track.longitude.push_back(track.longitude.empty() ? longitudes[i]
                                                          : unwrappedNear(longitudes[i], track.longitude.back()));
    }
}

// Whether the body's motion turns at sample i: it moved one way before it and the other after.
bool turnsAt(const Track& t, std::size_t i) {
    if (i == 0 || i + 1 >= t.day.size()) return false;
    return (t.longitude[i] < t.longitude[i - 1]) != (t.longitude[i + 1] < t.longitude[i]);
}

// The samples of one body: at its step, and finer in the two intervals about every sample where
// its motion turns (a station), so that the two crossings of a target close to the station point
// fall into intervals of their own.
Track trackOf(int body, bool trueNode, const astro::Zodiac& zodiac, double firstDay, double lastDay,
              StepWorkers& crew) {
    const double step = stepOf(body);
    const double from = firstDay - marginOf(body);
    const long count = static_cast<long>(std::ceil((lastDay + marginOf(body) - from) / step));
    std::vector<double> days;
    for (long i = 0; i <= count; ++i) days.push_back(from + static_cast<double>(i) * step);
    Track coarse;
    appendSamples(coarse, days, longitudesOn(body, trueNode, zodiac, days, crew));
    if (coarse.day.size() < 2) return coarse;

    // The finer samples about the stations, computed together and then put in their places.
    std::vector<double> finer;
    for (std::size_t i = 0; i + 1 < coarse.day.size(); ++i)
        if (turnsAt(coarse, i) || turnsAt(coarse, i + 1))
            for (int k = 1; k < stationRefinement; ++k) finer.push_back(coarse.day[i] + k * step / stationRefinement);
    const std::vector<double> finerLongitudes = longitudesOn(body, trueNode, zodiac, finer, crew);
    Track track;
    track.day.push_back(coarse.day[0]);
    track.longitude.push_back(coarse.longitude[0]);
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < coarse.day.size(); ++i) {
        if (turnsAt(coarse, i) || turnsAt(coarse, i + 1)) {
            for (int k = 1; k < stationRefinement; ++k, ++next) {
                track.day.push_back(finer[next]);
                track.longitude.push_back(unwrappedNear(finerLongitudes[next], track.longitude.back()));
            }
        }
        track.day.push_back(coarse.day[i + 1]);
        track.longitude.push_back(unwrappedNear(coarse.longitude[i + 1], track.longitude.back()));
    }
    return track;
}

// The longitude between samples i and i + 1: the cubic through the four samples about the
// interval (the line through its two at the ends of the track, its higher terms zero), in
// Newton's form, so that the many moments a crossing tries cost three products each.
struct TrackCubic {
    std::array<double, 3> node{};         // the first three samples' days
    std::array<double, 4> coefficient{};  // the divided differences
    double at(double day) const {
        const double upper = coefficient[2] + (day - node[2]) * coefficient[3];
        return coefficient[0] + (day - node[0]) * (coefficient[1] + (day - node[1]) * upper);
    }
};

TrackCubic cubicAbout(const Track& t, std::size_t i) {
    const bool atAnEnd = i == 0 || i + 2 >= t.day.size();
    const std::size_t first = atAnEnd ? i : i - 1;
    const int degree = atAnEnd ? 1 : 3;
    std::array<double, 4> day{};
    TrackCubic c;
    for (int k = 0; k <= degree; ++k) {
        day[k] = t.day[first + k];
        c.coefficient[k] = t.longitude[first + k];
    }
    for (int order = 1; order <= degree; ++order)
        for (int k = degree; k >= order; --k)
            c.coefficient[k] = (c.coefficient[k] - c.coefficient[k - 1]) / (day[k] - day[k - order]);
    std::copy_n(day.begin(), 3, c.node.begin());
    return c;
}

// The moment between samples i and i + 1 where the track reaches `level` (unwrapped degrees),
// which lies between the two samples: bisection on the cubic.
double crossingOnTrack(const Track& t, std::size_t i, double level) {
    const TrackCubic cubic = cubicAbout(t, i);
    double low = t.day[i], high = t.day[i + 1];
    const bool rising = t.longitude[i + 1] > t.longitude[i];
    // Twenty halvings of an interval of a day at most: a few tenths of a second.
    // The halvings go either way at random, so they choose without a branch.
    for (int pass = 0; pass < 20; ++pass) {
        const double middle = 0.5 * (low + high);
        const bool below = (cubic.at(middle) < level) == rising;
        low = below ? middle : low;
        high = below ? high : middle;
    }
    return 0.5 * (low + high);
}

double signedDistance(double longitude, double target) {
    double d = std::fmod(longitude - target, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Newton's method on the engine's own positions from a first estimate; the speed is the track's.
double exactMoment(int body, bool trueNode, const astro::Zodiac& zodiac, double estimate,
                   double target, double speed) {
    double day = estimate;
    for (int pass = 0; pass < 6 && speed != 0; ++pass) {
        const double deviation = signedDistance(transitingLongitude(body, day, trueNode, zodiac), target);
        if (!(std::fabs(deviation) >= exactness)) break;  // exact, or past an extra point's table
        day -= deviation / speed;
    }
    return day;
}

// The first sample index from `from` in the direction `direction` where the track is `orb` or
// more away from `level`, and the moment between it and its neighbour where it is exactly so.
std::optional<double> orbEdge(const Track& t, std::size_t from, int direction, double level, double orb) {
    for (std::size_t i = from;;) {
        const std::size_t next = direction > 0 ? i + 1 : i - 1;
        if (std::fabs(t.longitude[next] - level) >= orb) {
            const std::size_t low = std::min(i, next);
            const double edge = t.longitude[next] > level ? level + orb : level - orb;
            return crossingOnTrack(t, low, edge);
        }
        i = next;
        if (direction > 0 ? i + 1 >= t.day.size() : i == 0) return std::nullopt;
    }
}

// A longitude an aspect to a natal point is exact at, with its place in the zodiac.
struct Target {
    double longitude = 0;  // the point's longitude plus or minus the aspect's angle
    double place = 0;      // the same, 0..360
    const NatalPoint* point = nullptr;
    const TransitAspect* aspect = nullptr;
};

// Every target of the query, in the order of the zodiac (targets at one place in the order of
// the query's points, aspects and sides), so that an interval of a track looks up the few it
// passes instead of trying them all.
std::vector<Target> targetsOf(const TransitQuery& q) {
    std::vector<Target> targets;
    for (const NatalPoint& point : q.natalPoints)
        for (const TransitAspect& aspect : q.aspects) {
            const bool oneSide = aspect.angle == 0 || aspect.angle == 180;
            for (const double side : {1.0, -1.0}) {
                if (oneSide && side < 0) break;
                const double longitude = point.longitude + side * aspect.angle;
                targets.push_back({longitude, astro::normalize360(longitude), &point, &aspect});
            }
        }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.place < b.place; });
    return targets;
}

// The targets whose place lies within the arc from `from` (0..360) over `span` degrees, with a
// hair's breadth more at both ends; the exact test is the caller's.
template <typename Visit>
void forTargetsAlong(const std::vector<Target>& targets, double from, double span, Visit visit) {
    constexpr double hair = 1e-6;
    if (span + 2 * hair >= 180) {
        for (const Target& target : targets) visit(target);
        return;
    }
    const auto visitPlaces = [&](double low, double high) {
        auto it = std::lower_bound(targets.begin(), targets.end(), low,
                                   [](const Target& t, double place) { return t.place < place; });
        for (; it != targets.end() && it->place <= high; ++it) visit(*it);
    };
    const double low = from - hair, high = from + span + hair;
    if (low < 0) visitPlaces(low + 360, 360);
    visitPlaces(std::max(low, 0.0), std::min(high, 360.0));
    if (high > 360) visitPlaces(0, high - 360);
}

void findInInterval(const Track& t, std::size_t i, int body, const TransitQuery& q,
                    const std::vector<Target>& targets, std::vector<TransitEvent>& found) {
    if (t.day[i + 1] < q.firstDay || t.day[i] > q.lastDay) return;
    const double low = std::min(t.longitude[i], t.longitude[i + 1]);
    const double high = std::max(t.longitude[i], t.longitude[i + 1]);
    forTargetsAlong(targets, astro::normalize360(low), high - low, [&](const Target& aim) {
        const double target = aim.longitude;
        // Every turn of the unwrapped track that passes the target in this interval.
        const double firstTurn = std::ceil((low - target) / 360.0);
        for (double turn = firstTurn; target + 360.0 * turn <= high; ++turn) {
            const double level = target + 360.0 * turn;
            if (level == t.longitude[i + 1] && i + 2 < t.day.size()) continue;  // the next interval's
            const double estimate = crossingOnTrack(t, i, level);
            const double speed = (t.longitude[i + 1] - t.longitude[i]) / (t.day[i + 1] - t.day[i]);
            const double exact = exactMoment(body, q.trueNode, q.zodiac, estimate, target, speed);
            if (exact < q.firstDay || exact > q.lastDay) continue;
            TransitEvent event;
            event.exact = exact;
            event.body = body;
            event.aspectKind = aim.aspect->kind;
            event.natalPoint = aim.point->index;
            event.retrograde = speed < 0;
            event.enters = orbEdge(t, i + 1, -1, level, aim.aspect->orb);
            event.leaves = orbEdge(t, i, +1, level, aim.aspect->orb);
            found.push_back(event);
        }
    });
}

// The intervals of the track in pieces, each piece searched on any worker, the pieces' finds
// then put one after the other: the same finds in the same order as one pass would make.
void findOnTrack(const Track& t, int body, const TransitQuery& q, const std::vector<Target>& targets,
                 StepWorkers& crew, std::vector<TransitEvent>& found) {
    if (t.day.size() < 2) return;  // an extra point whose table misses the period
    const std::size_t intervals = t.day.size() - 1;
    const std::size_t pieces = std::min<std::size_t>(intervals, 16 * static_cast<std::size_t>(crew.size()));
    std::vector<std::vector<TransitEvent>> finds(pieces);
    crew.run(pieces, [&](std::size_t piece) {
        for (std::size_t i = intervals * piece / pieces; i < intervals * (piece + 1) / pieces; ++i)
            findInInterval(t, i, body, q, targets, finds[piece]);
    });
    for (const std::vector<TransitEvent>& piece : finds) found.insert(found.end(), piece.begin(), piece.end());
}

// The tropical longitude of a transiting body.
double tropicalLongitude(int body, double day, bool trueNode) {
    if (body == node) return astro::nodeLongitude(trueNode, day);
    if (isExtraPoint(body)) {
        const std::optional<EclipticPlace> place = extraPointPlace(body - extraPointIndex(0), day, false, false);
        return place ? astro::normalize360(place->longitude) : std::nan("");
    }
    return astro::bodyPosition(false, static_cast<unsigned char>(bodyLetters[body]), day).longitude;
}

}  // namespace

std::vector<int> transitingBodies(TransitBodySet set) {
    std::vector<int> bodies;
    for (int body = 0; body <= pluto; ++body)
        if (set & transitBodyBit(body)) bodies.push_back(body);
    for (int p = 0; p < extraPointCount; ++p)
        if (set & transitBodyBit(extraPointIndex(p))) bodies.push_back(extraPointIndex(p));
    return bodies;
}

double transitingLongitude(int body, double day, bool trueNode, const astro::Zodiac& zodiac) {
    const double tropical = tropicalLongitude(body, day, trueNode);
    return zodiac.sidereal() ? astro::normalize360(tropical - astro::ayanamsa(zodiac, day)) : tropical;
}

std::vector<TransitEvent> findTransits(const TransitQuery& query, int workers) {
    std::vector<TransitEvent> found;
    if (!(query.lastDay >= query.firstDay)) return found;
    StepWorkers crew(workers);
    const std::vector<Target> targets = targetsOf(query);
    for (const int body : query.bodies) {
        if (!isTransitingBody(body)) continue;
        findOnTrack(trackOf(body, query.trueNode, query.zodiac, query.firstDay, query.lastDay, crew), body, query, targets, crew, found);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const TransitEvent& a, const TransitEvent& b) { return a.exact < b.exact; });
    return found;
}

std::vector<NatalPoint> aspectingPoints(const ChartRecord& natal, std::uint16_t aspecting) {
    PointTable lon = natal.longitude;
    const bool houses = !natal.timeUncertain;
    lon[fortune] = astro::normalize360(natal.cusp[1] + lon[moon] - lon[sun]);
    lon[infortunio] = astro::normalize360(natal.cusp[1] + lon[mars] - lon[saturn]);
    lon[antivertexPoint] = natal.antivertex;
    std::vector<NatalPoint> points;
    for (int point = 0; point < pointCount; ++point) {
        if (((aspecting >> point) & 1u) == 0) continue;
        // Without a birth time the angles and the points made from them mean nothing.
        if (!houses && point > pluto) continue;
        points.push_back({point, lon[point]});
    }
    return points;
}

std::vector<NatalPoint> extraNatalPoints(const ChartRecord& natal) {
    std::vector<NatalPoint> points;
    for (const int p : shownExtraPoints(natal))
        points.push_back({extraPointIndex(p), natal.extra[p].longitude});
    return points;
}

}  // namespace chart
