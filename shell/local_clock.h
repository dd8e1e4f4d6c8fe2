// The clocks the moments of prognosis are told in: the history of a place's time zone, a fixed
// difference from Greenwich, or universal time (a difference of 0).
#pragma once

#include "chartdata/time_zones.h"

#include <optional>
#include <string>

namespace shell {

struct Clock {
    std::optional<chartdata::TimeZone> zone;  // nothing: the fixed difference holds
    double longitude = 0;         // the place's, for its mean time before the zone's first standard time
    double fixedDifference = 0;   // hours added to local time to give universal time
    std::string name;             // for headings, code page 437
};

// The difference (hours added to local time to give universal time) the clock shows at a moment
// of universal time.
double differenceAt(const Clock& clock, double dayNumber);
// The universal day number of a local date and time on the clock; a time the clocks skipped takes
// the difference before the jump, a time they showed twice the first.
double universalDayNumber(const Clock& clock, int year, int month, int day, int hour, int minute,
                          int second);

}  // namespace shell
