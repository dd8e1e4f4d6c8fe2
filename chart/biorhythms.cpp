#include "chart/biorhythms.h"

#include "astro/angles.h"
#include "astro/time.h"

#include <cmath>

namespace chart {

double biorhythm(int period, double days) {
    const double phase = std::fmod(days, static_cast<double>(period)) / period;
    return std::sin(2 * astro::pi * phase);
}

long daysLived(int birthYear, int birthMonth, int birthDay, int year, int month, int day) {
    const double from = astro::civilDayCount(birthDay, birthMonth, birthYear);
    const double to = astro::civilDayCount(day, month, year);
    return static_cast<long>(std::lround(to - from));
}

// The curve is zero at every half period: the day [d, d + 1) is critical when it holds a multiple
// of period / 2, that is when 2d mod period lies in (period - 2, period] or is 0.
bool criticalDay(int period, long days) {
    long r = (2 * days) % period;
    if (r < 0) r += period;
    return r == 0 || r > period - 2;
}

std::vector<CriticalDay> criticalDays(long first, long last) {
    std::vector<CriticalDay> found;
    for (long d = first; d <= last; ++d)
        for (int c = 0; c < static_cast<int>(biorhythmCycles.size()); ++c)
            if (criticalDay(biorhythmCycles[static_cast<std::size_t>(c)].period, d))
                found.push_back({d, c});
    return found;
}

}  // namespace chart
