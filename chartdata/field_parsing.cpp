/*
 * Turns typed dates, clock times, hour amounts and coordinates into numbers, and the first three
 * back into texts. The parsers follow one path: words() cuts the text at a set of separators, then
 * wordValue() or wholeValue() converts the word at a given position. Dates try the strict ISO form
 * first, then day, month, year. Latitude and longitude share parseCoordinate and differ in the
 * letters they pass.
 */
#include "chartdata/field_parsing.h"

#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace chartdata {

namespace {

// The words of a text between any of the separators.
std::vector<std::string> words(std::string_view text, std::string_view separators) {
    std::vector<std::string> found;
    std::string word;
    for (const char c : text) {
        if (separators.find(c) == std::string_view::npos) {
            word += c;
        } else if (!word.empty()) {
            found.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) found.push_back(word);
    return found;
}

double wordValue(const std::vector<std::string>& parts, std::size_t n) {
    return n < parts.size() ? realOrZero(parts[n]) : 0;
}

// A whole number of a 16-bit field; what does not fit reads as 0, as a number that does not
// convert.
int wholeValue(const std::vector<std::string>& parts, std::size_t n) {
    // Cut toward zero before the range test, so "32767.9" still gives 32767; the test keeps the
    // cast defined.
    const double value = std::trunc(wordValue(parts, n));
    return value >= -32768 && value <= 32767 ? static_cast<int>(value) : 0;
}

// The whole seconds a double holds exactly: 2^53.
constexpr double exactSeconds = 9007199254740992.0;

// letters: the two positive letters first (the first of them the default), then the negative
// ones.
double parseCoordinate(std::string_view text, std::string_view letters) {
    std::string t = trimText(text);
    // Splits off a letter written against the number, or adds the default one after a digit: for a
    // longitude "3:41W" becomes "3:41 W" and "3:41" becomes "3:41 E".
    if (!t.empty() && letters.find(t.back()) != std::string_view::npos)
        t.insert(t.size() - 1, " ");
    else if (!t.empty() && t.back() >= '0' && t.back() <= '9')
        t += std::string(" ") + letters[0];
    const std::vector<std::string> parts = words(t, " :");
    if (parts.empty()) return 0;
    const double degrees = wordValue(parts, 0);
    const double minutes = parts.size() > 2 ? wordValue(parts, 1) : 0;
    // The sign is set last: "-3:41" gives -(3 + 41/60), about -3.683, where adding the minutes to
    // -3 would give -2.317.
    const double value = std::fabs(degrees) + std::fabs(minutes) / 60;
    const char letter = parts.back().size() == 1 ? parts.back()[0] : letters[0];
    const auto place = letters.find(letter);
    const bool negativeLetter = place != std::string_view::npos && place >= 2;
    // A minus sign and a negative letter do not cancel out: "-3:41W" is still west.
    return degrees < 0 || negativeLetter ? -value : value;
}

}  // namespace

namespace {

// An ISO date, year-month-day ("1881-10-25"; the year may have a sign); nothing for another text.
std::optional<FieldDate> isoDate(std::string_view text) {
    const std::string t = trimText(text);
    const bool hasSign = !t.empty() && (t[0] == '-' || t[0] == '+');
    const std::string_view digits = std::string_view(t).substr(hasSign ? 1 : 0);
    const bool digitsAndDashes =
        std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    // words() swallows empty parts, so stray or doubled dashes are refused separately. The count
    // is tested before front() and back(), which need a text that is not empty.
    const std::vector<std::string> parts = words(digits, "-");
    if (!digitsAndDashes || parts.size() != 3 || digits.front() == '-' || digits.back() == '-' ||
        digits.find("--") != std::string_view::npos)
        return std::nullopt;
    return FieldDate{wholeValue(parts, 0) * (t[0] == '-' ? -1 : 1), wholeValue(parts, 1), wholeValue(parts, 2)};
}

}  // namespace

FieldDate parseDateField(std::string_view text) {
    // An ISO year is taken as written, before the 1900s rule: "25-3-4" is the year 25.
    if (const std::optional<FieldDate> iso = isoDate(text)) return *iso;
    const std::vector<std::string> parts = words(text, " ,/");
    FieldDate date{wholeValue(parts, 2), wholeValue(parts, 1), wholeValue(parts, 0)};
    if (parts.size() > 2 && date.year < 100 && parts[2].size() <= 2 &&
        parts[2].find('-') == std::string::npos)
        date.year += 1900;
    return date;
}

std::string dateFieldText(int year, int month, int day) {
    std::string yearText = std::to_string(year);
    // Four characters keep parseDateField from adding 1900: 25 becomes "0025". Negative years stay
    // unpadded, as the zeros would land before the sign.
    if (year >= 0 && year <= 999) yearText = std::string(4 - yearText.size(), '0') + yearText;
    return twoDigits(day) + "/" + twoDigits(month) + "/" + yearText;
}

FieldTime parseTimeField(std::string_view text) {
    const std::vector<std::string> parts = words(text, " :");
    return {wholeValue(parts, 0), wholeValue(parts, 1), wholeValue(parts, 2)};
}

std::string timeFieldText(int hour, int minute, int second) {
    return std::to_string(hour) + ":" + twoDigits(minute) + ":" + twoDigits(second);
}

double parseHoursField(std::string_view text) {
    const std::vector<std::string> parts = words(text, " :");
    const double hours = wordValue(parts, 0);
    const double value = std::fabs(hours) + (wordValue(parts, 1) + wordValue(parts, 2) / 60) / 60;
    // The text is looked at as well because "-0:30" has hours of -0, which is not below 0; it
    // gives -0.5.
    return hours < 0 || trimText(text).starts_with('-') ? -value : value;
}

std::string hoursFieldText(double hours) {
    if (std::isnan(hours)) return "NAN";
    const std::string sign = hours < 0 ? "-" : "";
    if (std::isinf(hours)) return sign + "INF";
    // Rounding before the split lets carries through: 1.9999 hours is 7199.64 seconds, becomes
    // 7200 and shows "2:00".
    const double seconds = std::round(std::fabs(hours) * 3600);
    // Far beyond this the conversion to long long would overflow. The largest double has 309
    // digits, so the buffer holds it.
    if (seconds >= exactSeconds) {
        std::array<char, 400> digits{};
        std::snprintf(digits.data(), digits.size(), "%.0f", std::round(std::fabs(hours)));
        return sign + digits.data() + ":00";
    }
    const long long total = static_cast<long long>(seconds);
    // The sign is dropped when everything rounds to zero: -0.0001 hours is 0.36 seconds and shows
    // "0:00".
    std::string text = (total > 0 ? sign : "") + std::to_string(total / 3600) + ":" + twoDigits(total / 60 % 60);
    if (total % 60 != 0) text += ":" + twoDigits(total % 60);
    return text;
}

double parseLatitudeField(std::string_view text) { return parseCoordinate(text, "NnSs"); }

double parseLongitudeField(std::string_view text) { return parseCoordinate(text, "EeWwOo"); }

}  // namespace chartdata
