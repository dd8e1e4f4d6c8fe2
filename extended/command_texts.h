// What the screens of the chart commands share: texts of dates, times and angles, the date and
// number choosers, the pager list and the circles of the drawings.
#pragma once

#include "astro/time.h"
#include "chartdata/text_functions.h"
#include "extended/module.h"

#include <string>
#include <string_view>
#include <vector>

namespace extended {

// A UTF-8 text in code page 437, padded with blanks (or cut) to a width.
std::string padded(std::string_view utf8, std::size_t width);
using chartdata::twoDigits;
// "05/01/1990" and "12:30:00".
std::string dateText(const BirthFields& fields);
std::string clockText(const BirthFields& fields);
// The local date and time of a moment at the Greenwich difference of chart #1.
BirthFields localMoment(double dayNumber);
// Chart #1's fields at 0h of a local date.
BirthFields midnightFields(int year, int month, int day);
// The moment of a local date at 0h, at the Greenwich difference of chart #1.
double localMidnight(int year, int month, int day);
// A whole number from the numeric chooser, held within limits; false when left with Esc.
bool chooseWhole(std::string_view utf8Title, int initial, int least, int most, int& value);
// The years the date choosers offer.
using astro::earliestYear;
using astro::latestYear;
// The days of a month of the calendar the charts are reckoned in (Julian before October 1582).
int daysInMonth(int year, int month);
// Year, month and day in turn, the day within that month; the titles end with `utf8Which`
// (" inicial"). False when left with Esc.
bool chooseCalendarDate(std::string_view utf8Which, int& year, int& month, int& day);
// A date, today's offered, as the local midnight of chart #1 (at its Greenwich difference, or as
// the midnight given reckons it); false when left with Esc.
bool chooseDate(double& day, double (*midnight)(int year, int month, int day) = localMidnight);
// The point chooser (`choosePoint`, with `morePoints` after the sixteen), opened on the last point
// chosen in the run; the answer, or empty when it was left with Esc.
std::string chooseChartPoint(int column, int row, std::string_view title,
                             std::string_view morePoints = {});
// The lines in the text pager under a title (code page 437 both). A list longer than the pager
// holds ends, when `whenCut` is given, with that line (UTF-8) saying so.
void showInPager(std::string_view title, const std::vector<std::string>& lines,
                 std::string_view whenCut = {});
// A circle of line pieces about (x, y) in world coordinates.
void drawCircle(double x, double y, double radius, int colour);
// The distance between two lines of text on the graphics screen, world units: the 8-pixel font
// takes nearly twenty on a screen of 200 lines.
double textLineHeight();
// The sign of a longitude, "Ari" .. "Pis".
std::string_view signName(double longitude);

}  // namespace extended
