// Small texts shared by the listings, the chart-file tools and the chart database editor:
// trimming, date and clock-time texts, degrees-and-minutes and coordinate texts, word splitting.
// All texts are code page 437 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace chartdata {

// ASCII upper case, as the programs compare answers.
char upperCase(char c);

// The text without leading and trailing blanks (at most 255 characters).
std::string trimText(std::string_view text);
// The text without leading and trailing characters c.
std::string trimChar(std::string_view text, char c);
// The text filled with blanks, or cut, to width characters.
std::string padded(std::string_view text, std::size_t width);
// "05": a number of 0 to 9 with a leading zero, any other as it is.
std::string twoDigits(long long n);

// " 5- 1-1990": day and month in 2, year in 4 (0..99 with leading zeros, below -999 in 5).
std::string dateText(int year, int month, int day);
// " 9:05: 7": hour in 2, minutes as two digits, seconds in 2.
std::string timeText(int hour, int minute, int second);
// "-3:42": whole degrees without padding, ":", minutes rounded as two digits (59.5 or more gives 60).
// An infinite or NaN value shows "INF", "-INF" or "NAN" for the degrees.
std::string signedDegMinText(double x);
// "  3:42 W": degrees in 3, ":", minutes rounded to the nearest, a blank, letters[0] when x >= 0
// else letters[1]. letters is "NS" for latitudes and "EW" for longitudes; |x| is kept to 180.
std::string coordinateText(double x, std::string_view letters);

// Splits into at most 5 words of at most 16 characters: a character of `separators` ends the
// current word, a character of `singles` is a word of its own, others build the current word.
std::vector<std::string> splitWords(std::string_view text, std::string_view separators,
                                    std::string_view singles);

}  // namespace chartdata
