#include "chartdata/number_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace chartdata {

namespace {

// Digits printed beyond the ones kept: enough that the printed expansion decides a rounding
// exactly for every value that does not round to zero (an exact half shows as 5 and zeros).
constexpr int guardDigits = 40;
constexpr int maxDecimals = 60;
// Digits printed beyond the kept ones on the quick way, enough to decide nearly every rounding.
constexpr int quickGuardDigits = 4;

std::string padLeft(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Rounds a string of decimal digits (no sign, no point) to its first `keep` digits, half away
// from zero; answers whether the carry added a digit in front.
bool roundDigits(std::string& digits, std::size_t keep) {
    const bool up = keep < digits.size() && digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return false;
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// Adds one in the last digit of text[first..] (digits and perhaps a point); answers whether the
// carry ran out at the front.
bool carryOne(std::string& text, std::size_t first) {
    for (std::size_t i = text.size(); i-- > first;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return false;
        }
        text[i] = '0';
    }
    return true;
}

// The longest fixed expansion: 309 integer digits, the point, the decimals and the guard digits.
constexpr int fixedBufferSize = 320 + maxDecimals + guardDigits;

// |x| in fixed notation with `fractionDigits` decimals, rounded on its exact value.
std::string_view fixedDigits(double magnitude, int fractionDigits,
                             char (&buffer)[fixedBufferSize]) {
    const auto end = std::to_chars(buffer, buffer + fixedBufferSize, magnitude,
                                   std::chars_format::fixed, fractionDigits).ptr;
    return {buffer, static_cast<std::size_t>(end - buffer)};
}

// Whether dropped digits, printed rounded to a few places, could come from a value on either
// side of the half: a 5 and zeros, or a 4 and nines.
bool nearHalf(std::string_view dropped) {
    if (dropped.empty()) return true;
    const char rest = dropped[0] == '5' ? '0' : dropped[0] == '4' ? '9' : 0;
    return rest != 0 && dropped.find_first_not_of(rest, 1) == std::string_view::npos;
}

std::string notFiniteText(double x) {
    return std::isnan(x) ? "NAN" : (x < 0 ? "-INF" : "INF");
}

bool allZero(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '.'; });
}

std::string_view trimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string integerText(long long n, int width) { return padLeft(std::to_string(n), width); }

std::string realText(double x, int width, int decimals) {
    if (!std::isfinite(x)) return padLeft(notFiniteText(x), width);
    decimals = std::clamp(decimals, 0, maxDecimals);
    // The digits of |x| to a few places beyond the kept ones decide the rounding, unless they
    // read as a half or just below it: then the long expansion decides, as Str does.
    char buffer[fixedBufferSize];
    std::string_view printed = fixedDigits(std::fabs(x), decimals + quickGuardDigits, buffer);
    std::size_t point = printed.find('.');
    if (nearHalf(printed.substr(point + 1 + decimals))) {
        printed = fixedDigits(std::fabs(x), decimals + guardDigits, buffer);
        point = printed.find('.');
    }
    const bool up = printed[point + 1 + decimals] >= '5';
    std::string text;
    text.reserve(std::max<std::size_t>(std::max(width, 0), point + decimals + 3));
    if (std::signbit(x)) text += '-';
    text.append(printed.substr(0, decimals > 0 ? point + 1 + decimals : point));
    const std::size_t first = std::signbit(x) ? 1 : 0;
    if (up && carryOne(text, first)) text.insert(first, 1, '1');
    if (std::signbit(x) && allZero(std::string_view(text).substr(1))) text.erase(0, 1);
    return padLeft(std::move(text), width);
}

std::string realText(double x, int width) {
    if (!std::isfinite(x)) return padLeft(notFiniteText(x), width);
    const int decimals = std::clamp(width - 7, 1, 10);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*e", decimals + guardDigits, std::fabs(x));
    const std::string printed = buffer;
    const auto e = printed.find('e');
    std::string digits = printed.substr(0, 1) + printed.substr(2, e - 2);
    int exponent = std::atoi(printed.c_str() + e + 1);
    if (roundDigits(digits, decimals + 1)) {
        digits.pop_back();
        ++exponent;
    }
    if (x == 0) exponent = 0;
    std::string text = std::signbit(x) && x != 0 ? "-" : " ";
    text += digits.substr(0, 1) + "." + digits.substr(1) + "E" + (exponent < 0 ? "-" : "+") +
            zeroPadded(std::abs(exponent), 2);
    return padLeft(text, width);
}

std::string zeroPadded(long long n, int width) {
    std::string digits = std::to_string(n < 0 ? -static_cast<unsigned long long>(n)
                                              : static_cast<unsigned long long>(n));
    const int digitWidth = n < 0 ? width - 1 : width;
    if (static_cast<int>(digits.size()) < digitWidth) digits.insert(0, digitWidth - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

std::optional<double> parseReal(std::string_view text) {
    const std::string_view t = trimmedBlanks(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    const std::string number(t);
    const double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> parseInteger(std::string_view text) {
    const std::string_view t = trimmedBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int base = 10;
    if (i < t.size() && t[i] == '$') base = 16, ++i;
    if (i == t.size()) return std::nullopt;
    unsigned long long value = 0;
    constexpr unsigned long long limit = std::numeric_limits<long long>::max();
    for (; i < t.size(); ++i) {
        const char c = t[i];
        int digit;
        if (isDigit(c)) digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        if (value > (limit - digit) / base) return std::nullopt;
        value = value * base + digit;
    }
    const auto signedValue = static_cast<long long>(value);
    return negative ? -signedValue : signedValue;
}

double realOrZero(std::string_view text) { return parseReal(text).value_or(0.0); }

int integerOrZero(std::string_view text) {
    const auto value = parseInteger(text);
    if (!value || *value < -32768 || *value > 32767) return 0;
    return static_cast<int>(*value);
}

}  // namespace chartdata
