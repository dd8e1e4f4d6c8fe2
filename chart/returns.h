// The return searches: the moments near a given number of cycles after a birth when the Sun or the
// Moon comes back to its birth longitude, or the Moon's elongation from the Sun to the birth
// elongation plus an angle (the lunations), and the return of any point code to a position.
#pragma once

#include "chart/chart_computation.h"
#include "chart/point_codes.h"
#include "chartdata/birth_record.h"

#include <string_view>

namespace chart {

// The longest a search goes on: each pass shrinks the difference five times or more where the
// motion is regular, so a search still away from its target after this many passes never gets
// there (a point standing still near its station, a target it does not reach).
inline constexpr int maxSearchPasses = 100;

// Close enough: half a second of arc.
inline constexpr double searchPrecision = 0.5 / 3600;

// The mean cycles the searches step with, in days.
inline constexpr double solarCycle = 365.25;
inline constexpr double lunarMonth = 27.32158;
inline constexpr double synodicMonth = 29.53;

struct SearchResult {
    double offset = 0;       // days from the birth moment (from the start, for pointReturn)
    bool converged = false;  // false when the pass limit stopped the search
};

// Days from the birth moment to the Sun's return to its birth longitude near n years later, the
// longitudes in the zodiac given (a sidereal return in a sidereal one). The progress reporter
// sees "JD " and the day number tried, at every pass.
SearchResult solarReturnOffset(const chartdata::BirthRecord& birth, int n,
                               ProgressReporter progress = nullptr,
                               const astro::Zodiac& zodiac = {});
// The same for the Moon, near n months of 27.32158 days.
SearchResult lunarReturnOffset(const chartdata::BirthRecord& birth, int n,
                               ProgressReporter progress = nullptr,
                               const astro::Zodiac& zodiac = {});
// Days from the birth moment to the moment near n + angle/360 lunations later when the Moon's
// elongation from the Sun is the birth elongation plus angle (degrees): angle 0 and n lunations
// is the return of the birth phase.
SearchResult lunationOffset(const chartdata::BirthRecord& birth, int n, double angle,
                            ProgressReporter progress = nullptr);

// Days from `start` to the moment near it when the point of `code` reaches the longitude
// `target`, at the place of latitude phi and longitude lambdaG, stepping with the point's own
// motion in a day. A point that does not move, or a rulership code that fails, does not converge.
SearchResult pointReturn(const PointSettings& settings, std::string_view code, double target,
                         double start, double phi, double lambdaG,
                         ProgressReporter progress = nullptr);

// The text the searches show at each pass: "JD " and the day number in 10 characters with 3
// decimals.
std::string searchProgressText(double D);

}  // namespace chart
