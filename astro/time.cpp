#include "astro/time.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"

namespace astro {

namespace {

constexpr int monthLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isGregorian(double day, double month, double year) {
    return year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
}

// The leap rule of the calendar civilDayCount uses: Julian up to 1582, Gregorian after; the year
// before 1 is -1 (1 BC, astronomical year 0).
bool isLeapYear(int year) {
    const int y = year < 0 ? year + 1 : year;
    if (y <= 1582) return y % 4 == 0;
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// Historical year numbering has no year 0.
int yearAfter(int year) { return year == -1 ? 1 : year + 1; }
int yearBefore(int year) { return year == 1 ? -1 : year - 1; }

// A number right-aligned in width columns with a fixed count of decimals (halves away from zero);
// a wider number takes the room it needs.
std::string fixedText(double value, int width, int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const long units = truncate(std::round(std::fabs(value) * scale));
    std::string text = std::to_string(units);
    if (decimals > 0) {
        if (static_cast<int>(text.size()) <= decimals)
            text.insert(0, decimals + 1 - text.size(), '0');
        text.insert(text.size() - decimals, 1, '.');
    }
    if (value < 0 && units != 0) text.insert(0, 1, '-');
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Signs 1..12; a zodiacal text shows the first three letters.
// clang-format off
constexpr const char* signName[13] = {
    "",
    "Aries", "Tauro", "Geminis", "Cancer", "Leo", "Virgo",
    "Libra", "Escorpio", "Sagitario", "Capricornio", "Acuario", "Piscis",
};
// clang-format on

}  // namespace

double civilDayCount(double day, double month, double year) {
    double y = year;
    double m = month;
    double b = 0;
    if (y < 0) y += 1;
    if (month < 3) {
        m += 12;
        y -= 1;
    }
    if (isGregorian(day, month, year)) {
        const double a = intPart(y / 100);
        b = 2 - a + intPart(a / 4);
    }
    const double k = (y >= 0 ? intPart(365.25 * y) : intPart(365.25 * y - 0.75)) - 694025;
    const double e = intPart(30.6001 * (m + 1));
    return b + k + e + day - 0.5;
}

double dayNumber(int year, int month, int day, int hour, int minute, int second) {
    return civilDayCount(day, month, year) - theoryDayOffset +
           (hour + (minute + second / 60.0) / 60.0) / 24.0;
}

bool dateExists(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    if (year == 1582 && month == 10 && day > 4 && day < 15) return false;
    return day <= (month == 2 && isLeapYear(year) ? 29 : monthLength[month]);
}

void stepDate(int& year, int& month, int& day, int n) {
    month = std::clamp(month, 1, 12);  // the month table has no other rows
    const bool leap = isLeapYear(year);
    const auto length = [leap](int m) { return m == 2 && leap ? 29 : monthLength[m]; };
    for (; n > 0; --n) {
        if (++day > length(month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                year = yearAfter(year);
            }
        }
    }
    for (; n < 0; ++n) {
        if (--day < 1) {
            if (--month < 1) {
                year = yearBefore(year);
                month = 12;
            }
            day = length(month);
        }
    }
}

void dateFromDayNumber(double D, int& year, int& month, int& day, int& hour, int& minute,
                       int& second) {
    // The whole days below D and the part of a day after them, 0 <= f < 1 (a whole D, negative or
    // not, is 0h of its own day).
    double n = intPart(D);
    if (D < n) n -= 1;
    const double f = D - n;

    // The clock time in whole seconds. A moment within rounding noise of a whole second is that
    // second; any other moment is cut to the second before it, so that a moment a fraction of a
    // second before midnight stays on its day at 23:59:59.
    const double seconds = f * 86400;
    const double nearest = std::nearbyint(seconds);
    // The noise is that of the sums that make day numbers, whose terms run to 10^5 days even when D
    // itself is small: some 32 units in the last place of 131072, below 0.0001 s.
    const double scale = std::fabs(D) + 131072;
    const double noise = 32 * 86400 * (std::nextafter(scale, INFINITY) - scale);
    long clock = std::fabs(seconds - nearest) <= noise ? truncate(nearest) : truncate(seconds);
    if (clock >= 86400) {
        clock -= 86400;
        n += 1;
    }

    // Day numbers count from 1901: the sixteen-bit years span from (-32768 - 1901) to
    // (32767 - 1901) years of it, one beyond at each end so that the passes below can settle
    // there. A day number further out is degenerate.
    n = std::clamp(n, (-32768 - 1901 - 1) * 365.25, (32767 - 1901 + 1) * 365.25);
    long y = truncate(n / 365.25);
    const double r = n - static_cast<double>(y) * 365.25;
    long m = truncate(r / 30.2) + 1;
    if (m < 1) m = 1;
    if (m > 12) m = 12;
    long d = truncate(r - static_cast<double>(m - 1) * 30.2);
    if (d < 1) d = 1;
    if (d > monthLength[m]) d = monthLength[m];
    year = static_cast<int>(y + 1901);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
    for (int pass = 0; pass < 3; ++pass) {
        const long k = roundHalfEven(n - civilDayCount(day, month, year) + theoryDayOffset);
        if (k == 0) break;
        stepDate(year, month, day, static_cast<int>(k));
    }

    hour = static_cast<int>(clock / 3600);
    minute = static_cast<int>(clock / 60 % 60);
    second = static_cast<int>(clock % 60);
}

bool calendarHolds(double D) {
    if (!std::isfinite(D)) return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    dateFromDayNumber(D, year, month, day, hour, minute, second);
    constexpr double twoSeconds = 2.0 / 86400;
    return year >= -32768 && year <= 32767 &&
           std::fabs(dayNumber(year, month, day, hour, minute, second) - D) < twoSeconds;
}

double siderealTime(double D) {
    double s = fracPart(D) * 86400 + 23749.7298 + 236.5553605 * D;
    s -= intPart(s / 86400) * 86400;
    if (s < 0) s += 86400;
    if (s >= 86400) s = 0;
    return s / 3600;
}

std::string zodiacalText(double angle) {
    const double a = normalize360(angle);
    const double sign = intPart(a / 30) + 1;
    const double d = a - (sign - 1) * 30;
    const double minutes = fracPart(d) * 60;
    const bool known = sign >= 1 && sign <= 12;
    return fixedText(static_cast<double>(truncate(d)), 3, 0) + ' ' +
           (known ? std::string(signName[truncate(sign)], 3) : std::string(" ? ")) +
           fixedText(minutes, 5, 1) + ' ';
}

std::string latitudeText(double angle) {
    const double a = std::fabs(angle);
    return ' ' + fixedText(static_cast<double>(truncate(a)), 3, 0) + (angle >= 0 ? " N" : " S") +
           fixedText(fracPart(a) * 60, 3, 0) + ' ';
}

}  // namespace astro
