// The clocks of prognosis: a zone's difference at each moment, and local times read back into
// universal time across the changes of the clocks.
#include "shell/local_clock.h"

#include "astro/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace shell {
namespace {

// A zone one hour ahead of Greenwich that goes to summer time (two hours) at 1:00 universal time
// of 28 March 2027 and back at 1:00 of 31 October: Madrid's clocks of that year.
Clock madridOf2027() {
    const auto seconds = [](int month, int day) {
        return static_cast<std::int64_t>(std::llround(
            (astro::dayNumber(2027, month, day, 1, 0, 0) - 25203) * 86400));
    };
    chartdata::TimeZone zone;
    zone.name = "Europe/Madrid";
    zone.periods = {{chartdata::beginningOfTime, 3600, chartdata::TimeKind::standard},
                    {seconds(3, 28), 7200, chartdata::TimeKind::summer},
                    {seconds(10, 31), 3600, chartdata::TimeKind::standard}};
    return {zone, -3.7, 0, "hora local de Madrid (Europe/Madrid)"};
}

TEST(LocalClock, TheDifferenceOfEachMoment) {
    const Clock clock = madridOf2027();
    const struct {
        int month, day, hour, minute;  // universal time
        double difference;
    } cases[] = {
        {1, 15, 12, 0, -1}, {3, 28, 0, 59, -1}, {3, 28, 1, 0, -2},
        {7, 1, 12, 0, -2},  {10, 31, 0, 59, -2}, {10, 31, 1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        EXPECT_EQ(differenceAt(clock, astro::dayNumber(2027, c.month, c.day, c.hour, c.minute, 0)),
                  c.difference);
    }
    EXPECT_EQ(differenceAt(Clock{{}, 0, 0.5, "x"}, 0), 0.5);  // a fixed difference
}

TEST(LocalClock, LocalTimesReadBack) {
    const Clock clock = madridOf2027();
    const struct {
        int month, day, hour, minute;  // local time
        int universalHour, universalMinute, universalDay;
    } cases[] = {
        {7, 1, 14, 0, 12, 0, 1},    // summer
        {1, 1, 0, 0, 23, 0, 31},    // winter, the day before in universal time
        {3, 28, 2, 30, 1, 30, 28},  // skipped: the difference before the jump
        {10, 31, 2, 30, 0, 30, 31}, // shown twice: the first, in summer time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        const double universal = universalDayNumber(clock, 2027, c.month, c.day, c.hour, c.minute, 0);
        int year, month, day, hour, minute, second;
        astro::dateFromDayNumber(universal + 1e-7, year, month, day, hour, minute, second);
        EXPECT_EQ(day, c.universalDay);
        EXPECT_EQ(hour, c.universalHour);
        EXPECT_EQ(minute, c.universalMinute);
    }
}

}  // namespace
}  // namespace shell
