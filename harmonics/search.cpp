#include "harmonics/search.h"

#include "harmonics/vector_lengths.h"

#include "astro/body_position.h"
#include "astro/angles.h"
#include "astro/time.h"
#include "chart/chart_record.h"
#include "chart/step_workers.h"

#include <algorithm>
#include <array>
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

namespace {

// A longitude in radians within one turn; one already within the turn is taken as it is (the
// reduction would give it back unchanged, at the cost of a division).
double turnRadians(double longitude) {
    return astro::degToRad(longitude > 0 && longitude < 360 ? longitude
                                                            : astro::normalize360(longitude));
}

// The vector sums of harmonics 1..around of the bodies, added to cosines[n] and sines[n] body
// after body. A position's direction in harmonic n is its direction in harmonic 1 turned n
// times, so only the first harmonic needs a sine and cosine; the bodies are turned side by side,
// a block at a time, since no body's turns depend on another's.
void addHarmonicSums(const double* longitudes, int count, int around, double* cosines,
                     double* sines) {
    constexpr int block = 16;
    std::array<double, block> c1, s1, c, s;
    for (int first = 0; first < count; first += block) {
        const int size = std::min(block, count - first);
        for (int i = 0; i < size; ++i) {
            const double theta = turnRadians(longitudes[first + i]);
            c1[i] = c[i] = std::cos(theta);
            s1[i] = s[i] = std::sin(theta);
        }
        for (int n = 1; n <= around; ++n) {
            double sumC = cosines[n], sumS = sines[n];
            for (int i = 0; i < size; ++i) {
                sumC += c[i];
                sumS += s[i];
            }
            cosines[n] = sumC;
            sines[n] = sumS;
            for (int i = 0; i < size; ++i) {
                const double turned = c[i] * c1[i] - s[i] * s1[i];
                s[i] = s[i] * c1[i] + c[i] * s1[i];
                c[i] = turned;
            }
        }
    }
}

}  // namespace

StepValue stepValue(const double* longitudes, int count, int harmonic) {
    harmonic = std::clamp(harmonic, 1, maxSearchHarmonic);
    const int around = 2 * harmonic - 1;
    // The sums are kept on the stack: a step allocates nothing.
    std::array<double, 2 * maxSearchHarmonic> cosines, sines;
    std::fill_n(cosines.begin(), around + 1, 0.0);
    std::fill_n(sines.begin(), around + 1, 0.0);
    addHarmonicSums(longitudes, count, around, cosines.data(), sines.data());
    // The strengths are all measured before they are multiplied: none waits for another.
    std::array<double, 2 * maxSearchHarmonic> strength;
    const auto harmonics = static_cast<std::size_t>(around);
    vectorLengths({&cosines[1], harmonics}, {&sines[1], harmonics}, {&strength[1], harmonics});
    for (int n = 1; n <= around; ++n) strength[n] = count > 0 ? strength[n] / count : 0.0;
    StepValue step;
    double background = 1;
    for (int n = around; n >= 1; --n)
        if (n != harmonic) background *= strength[n];
    // The root is taken over all 2H - 1 harmonics although H itself is not in the product.
    if (background > 0) background = std::exp(std::log(background) / around);
    step.value = std::max(0.0, strength[harmonic] - background);
    step.strength1 = strength[1];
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
               const std::function<void(const SearchStep&)>& onStep, PositionSource positions,
               int workers) {
    const std::string_view bodies = bodiesOf(parameters.moon);
    const int harmonic = std::clamp(parameters.harmonic, 1, maxSearchHarmonic);
    const double start = startMoment(parameters.startYear);
    const double end = start + parameters.years * searchYear;
    // A step that does not move on would never reach the end: the start alone is evaluated.
    const bool once = !(parameters.interval > 0);

    // The moments are computed a batch at a time on every worker; the peaks are then found, the
    // steps shown and the key looked at moment by moment, in order. A batch is a few
    // milliseconds of work, so a key stops the search at once.
    chart::StepWorkers crew(workers);
    const std::size_t batchSize = once ? 1 : 256 * static_cast<std::size_t>(crew.size());
    std::vector<double> moments;
    std::vector<StepValue> values(batchSize);
    const auto evaluate = [&](std::size_t i) {
        std::array<double, bodiesWithMoon.size()> longitudes{};
        positions(moments[i], bodies, parameters.heliocentric, longitudes.data());
        values[i] = stepValue(longitudes.data(), static_cast<int>(bodies.size()), harmonic);
    };

    table.count = 0;
    double previousValue = -99999, previousMoment = 0, previousPhase = 0;
    bool rising = true, first = true;
    double t = start;
    while (t <= end) {
        moments.clear();
        for (; t <= end && moments.size() < batchSize; t += parameters.interval) moments.push_back(t);
        crew.run(moments.size(), evaluate);
        for (std::size_t i = 0; i < moments.size(); ++i) {
            if (keepGoing && !keepGoing()) return;
            const StepValue& step = values[i];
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
            if (onStep) onStep({moments[i], step});
            previousMoment = moments[i];
            previousValue = step.value;
            previousPhase = step.phase;
            first = false;
        }
        if (once) return;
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
