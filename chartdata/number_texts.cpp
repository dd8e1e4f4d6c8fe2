#include "chartdata/number_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace chartdata {

namespace {

// Digits printed beyond the ones kept: enough that the printed expansion decides a rounding
// exactly for every value that does not round to zero (an exact half shows as 5 and zeros).
constexpr int guardDigits = 40;
constexpr int maxDecimals = 60;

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

std::string notFiniteText(double x) {
    return std::isnan(x) ? "NAN" : (x < 0 ? "-INF" : "INF");
}

bool allZero(const std::string& digits) {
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
    std::vector<char> buffer(400 + decimals + guardDigits);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals + guardDigits, std::fabs(x));
    std::string printed = buffer.data();
    const auto point = printed.find('.');
    std::string digits = printed.substr(0, point) + printed.substr(point + 1);
    const std::size_t integerDigits = point + (roundDigits(digits, point + decimals) ? 1 : 0);
    std::string text = digits.substr(0, integerDigits);
    if (decimals > 0) text += "." + digits.substr(integerDigits);
    if (std::signbit(x) && !allZero(text)) text.insert(0, 1, '-');
    return padLeft(text, width);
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
