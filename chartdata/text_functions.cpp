/*
 * Builds short display texts from numbers and takes typed text apart, keeping no state between
 * calls. Digits and padding come from number_texts, whole and fractional parts from astro; the
 * functions here add signs, separators and limits. Text over a limit is cut silently, not
 * reported.
 */
#include "chartdata/text_functions.h"

#include "astro/angles.h"
#include "chartdata/number_texts.h"

#include <cmath>

namespace chartdata {

namespace {

constexpr std::size_t maxTextLength = 255;
constexpr std::size_t maxDateTextLength = 36;
constexpr std::size_t maxWords = 5;
constexpr std::size_t maxWordLength = 16;

}  // namespace

char upperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string trimChar(std::string_view text, char c) {
    const auto first = text.find_first_not_of(c);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(c);
    return std::string(text.substr(first, last - first + 1));
}

std::string trimText(std::string_view text) {
    // The cut comes before the trimming, so leading blanks count towards the 255.
    return trimChar(text.substr(0, maxTextLength), ' ');
}

std::string padded(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

std::string twoDigits(long long n) {
    std::string digits = std::to_string(n);
    if (n >= 0 && n < 10) digits.insert(digits.begin(), '0');
    return digits;
}

std::string dateText(int year, int month, int day) {
    const std::string yearText = year >= 0 && year <= 99 ? zeroPadded(year, 4) : integerText(year, 4);
    return (integerText(day, 2) + "-" + integerText(month, 2) + "-" + yearText)
        .substr(0, maxDateTextLength);
}

std::string timeText(int hour, int minute, int second) {
    return integerText(hour, 2) + ":" + zeroPadded(minute, 2) + ":" + integerText(second, 2);
}

std::string signedDegMinText(double x) {
    const double magnitude = std::fabs(x);
    // The sign is written apart from the degrees, so -0.5 keeps it: "-0:30".
    std::string text = x < 0 ? "-" : "";
    // The degrees as digits, however many: no integer type holds every double.
    text += realText(astro::intPart(magnitude), 0, 0);
    return text + ":" + zeroPadded(astro::roundHalfEven(astro::fracPart(magnitude) * 60), 2);
}

std::string coordinateText(double x, std::string_view letters) {
    // NaN must go first: it would pass the limit below and reach the integer casts.
    if (std::isnan(x)) x = 0;
    if (std::fabs(x) > 180) x = std::copysign(180.0, x);
    // Added before the split, so rounding carries into the degrees: 3.995 becomes 4.0033 and shows
    // 4:00, where signedDegMinText gives 3:60.
    const double a = std::fabs(x) + 1.0 / 120.0;  // half a minute: the truncation below rounds
    const char letter = letters.size() < 2 ? ' ' : (x >= 0 ? letters[0] : letters[1]);
    return integerText(static_cast<long long>(astro::intPart(a)), 3) + ":" +
           zeroPadded(static_cast<long long>(astro::intPart(astro::fracPart(a) * 60)), 2) + " " + letter;
}

std::vector<std::string> splitWords(std::string_view text, std::string_view separators,
                                    std::string_view singles) {
    std::vector<std::string> words;
    std::string current;
    const auto endWord = [&] {
        // Empty words are never stored, so repeated separators count as one; words after the fifth
        // are dropped.
        if (!current.empty() && words.size() < maxWords) words.push_back(current);
        current.clear();
    };
    for (const char c : text) {
        // Separators are tested first: a character in both lists is dropped, not kept as a word.
        if (separators.find(c) != std::string_view::npos) {
            endWord();
        } else if (singles.find(c) != std::string_view::npos) {
            // Stores the word so far before the single: with ':' in singles, "12:30" gives "12",
            // ":", "30".
            endWord();
            current = c;
            endWord();
        } else if (current.size() < maxWordLength) {
            current += c;
        }
    }
    endWord();
    return words;
}

}  // namespace chartdata
