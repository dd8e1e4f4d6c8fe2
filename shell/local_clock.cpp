/*
 * Finds the hours between local and universal time, starting from a universal moment in
 * differenceAt and from a local one in universalDayNumber. Both fall back on fixedDifference when
 * there is no zone.
 */
#include "shell/local_clock.h"

#include "astro/time.h"

#include <cmath>

namespace shell {

namespace {

// Day number 25203 is 1970-01-01 0h.
constexpr double unixEpochDayNumber = 25203;
constexpr double secondsPerDay = 86400;

}  // namespace

double differenceAt(const Clock& clock, double dayNumber) {
    if (!clock.zone) return clock.fixedDifference;
    // Day 25204.5 gives 129600 seconds; rounding absorbs the error of the fractional day.
    const double seconds = std::round((dayNumber - unixEpochDayNumber) * secondsPerDay);
    // Beyond the 64-bit seconds (a moment no calendar here reaches) the clock stands still.
    if (!(std::fabs(seconds) < 9e18)) return clock.fixedDifference;
    return chartdata::zoneTimeAt(*clock.zone, static_cast<std::int64_t>(seconds), clock.longitude)
        .greenwichDifference();
}

double universalDayNumber(const Clock& clock, int year, int month, int day, int hour, int minute,
                          int second) {
    const double local = astro::dayNumber(year, month, day, hour, minute, second);
    double difference = clock.fixedDifference;
    if (clock.zone)
        if (const auto time =
                chartdata::zoneTime(*clock.zone, {year, month, day, hour, minute, second}, clock.longitude))
            difference = time->greenwichDifference();
    return local + difference / 24;
}

}  // namespace shell
