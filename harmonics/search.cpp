#include "harmonics/search.h"

#include "astro/body_position.h"
#include "astro/angles.h"
#include "astro/time.h"
#include "chart/chart_record.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace harmonics {

// A year's search starts at the first moment of the year: 1 January, 0h UT (the day number counts
// from the last day of 1900, so the start year alone times the year's length would begin a day
// short of the year after); a fraction of a year adds its share of the search year.
double startMoment(double startYear) {
    const double year = std::floor(startYear);
    return astro::civilDayCount(1, 1, year) - astro::theoryDayOffset +
           (startYear - year) * searchYear;
}

std::string_view bodiesOf(bool moon) { return moon ? bodiesWithMoon : bodiesWithoutMoon; }

void ResultTable::store(const ResultRecord& record) {
    if (count < maxRecords) {
        records[count++] = record;
        return;
    }
    *std::min_element(
        records.begin(), records.end(),
        [](const ResultRecord& a, const ResultRecord& b) { return a.value < b.value; }) = record;
}

void ResultTable::storeRead(const ResultRecord& record) {
    if (count < maxRecords) ++count;
    records[count - 1] = record;
}

StepValue stepValue(const double* longitudes, int count, int harmonic) {
    const int around = 2 * harmonic - 1;
    // The vector sums of harmonics 1..2H - 1 at once: a position's direction in harmonic n is its
    // direction in harmonic 1 turned n times, so only the first harmonic needs a sine and cosine.
    std::vector<double> cosines(around + 1), sines(around + 1);
    for (int i = 0; i < count; ++i) {
        const double theta = astro::degToRad(astro::normalize360(longitudes[i]));
        const double c1 = std::cos(theta), s1 = std::sin(theta);
        double c = c1, s = s1;
        for (int n = 1; n <= around; ++n) {
            cosines[n] += c;
            sines[n] += s;
            const double turned = c * c1 - s * s1;
            s = s * c1 + c * s1;
            c = turned;
        }
    }
    const auto strength = [&](int n) {
        return count > 0 ? std::hypot(cosines[n], sines[n]) / count : 0.0;
    };
    StepValue step;
    double background = 1;
    for (int n = around; n >= 1; --n)
        if (n != harmonic) background *= strength(n);
    // The root is taken over all 2H - 1 harmonics although H itself is not in the product.
    if (background > 0) background = std::exp(std::log(background) / around);
    step.value = std::max(0.0, strength(harmonic) - background);
    step.strength1 = strength(1);
    step.phase = astro::radToDeg(astro::atan2Full(sines[1], cosines[1]));
    return step;
}

void precisePositionsOf(double moment, std::string_view bodies, bool heliocentric,
                        double* longitudes) {
    const astro::BodyPositions positions = astro::precisePositions(moment);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const astro::BodyPosition& p = positions[chart::bodyIndex(bodies[i])];
        longitudes[i] = heliocentric ? p.helioLongitude : p.longitude;
    }
}

void runSearch(const SearchParameters& parameters, ResultTable& table,
               const std::function<bool()>& keepGoing,
               const std::function<void(const SearchStep&)>& onStep, PositionSource positions) {
    const std::string_view bodies = bodiesOf(parameters.moon);
    const int harmonic = std::max(1, parameters.harmonic);
    const double start = startMoment(parameters.startYear);
    const double end = start + parameters.years * searchYear;
    // A step that does not move on would never reach the end: the start alone is evaluated.
    const bool once = !(parameters.interval > 0);
    std::vector<double> longitudes(bodies.size());

    table.count = 0;
    double previousValue = -99999, previousMoment = 0, previousPhase = 0;
    bool rising = true, first = true;
    for (double t = start; t <= end; t += parameters.interval) {
        if (keepGoing && !keepGoing()) break;
        positions(t, bodies, parameters.heliocentric, longitudes.data());
        const StepValue step =
            stepValue(longitudes.data(), static_cast<int>(longitudes.size()), harmonic);

        bool store = false;
        if (step.value > previousValue) {
            rising = true;
        } else if (rising) {
            store = true;
            rising = false;
        }
        // Long steps list every moment rather than the peaks.
        if (parameters.interval >= 10) store = true;
        if (store && !first)
            table.store({previousMoment, static_cast<float>(previousValue),
                         static_cast<float>(previousPhase)});
        if (onStep) onStep({t, step});
        previousMoment = t;
        previousValue = step.value;
        previousPhase = step.phase;
        first = false;
        if (once) break;
    }
}

void sortTable(ResultTable& table, SortKey key,
               const std::function<void(const ResultRecord&)>& onPlaced) {
    const auto better = [key](const ResultRecord& a, const ResultRecord& b) {
        return key == SortKey::moment ? a.moment < b.moment : a.value > b.value;
    };
    for (int i = 1; i < table.count; ++i) {
        int best = i;
        for (int j = i + 1; j <= table.count; ++j)
            if (better(table[j], table[best])) best = j;
        if (onPlaced) onPlaced(table[best]);
        std::swap(table[i], table[best]);
    }
}

}  // namespace harmonics
