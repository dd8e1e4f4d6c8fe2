#include "harmonics/search.h"

#include "astro/body_position.h"
#include "chart/aspects.h"
#include "chart/chart_record.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace harmonics {

double startMoment(double startYear) { return (startYear - 1900) * searchYear; }

std::string_view bodiesOf(bool moon) { return moon ? bodiesWithMoon : bodiesWithoutMoon; }

void ResultTable::store(const ResultRecord& record) {
    if (count < maxRecords) {
        records[count++] = record;
        return;
    }
    *std::min_element(records.begin(), records.end(),
                      [](const ResultRecord& a, const ResultRecord& b) { return a.value < b.value; }) =
        record;
}

void ResultTable::storeRead(const ResultRecord& record) {
    if (count < maxRecords) ++count;
    records[count - 1] = record;
}

StepValue stepValue(const double* longitudes, int count, int harmonic) {
    static constexpr std::array<double, chart::computedBodyCount> ones = {1, 1, 1, 1, 1, 1,
                                                                          1, 1, 1, 1, 1};
    const std::span<const double> positions(longitudes, static_cast<std::size_t>(count));
    const std::span<const double> weights(ones.data(), positions.size());
    const int around = 2 * harmonic - 1;
    StepValue step;
    double background = 1, strengthH = 0;
    for (int n = around; n >= 1; --n) {
        const chart::HarmonicStrength s = chart::harmonicStrength(positions, weights, n);
        if (n == harmonic)
            strengthH = s.strength;
        else
            background *= s.strength;
        if (n == 1) {
            step.phase = s.phase;
            step.strength1 = s.strength;
        }
    }
    // The root is taken over all 2H - 1 harmonics although H itself is not in the product.
    if (background > 0) background = std::exp(std::log(background) / around);
    step.value = std::max(0.0, strengthH - background);
    return step;
}

void runSearch(const SearchParameters& parameters, ResultTable& table,
               const std::function<bool()>& keepGoing,
               const std::function<void(const SearchStep&)>& onStep) {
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
        const astro::BodyPositions positions = astro::precisePositions(t);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const astro::BodyPosition& p = positions[chart::bodyIndex(bodies[i])];
            longitudes[i] = parameters.heliocentric ? p.helioLongitude : p.longitude;
        }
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
