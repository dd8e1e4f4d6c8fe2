// The harmonic grouping search through time: at every step the bodies' longitudes are measured
// for how sharply they gather in harmonic H against the harmonics 1 to 2H - 1 around it, and the
// moments where that sharpness peaks go into a table of at most 300 records.
#pragma once

#include "chart/step_workers.h"

#include <array>
#include <functional>
#include <string_view>

namespace harmonics {

// Years of this length make the moments of a search and the start year of its file.
inline constexpr double searchYear = 365.24;

inline constexpr std::string_view bodiesWithMoon = "elhvmjsunp";
inline constexpr std::string_view bodiesWithoutMoon = "ehvmjsunp";

// The highest harmonic searched; a higher one is searched as this.
inline constexpr int maxSearchHarmonic = 1000;

struct SearchParameters {
    double startYear = 1900;
    double years = 100;
    int harmonic = 6;
    double interval = 5;  // days
    bool moon = true;
    bool heliocentric = false;
};
// The day number of the beginning of a start year.
double startMoment(double startYear);
std::string_view bodiesOf(bool moon);

struct ResultRecord {
    double moment = 0;  // day number
    float value = 0;
    float phase = 0;  // degrees
    bool operator==(const ResultRecord&) const = default;
};

inline constexpr int maxRecords = 300;

// Records 1..count of the table, as the browser numbers them.
struct ResultTable {
    std::array<ResultRecord, maxRecords> records{};
    int count = 0;
    ResultRecord& operator[](int n) { return records[n - 1]; }
    const ResultRecord& operator[](int n) const { return records[n - 1]; }
    // Appended while there is room; a full table gives up its weakest record (the first of
    // several), whatever the new value.
    void store(const ResultRecord& record);
    // As a file is read: a line beyond the last place takes that place again.
    void storeRead(const ResultRecord& record);
};

// The sharpness of the bodies' longitudes in harmonic H: its strength (the length of the mean of
// the unit vectors at H times the longitudes) above the geometric mean of the strengths of the
// harmonics 1 to 2H - 1 around it, never below 0. phase and strength1 are those of harmonic 1.
// H is taken within 1..maxSearchHarmonic.
struct StepValue {
    double value = 0;
    double phase = 0;
    double strength1 = 0;
};
StepValue stepValue(const double* longitudes, int count, int harmonic);

// One evaluated moment, as the per-step line shows it.
struct SearchStep {
    double moment = 0;
    StepValue value;
};

// The longitudes of the bodies named by their letters, in that order, at a moment (geocentric or
// heliocentric).
using PositionSource = void (*)(double moment, std::string_view bodies, bool heliocentric,
                                double* longitudes);
// The engine's precise positions, all bodies of the moment computed together.
void precisePositionsOf(double moment, std::string_view bodies, bool heliocentric,
                        double* longitudes);

// Evaluates every moment from the start to the end of the search into an emptied table. Before
// each moment keepGoing may stop the search, keeping what was stored; onStep sees each moment
// evaluated. The positions are computed on that many workers (the source must keep no state);
// the outcome is the same on any number.
void runSearch(const SearchParameters& parameters, ResultTable& table,
               const std::function<bool()>& keepGoing,
               const std::function<void(const SearchStep&)>& onStep,
               PositionSource positions = precisePositionsOf, int workers = chart::machineWorkers());

enum class SortKey { moment, value };
// Selection sort over the table: at each place the first of the best remaining records (earliest
// moment or largest value) is swapped in; onPlaced sees each as it is placed.
void sortTable(ResultTable& table, SortKey key,
               const std::function<void(const ResultRecord&)>& onPlaced = {});

}  // namespace harmonics
