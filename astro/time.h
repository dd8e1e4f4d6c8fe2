// Day numbers (days since 1900 December 31, 0h UT), the calendar and sidereal time, and the two
// texts in which angles are shown everywhere.
#pragma once

#include <string>

namespace astro {

// Julian Day of day number 0.
constexpr double julianDayOfDayNumberZero = 2415384.5;

// The theories count their time in theory days, from 1899 December 31 at noon: a day number
// plus this offset.
constexpr double theoryDayOffset = 364.5;
constexpr double theoryDays(double D) { return D + theoryDayOffset; }

// Julian Day - 2415020 of 0h of the date plus the day's fraction. Gregorian from 1582 October 15,
// Julian before; year -1 is 1 BC.
double civilDayCount(double day, double month, double year);

double dayNumber(int year, int month, int day, int hour, int minute, int second);

// The calendar date and clock time of day number D.
void dateFromDayNumber(double D, int& year, int& month, int& day, int& hour, int& minute,
                       int& second);

// Whether the calendar has the date: Gregorian from 1582 October 15, Julian before (the ten days
// between are in neither); year -1 is 1 BC.
bool dateExists(int year, int month, int day);

// Whether the calendar gives D back: its date lies within the 16-bit years of a birth record and
// names D again, to the second. Beyond them a date would be clamped or wrap.
bool calendarHolds(double D);

// The years the date choosers offer.
constexpr int earliestYear = -4000, latestYear = 9999;

// Moves a date by n days, forward or back.
void stepDate(int& year, int& month, int& day, int n);

// Greenwich mean sidereal time, hours in [0, 24).
double siderealTime(double D);

// "ddd Sss mm.m " for a longitude (13 characters), and " ddd N mm " for a latitude.
std::string zodiacalText(double angle);
std::string latitudeText(double angle);

}  // namespace astro
