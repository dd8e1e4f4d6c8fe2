#include "chart/transit_rectification.h"

#include "astro/angles.h"
#include "astro/body_position.h"
#include "chart/chart_computation.h"
#include "chart/progressions.h"
#include "chart/transits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chart {

namespace {

// The transiting bodies and their weights: the slower, the more a transit to an angle marks an
// event.
struct Weighted {
    int body;
    double weight;
};
constexpr Weighted transitingBodies[] = {
    {1, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 4}, {9, 4}, {10, 4},
};
// The aspects: the conjunction and the opposition (to the other end of the angle's axis) first.
struct Aspect {
    int angle;
    double weight;
    bool hard;
};
constexpr Aspect aspects[] = {
    {0, 1.0, true}, {180, 1.0, true}, {90, 0.8, true}, {120, 0.5, false}, {60, 0.4, false},
};
constexpr double directionWeight = 2;
constexpr double peakSpacing = 10.0 / 1440;

// How far a separation is from an aspect, degrees.
double offAspect(double a, double b, int aspect) {
    return std::fabs(std::fabs(std::remainder(a - b, 360.0)) - aspect);
}

struct EventSky {
    std::array<double, 11> transiting{};  // body index 0..10
};

double sunAt(double day) { return astro::bodyPosition(false, 'e', day).longitude; }

// Each event counts once for each angle and each kind: its closest-weighted transit to the
// Ascendant, to the Midheaven, and its best direction to each, so that neither a body in several
// aspects at once nor a direction that lasts over events close together outweighs the rest.
CandidateTime score(const RectificationRequest& request, const std::vector<EventSky>& skies, double birthDay) {
    CandidateTime candidate;
    candidate.dayNumber = birthDay;
    const astro::HouseSet houses =
        astro::houseSet(request.system, houseSky(birthDay, request.simplified), request.latitude, request.longitude);
    const double natalAyanamsa = astro::ayanamsa(request.zodiac, birthDay);
    const double angles[2] = {houses.ascendant - natalAyanamsa, houses.midheaven - natalAyanamsa};
    const astro::BodyPositions natal = astro::precisePositions(birthDay);
    for (std::size_t e = 0; e < skies.size(); ++e) {
        struct Best {
            double value = 0;
            AngleHit hit;
        } best[2][2];  // [direction][angle]
        const auto consider = [&](bool direction, int body, double position, double weight) {
            for (int a = 0; a < 2; ++a)
                for (const Aspect& aspect : aspects) {
                    if (direction && !aspect.hard) continue;
                    const double orb = direction ? directionOrb : transitOrb;
                    const double off = offAspect(position, angles[a], aspect.angle);
                    const double value = weight * aspect.weight * (1 - off / orb);
                    if (off <= orb && value > best[direction][a].value)
                        best[direction][a] = {value, {static_cast<int>(e), direction, body, aspect.angle, a, off}};
                }
        };
        for (const Weighted& t : transitingBodies)
            consider(false, t.body, skies[e].transiting[static_cast<std::size_t>(t.body)], t.weight);
        const double age = (request.events[e] - birthDay) / tropicalYear;
        const double arc = sunAt(birthDay + age) - astro::ayanamsa(request.zodiac, birthDay + age) -
                           (natal[1].longitude - natalAyanamsa);
        for (int body = 1; body <= 10; ++body)
            consider(true, body, natal[static_cast<std::size_t>(body)].longitude - natalAyanamsa + arc,
                     directionWeight);
        for (const auto& kind : best)
            for (const Best& b : kind)
                if (b.value > 0) {
                    candidate.score += b.value;
                    candidate.hits.push_back(b.hit);
                }
    }
    return candidate;
}

std::vector<EventSky> eventSkies(const RectificationRequest& request) {
    std::vector<EventSky> skies;
    for (const double day : request.events) {
        EventSky sky;
        for (const Weighted& t : transitingBodies)
            sky.transiting[static_cast<std::size_t>(t.body)] = transitingLongitude(t.body, day, false, request.zodiac);
        skies.push_back(sky);
    }
    return skies;
}

}  // namespace

CandidateTime scoreBirthTime(const RectificationRequest& request, double birthDay) {
    return score(request, eventSkies(request), birthDay);
}

std::vector<CandidateTime> rectifyByEvents(const RectificationRequest& request, int count) {
    std::vector<CandidateTime> all;
    if (!(request.step > 0) || !(request.lastDay >= request.firstDay) || !std::isfinite(request.firstDay))
        return all;
    const std::vector<EventSky> skies = eventSkies(request);
    // At most two days of minutes.
    const long steps = std::min(std::lround((request.lastDay - request.firstDay) / request.step), 2880L);
    for (long n = 0; n <= steps; ++n)
        all.push_back(score(request, skies, request.firstDay + static_cast<double>(n) * request.step));
    // The peaks: a candidate that none within the spacing beats (the earlier one of a tie).
    const long reach = std::max(1L, std::lround(peakSpacing / request.step));
    const long last = static_cast<long>(all.size()) - 1;
    std::vector<CandidateTime> peaks;
    for (long i = 0; i <= last; ++i) {
        const CandidateTime& c = all[static_cast<std::size_t>(i)];
        if (c.score <= 0) continue;
        bool best = true;
        for (long j = std::max(0L, i - reach); j <= std::min(last, i + reach) && best; ++j) {
            const double other = all[static_cast<std::size_t>(j)].score;
            if (j != i && (other > c.score || (other == c.score && j < i))) best = false;
        }
        if (best) peaks.push_back(c);
    }
    std::stable_sort(peaks.begin(), peaks.end(),
                     [](const CandidateTime& a, const CandidateTime& b) { return a.score > b.score; });
    if (peaks.size() > static_cast<std::size_t>(std::max(count, 0))) peaks.resize(static_cast<std::size_t>(std::max(count, 0)));
    return peaks;
}

}  // namespace chart
