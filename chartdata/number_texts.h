// Number texts in the manner of Pascal's Str and Val, the one place where the whole project turns
// numbers into fixed-width texts and back:
//   Write(n:w)    -> integerText(n, w)
//   Write(x:w:d)  -> realText(x, w, d)
//   Write(x:w)    -> realText(x, w)       (scientific, " 1.2345678900E+01")
// Every text is right-aligned in its width and widens when the number does not fit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chartdata {

// n:w. A width of 0 gives the digits alone.
std::string integerText(long long n, int width = 0);

// x:w:d: fixed notation with d decimals (no point when d is 0), rounded half away from zero on
// the exact decimal value of x, as Str does ("0.125:1:2" gives "0.13", "2.5:1:0" gives "3").
std::string realText(double x, int width, int decimals);

// x:w: scientific notation: a blank or "-", one digit, the point, w - 7 decimals (1 to 10),
// "E", the exponent's sign and at least two digits. Width 17 is the default of Write(x).
std::string realText(double x, int width = 17);

// n with leading zeros to `width` digits (a minus sign stays in front: -5, 3 gives "-05").
std::string zeroPadded(long long n, int width);

// Val for reals: leading and trailing blanks, an optional sign, digits with an optional fraction
// and an optional exponent. Anything else (a comma, a second point, a letter) is not a number.
std::optional<double> parseReal(std::string_view text);

// Val for integers: blanks around, an optional sign, decimal digits, or "$" and hex digits.
std::optional<long long> parseInteger(std::string_view text);

// The value of a field read from a file or typed by the user: what does not convert becomes 0.
double realOrZero(std::string_view text);
// As realOrZero, for a 16-bit signed field: a number outside -32768..32767 does not convert.
int integerOrZero(std::string_view text);

}  // namespace chartdata
