/*
 * Finds the moment a longitude reaches a target by repeated correction: the difference still to
 * go, divided by a rate in degrees a day, is added to the day. The Sun, Moon and lunation searches
 * start from a mean cycle and step at its constant rate, while pointReturn measures the point's
 * own motion at each pass. All of them end in search, which reports the offset from the birth or
 * start day and whether it converged.
 */
#include "chart/returns.h"

#include "astro/angles.h"
#include "chartdata/number_texts.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace chart {

namespace {

// A difference of longitudes brought into -180..180.
double towards(double target, double current) {
    // Going the short way keeps a step across 0 Aries small: target 1 and current 359 give -358,
    // then 2.
    double d = target - current;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

double geocentricLongitude(char code, double D, const astro::Zodiac& zodiac = {}) {
    PointMemory memory;
    double lambda = 0, delta = 0;
    PointSettings settings;
    settings.zodiac = zodiac;
    pointPosition(settings, std::string_view(&code, 1), D, 0, 0, memory, lambda, delta);
    return lambda;
}

// The elongation is the same in every zodiac.
double elongation(double D) {
    return astro::normalize360(geocentricLongitude('l', D) - geocentricLongitude('e', D));
}

// Steps from D towards the moment the function reaches the target, by the difference over the
// rate (degrees a day), until the difference is below the precision or the passes run out.
// Answers the last moment tried.
SearchResult search(const std::function<double(double)>& longitude, double target, double D,
                    const std::function<double(double)>& degreesPerDay, double from,
                    ProgressReporter progress) {
    for (int pass = 0; pass < maxSearchPasses; ++pass) {
        if (progress != nullptr) progress(searchProgressText(D));
        const double d = towards(target, longitude(D));
        const double rate = degreesPerDay(D);
        // A NaN longitude passes through towards unchanged, since its comparisons are false, and
        // ends the search here; a zero rate must stop before the division below.
        if (!std::isfinite(d) || rate == 0 || !std::isfinite(rate)) return {D - from, false};
        D += d / rate;
        // d was measured before the step just taken, so the day returned already includes the last
        // correction.
        if (std::fabs(d) < searchPrecision) return {D - from, true};
    }
    return {D - from, false};
}

std::function<double(double)> constantRate(double cycle) {
    return [cycle](double) { return 360 / cycle; };
}

SearchResult bodyReturn(char code, double cycle, const chartdata::BirthRecord& birth, int n,
                        ProgressReporter progress, const astro::Zodiac& zodiac) {
    const double D0 = universalDayNumber(birth);
    const auto longitude = [code, &zodiac](double D) { return geocentricLongitude(code, D, zodiac); };
    // The target comes from the same function as the trial longitudes, so both share one zodiac.
    // For the Sun, n = 30 starts 10957.5 days after birth.
    return search(longitude, longitude(D0), D0 + cycle * n, constantRate(cycle), D0, progress);
}

}  // namespace

std::string searchProgressText(double D) { return "JD " + chartdata::realText(D, 10, 3); }

SearchResult solarReturnOffset(const chartdata::BirthRecord& birth, int n,
                               ProgressReporter progress, const astro::Zodiac& zodiac) {
    return bodyReturn('e', solarCycle, birth, n, progress, zodiac);
}

SearchResult lunarReturnOffset(const chartdata::BirthRecord& birth, int n,
                               ProgressReporter progress, const astro::Zodiac& zodiac) {
    return bodyReturn('l', lunarMonth, birth, n, progress, zodiac);
}

SearchResult lunationOffset(const chartdata::BirthRecord& birth, int n, double angle,
                            ProgressReporter progress) {
    const double D0 = universalDayNumber(birth);
    const double target = astro::normalize360(elongation(D0) + angle);
    // With n = 1 and angle 90 the search starts 1.25 * 29.53 = 36.91 days after birth.
    return search(elongation, target, D0 + (n + angle / 360) * synodicMonth,
                  constantRate(synodicMonth), D0, progress);
}

SearchResult pointReturn(const PointSettings& settings, std::string_view code, double target,
                         double start, double phi, double lambdaG, ProgressReporter progress) {
    // The memory starts blank, so an empty code is evaluated as "e".
    PointMemory memory;
    bool evaluated = true;
    const auto longitude = [&](double D) {
        constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
        double lambda = notANumber, delta = 0;
        // One failure keeps evaluated false, so later calls also give NaN and search stops
        // unconverged.
        evaluated = pointPosition(settings, code, D, phi, lambdaG, memory, lambda, delta) &&
                    evaluated;
        return evaluated ? lambda : notANumber;
    };
    // The point's motion over the hour around the moment tried.
    constexpr double hour = 1.0 / 24;
    const auto motion = [&](double D) {
        // Signed, so a retrograde point gives a negative rate; from 359.98 to 0.02 within the hour
        // is 0.96 degrees a day.
        return towards(longitude(D + hour / 2), longitude(D - hour / 2)) / hour;
    };
    return search(longitude, target, start, motion, start, progress);
}

}  // namespace chart
