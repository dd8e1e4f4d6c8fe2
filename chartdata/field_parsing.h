// Dates, clock times, hour amounts and coordinates as the user types them into form fields, and
// the texts the fields show. The birth-data form and the chart database editor read their fields
// with these, so that a text means the same in both. Parts that are missing or do not convert
// read as 0; nothing here fails.
#pragma once

#include <string>
#include <string_view>

namespace chartdata {

struct FieldDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const FieldDate&) const = default;
};

struct FieldTime {
    int hour = 0, minute = 0, second = 0;
    bool operator==(const FieldTime&) const = default;
};

// Day, month and year split at blanks, "," and "/"; a year of at most two characters without a
// sign is of the 1900s ("3/4/25" is 1925, "3/4/-25" stays -25). Or an ISO date, year-month-day
// ("1881-10-25").
FieldDate parseDateField(std::string_view text);
// "03/04/1925": day and month in two digits, the year in four (so that a year typed in two digits
// shows the century it became, and years 0 to 999 read back as themselves).
std::string dateFieldText(int year, int month, int day);

// Hours, minutes and seconds split at blanks and ":".
FieldTime parseTimeField(std::string_view text);
// "9:05:07".
std::string timeFieldText(int hour, int minute, int second);

// A time difference or an uncertainty: hours, minutes and seconds split at ":" and blanks;
// negative when the hours are or the text begins with "-".
double parseHoursField(std::string_view text);
// "-2:00", "5:30", "0:20:15": seconds only when there are any. A value too large for whole
// seconds is written in whole hours, all its digits; infinity and NaN as "INF" and "NAN".
std::string hoursFieldText(double hours);

// Degrees and minutes with a direction letter, north or east when the letter is missing: "S" or
// "s" make a latitude negative, "W", "w", "O" or "o" (oeste) a longitude. A minus sign on the
// degrees makes the whole value negative, minutes included ("-3:41" is 3:41 west).
double parseLatitudeField(std::string_view text);
double parseLongitudeField(std::string_view text);

}  // namespace chartdata
