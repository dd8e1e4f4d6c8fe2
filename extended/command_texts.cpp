/*
 * Small helpers shared by the commands: they turn birth fields into text, build moments, ask for
 * numbers, dates and points, and show lines or simple drawings. The date questions are layered:
 * chooseDate calls chooseCalendarDate, which asks year, month and day through chooseWhole. Moments
 * start from the fields of birth #1, so they depend on the chart loaded at the time. A cancelled
 * question returns false or an empty string, which callers must check before using the result.
 */
#include "extended/command_texts.h"

#include "astro/angles.h"
#include "astro/time.h"
#include "chartdata/text_functions.h"
#include "extended/sky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace extended {

// Converted before padding, because an accented letter takes two bytes in UTF-8 but one in code
// page 437, and the columns would shift.
std::string padded(std::string_view utf8, std::size_t width) {
    return chartdata::padded(resident().cp437(utf8), width);
}

std::string dateText(const BirthFields& f) {
    return twoDigits(f.day) + "/" + twoDigits(f.month) + "/" + std::to_string(f.year);
}

std::string clockText(const BirthFields& f) {
    return twoDigits(f.hour) + ":" + twoDigits(f.minute) + ":" + twoDigits(f.second);
}

BirthFields localMoment(double dayNumber) {
    BirthFields fields = resident().birthFields(1);
    setMoment(fields, dayNumber);
    return fields;
}

BirthFields midnightFields(int year, int month, int day) {
    BirthFields fields = resident().birthFields(1);
    fields.year = year;
    fields.month = month;
    fields.day = day;
    fields.hour = fields.minute = fields.second = 0;
    return fields;
}

double localMidnight(int year, int month, int day) {
    return universalDayNumber(midnightFields(year, month, day));
}

bool chooseWhole(std::string_view utf8Title, int initial, int least, int most, int& value) {
    ResidentInterface& r = resident();
    const double chosen = r.numericChooser(1, 1, 17, r.cp437(utf8Title), initial, 1, 100, 1,
                                           {double(least), double(most)});
    // A NaN would pass through the clamp, so it is refused first. On false, value is left as it
    // was.
    if (r.cancelled() || !std::isfinite(chosen)) return false;
    value = static_cast<int>(std::lround(std::clamp(chosen, double(least), double(most))));
    return true;
}

bool chooseDate(double& day, double (*midnight)(int year, int month, int day)) {
    BirthFields today;
    resident().defaultChart(today);
    // The caller's function decides which midnight the date stands for; localMidnight has the
    // signature needed.
    int year = today.year, month = today.month, date = today.day;
    if (!chooseCalendarDate("", year, month, date)) return false;
    day = midnight(year, month, date);
    return true;
}

int daysInMonth(int year, int month) {
    const int nextYear = month == 12 ? year + 1 : year;
    // Counts from the first of this month to the first of the next. December wraps to month 1 of
    // nextYear; February 2024 gives 29.
    return static_cast<int>(std::lround(astro::dayNumber(nextYear, month % 12 + 1, 1, 0, 0, 0) -
                                        astro::dayNumber(year, month, 1, 0, 0, 0)));
}

bool chooseCalendarDate(std::string_view utf8Which, int& year, int& month, int& day) {
    const std::string which(utf8Which);
    // The day comes last because its limit needs the other two: a 31 offered for April becomes 30.
    // Each answer is stored at once, so leaving at the month keeps the new year.
    if (!chooseWhole(" Año" + which, year, earliestYear, latestYear, year)) return false;
    if (!chooseWhole(" Mes" + which, month, 1, 12, month)) return false;
    return chooseWhole(" Día" + which, std::min(day, daysInMonth(year, month)), 1,
                       daysInMonth(year, month), day);
}

std::string chooseChartPoint(int column, int row, std::string_view title,
                             std::string_view morePoints) {
    ResidentInterface& r = resident();
    std::string& last = module().lastPoint;
    const std::string chosen = r.choosePoint(column, row, title, last, morePoints);
    if (r.cancelled() || chosen.empty()) return {};
    last = chosen;
    return chosen;
}

void showInPager(std::string_view title, const std::vector<std::string>& lines, std::string_view whenCut) {
    ResidentInterface& r = resident();
    r.textMode();
    r.clearText();
    const std::size_t room = static_cast<std::size_t>(std::max(r.maxPagerLines() - 1, 0));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // With 100 pager lines, room is 99: the last line holds the notice if more than 100 are
        // given, but exactly 100 are shown whole.
        if (!whenCut.empty() && n == room && n + 1 < lines.size()) {
            r.appendLine(r.cp437(whenCut));
            break;
        }
        if (!r.appendLine(lines[n])) break;
    }
    r.showText(title);
}

void drawCircle(double x, double y, double radius, int colour) {
    ResidentInterface& r = resident();
    constexpr int pieces = 90;
    for (int k = 0; k < pieces; ++k) {
        // Chords of 4 degrees, each starting at the angle where the one before ended.
        const double a = 2 * astro::pi * k / pieces, b = 2 * astro::pi * (k + 1) / pieces;
        r.drawLine(x + radius * std::cos(a), y + radius * std::sin(a), x + radius * std::cos(b),
                   y + radius * std::sin(b), colour);
    }
}

double textLineHeight() { return resident().graphicsScreen().lowRes ? 20 : 12; }

std::string_view signName(double longitude) {
    static constexpr std::array<std::string_view, 12> names = {
        "Ari", "Tau", "Gem", "Can", "Leo", "Vir", "Lib", "Esc", "Sag", "Cap", "Acu", "Pis"};
    const double l = std::isfinite(longitude) ? astro::normalize360(longitude) : 0;
    // 95 degrees gives index 3, "Can". The minimum keeps the index in the table even if l were
    // 360.
    return names[static_cast<std::size_t>(std::min(11.0, std::floor(l / 30)))];
}

}  // namespace extended
