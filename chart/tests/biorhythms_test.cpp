// Biorhythms on days whose phases are known: the start of every cycle at birth, its peak a
// quarter period on, and the critical days where a curve crosses zero.
#include "chart/biorhythms.h"

#include <gtest/gtest.h>

namespace chart {
namespace {

TEST(Biorhythms, PhasesOnKnownDays) {
    struct Case {
        int period;
        double days, value;
    } const cases[] = {
        {23, 0, 0},      {23, 5.75, 1},   {23, 11.5, 0},  {23, 17.25, -1}, {23, 23 * 40, 0},
        {28, 7, 1},      {28, 21, -1},    {28, 14, 0},    {33, 8.25, 1},   {33, 33 * 365 + 24.75, -1},
        {28, -7, -1},    // before the birth the curve runs on backwards
    };
    for (const Case& c : cases) EXPECT_NEAR(biorhythm(c.period, c.days), c.value, 1e-9) << c.period << " " << c.days;
}

TEST(Biorhythms, DaysLivedFromTheCalendar) {
    EXPECT_EQ(daysLived(1990, 1, 5, 1990, 1, 5), 0);
    EXPECT_EQ(daysLived(1990, 1, 5, 1991, 1, 5), 365);
    EXPECT_EQ(daysLived(1999, 12, 31, 2000, 3, 1), 61);  // 2000 is a leap year
    EXPECT_EQ(daysLived(2000, 3, 1, 1999, 12, 31), -61);
}

TEST(Biorhythms, CriticalDaysAreTheCrossingsOfZero) {
    // The 23-day curve crosses at 0, 11.5, 23, 34.5: days 0, 11, 23, 34; the 28-day one every
    // 14 days; the 33-day one at 0, 16.5, 33: days 0, 16, 33.
    const std::vector<CriticalDay> days = criticalDays(0, 35);
    std::vector<std::pair<long, char>> listed;
    for (const CriticalDay& d : days) listed.push_back({d.days, biorhythmCycles[d.cycle].letter});
    const std::vector<std::pair<long, char>> expected = {
        {0, 'F'}, {0, 'E'}, {0, 'I'}, {11, 'F'}, {14, 'E'}, {16, 'I'},
        {23, 'F'}, {28, 'E'}, {33, 'I'}, {34, 'F'},
    };
    EXPECT_EQ(listed, expected);
    // Every day so marked holds a change of sign, and no other does.
    for (const auto& cycle : biorhythmCycles)
        for (long d = -100; d < 400; ++d) {
            const bool crosses =
                (biorhythm(cycle.period, static_cast<double>(d) - 1e-9) > 0) !=
                (biorhythm(cycle.period, static_cast<double>(d) + 1 - 1e-9) > 0);
            EXPECT_EQ(criticalDay(cycle.period, d), crosses) << cycle.period << " " << d;
        }
}

}  // namespace
}  // namespace chart
