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

namespace {

// The body letters' places in the engine's table, looked up at every moment without a search.
constexpr std::array<int, 256> bodyPlaces = [] {
    std::array<int, 256> places{};
    for (int letter = 0; letter < 256; ++letter)
        places[letter] = chart::bodyIndex(static_cast<char>(letter));
    return places;
}();

}  // namespace

void precisePositionsOf(double moment, std::string_view bodies, bool heliocentric,
                        double* longitudes) {
    const astro::BodyPositions positions = astro::precisePositions(moment);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const astro::BodyPosition& p = positions[bodyPlaces[static_cast<unsigned char>(bodies[i])]];
        longitudes[i] = heliocentric ? p.helioLongitude : p.longitude;
    }
}

namespace {

// The steps' values taken in order of time: a moment is stored as a peak when the value after it
// no longer rises; long steps store every moment but the last.
class PeakFinder {
public:
    PeakFinder(ResultTable& table, bool everyMoment) : table_(table), everyMoment_(everyMoment) {
        table_.count = 0;
    }
    void take(const SearchStep& step) {
        bool store = false;
        if (step.value.value > previousValue_) {
            rising_ = true;
        } else if (rising_) {
            store = true;
            rising_ = false;
        }
        if (everyMoment_) store = true;
        if (store && !first_)
            table_.store({previousMoment_, static_cast<float>(previousValue_),
                          static_cast<float>(previousPhase_)});
        previousMoment_ = step.moment;
        previousValue_ = step.value.value;
        previousPhase_ = step.value.phase;
        first_ = false;
    }

private:
    ResultTable& table_;
    bool everyMoment_;
    double previousValue_ = -99999, previousMoment_ = 0, previousPhase_ = 0;
    bool rising_ = true, first_ = true;
};

// The moments of a batch and their step values, as the workers leave them.
struct SearchBatch {
    std::vector<double> moments;
    std::vector<StepValue> values;
    std::function<void(std::size_t)> evaluate;
};

}  // namespace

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
    // steps shown and the key looked at moment by moment, in order, while the workers compute
    // the next batch. A batch is a few milliseconds of work, so a key stops the search at once.
    chart::StepWorkers crew(workers);
    const std::size_t batchSize = once ? 1 : 256 * static_cast<std::size_t>(crew.size());
    std::array<SearchBatch, 2> batches;
    for (SearchBatch& batch : batches)
        batch.evaluate = [&, &own = batch](std::size_t i) {
            std::array<double, bodiesWithMoon.size()> longitudes{};
            positions(own.moments[i], bodies, parameters.heliocentric, longitudes.data());
            own.values[i] =
                stepValue(longitudes.data(), static_cast<int>(bodies.size()), harmonic);
        };
    double t = start;
    bool more = true;
    const auto fill = [&](SearchBatch& batch) {
        batch.moments.clear();
        for (; more && t <= end && batch.moments.size() < batchSize; t += parameters.interval)
            batch.moments.push_back(t);
        more = !once;
        batch.values.resize(batch.moments.size());
    };

    PeakFinder peaks(table, parameters.interval >= 10);
    fill(batches[0]);
    crew.run(batches[0].moments.size(), batches[0].evaluate);
    for (int current = 0; !batches[current].moments.empty(); current ^= 1) {
        SearchBatch& next = batches[current ^ 1];
        fill(next);
        crew.begin(next.moments.size(), next.evaluate);
        const SearchBatch& batch = batches[current];
        for (std::size_t i = 0; i < batch.moments.size(); ++i) {
            if (keepGoing && !keepGoing()) {
                crew.finish();
                return;
            }
            const SearchStep step{batch.moments[i], batch.values[i]};
            peaks.take(step);
            if (onStep) onStep(step);
        }
        crew.finish();
    }
}

void sortTable(ResultTable& table, SortKey key,
               const std::function<void(const ResultRecord&)>& onPlaced) {
    // Both comparisons are strict, so among equal records the one found first stays the choice.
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
