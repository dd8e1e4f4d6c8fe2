#include "chartdata/number_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace chartdata {
namespace {

struct FixedCase {
    double x;
    int width, decimals;
    const char* text;
};

// x:w:d as Str writes it: right-aligned, widening, exact halves away from zero.
TEST(RealText, FixedNotationFollowsStr) {
    const FixedCase cases[] = {
        {-1.0, 6, 2, " -1.00"},
        {40.4, 7, 2, "  40.40"},
        {-3.7, 8, 2, "   -3.70"},
        {0.0, 6, 2, "  0.00"},
        {30.0, 2, 0, "30"},
        {59.75, 2, 0, "60"},
        {5.0, 2, 0, " 5"},
        {0.5, 1, 0, "1"},
        {2.5, 1, 0, "3"},
        {-2.5, 1, 0, "-3"},
        {0.125, 1, 2, "0.13"},        // an exact half goes away from zero
        {2.675, 1, 2, "2.67"},        // 2.675 is a little below the half in binary
        {1.005, 1, 2, "1.00"},
        {9.995, 1, 2, "9.99"},
        {99.999, 5, 2, "100.00"},     // the carry widens the field
        {123456.789, 3, 1, "123456.8"},
        {-0.001, 6, 2, "  0.00"},     // no minus sign on a value written as zero
        {1e20, 1, 0, "100000000000000000000"},
        {12.5, 0, 3, "12.500"},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(realText(c.x, c.width, c.decimals), c.text) << c.x << ":" << c.width << ":" << c.decimals;
}

// x:w:d as it was first written: every value printed to 40 digits beyond the kept ones, then
// rounded on those digits. The quicker way must give the same bytes.
std::string referenceFixedText(double x, int width, int decimals) {
    auto pad = [width](std::string text) {
        if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
        return text;
    };
    if (!std::isfinite(x)) return pad(std::isnan(x) ? "NAN" : (x < 0 ? "-INF" : "INF"));
    decimals = std::clamp(decimals, 0, 60);
    std::vector<char> buffer(400 + decimals + 40);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals + 40, std::fabs(x));
    const std::string printed = buffer.data();
    const auto point = printed.find('.');
    std::string digits = printed;
    digits.erase(point, 1);
    const std::size_t keep = point + decimals;
    const bool up = keep < digits.size() && digits[keep] >= '5';
    digits.resize(keep);
    bool longer = false;
    if (up) {
        std::size_t i = digits.size();
        while (i-- > 0 && digits[i] == '9') digits[i] = '0';
        if (i == std::string::npos) {
            digits.insert(digits.begin(), '1');
            longer = true;
        } else {
            ++digits[i];
        }
    }
    const std::size_t integerDigits = point + (longer ? 1 : 0);
    std::string text = digits.substr(0, integerDigits);
    if (decimals > 0) text.append(".").append(digits, integerDigits);
    if (std::signbit(x) && text.find_first_not_of("0.") != std::string::npos)
        text.insert(0, 1, '-');
    return pad(text);
}

TEST(RealText, FixedNotationGivesTheSameBytesAsTheLongExpansion) {
    using limits = std::numeric_limits<double>;
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 0.125, 0.375, -0.625, 1e-320,
                                  5e-324, limits::max(), limits::lowest(), limits::min(), 1e22,
                                  1e23, 123456789012345678.0, limits::quiet_NaN(),
                                  limits::infinity(), -limits::infinity()};
    std::mt19937_64 random(20261220);
    // Bit patterns of every exponent, and values of the sizes charts hold.
    for (int i = 0; i < 3000; ++i) values.push_back(std::bit_cast<double>(random()));
    for (int i = 0; i < 3000; ++i)
        values.push_back(std::uniform_real_distribution<double>(-400.0, 400.0)(random));
    // Halves and quarters, and decimal halves with their neighbours on both sides.
    for (int i = -200; i <= 200; ++i) values.push_back(i / 8.0);
    for (int n = 0; n < 2000; ++n) {
        const int places = n % 7;
        const double whole = std::floor(std::ldexp(static_cast<double>(random() >> 12), -30));
        const double half = (whole + 0.5) / std::pow(10.0, places);
        for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    // Exact halves in the 41st place, where the long expansion's own rounding decides.
    for (int k = 1; k < 200; k += 2) values.push_back(std::ldexp(static_cast<double>(k), -41));
    for (double x : values)
        for (int decimals : {-3, 0, 1, 2, 3, 4, 5, 6, 9, 15, 20, 40, 60, 75}) {
            const int width = static_cast<int>(random() % 32) - 2;
            ASSERT_EQ(realText(x, width, decimals), referenceFixedText(x, width, decimals))
                << std::hexfloat << x << ":" << width << ":" << decimals;
        }
}

struct ScientificCase {
    double x;
    int width;
    const char* text;
};

// x:w alone: a blank or minus, one digit, w - 7 decimals between 1 and 10, a signed exponent.
TEST(RealText, ScientificNotationFollowsStr) {
    const ScientificCase cases[] = {
        {12.3456789, 17, " 1.2345678900E+01"},
        {-12.3456789, 17, "-1.2345678900E+01"},
        {0.0, 17, " 0.0000000000E+00"},
        {1.0, 10, " 1.000E+00"},
        {0.00012345, 12, " 1.23450E-04"},
        {9.9999, 9, " 1.00E+01"},     // the rounding carries into the exponent
        {123.0, 4, " 1.2E+02"},       // never fewer than one decimal
        {1e300, 17, " 1.0000000000E+300"},
        {5.0, 20, "    5.0000000000E+00"},  // never more than ten decimals
    };
    for (const ScientificCase& c : cases)
        EXPECT_EQ(realText(c.x, c.width), c.text) << c.x << ":" << c.width;
    EXPECT_EQ(realText(12.3456789), " 1.2345678900E+01");
}

TEST(RealText, NotFiniteValuesStillGiveAText) {
    EXPECT_EQ(realText(std::numeric_limits<double>::quiet_NaN(), 6, 2), "   NAN");
    EXPECT_EQ(realText(-std::numeric_limits<double>::infinity(), 6), "  -INF");
}

TEST(IntegerText, RightAlignedAndWidening) {
    EXPECT_EQ(integerText(5, 3), "  5");
    EXPECT_EQ(integerText(-1234, 4), "-1234");
    EXPECT_EQ(integerText(1990, 4), "1990");
    EXPECT_EQ(integerText(7), "7");
}

TEST(ZeroPadded, LeadingZerosToTheWidth) {
    EXPECT_EQ(zeroPadded(5, 2), "05");
    EXPECT_EQ(zeroPadded(85, 4), "0085");
    EXPECT_EQ(zeroPadded(123, 2), "123");
    EXPECT_EQ(zeroPadded(-5, 3), "-05");
    EXPECT_EQ(zeroPadded(0, 2), "00");
}

struct ParseCase {
    const char* text;
    std::optional<double> value;
};

TEST(ParseReal, ValRulesWithBlanksAround) {
    const ParseCase cases[] = {
        {"12.5", 12.5},  {"  -3.70", -3.7}, {"+4", 4.0},      {"1e3", 1000.0}, {"2.5E-1", 0.25},
        {"5.", 5.0},     {".5", 0.5},       {" 7 ", 7.0},     {"", std::nullopt},
        {"3,5", std::nullopt},  {"1.2.3", std::nullopt}, {"-", std::nullopt}, {"1e", std::nullopt},
        {"abc", std::nullopt},  {"1 2", std::nullopt},   {"1e999", std::nullopt}, {"nan", std::nullopt},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(parseReal(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(realOrZero("3,5"), 0.0);
}

TEST(ParseInteger, DecimalHexAndSixteenBitFields) {
    EXPECT_EQ(parseInteger(" 1990"), 1990);
    EXPECT_EQ(parseInteger("-500"), -500);
    EXPECT_EQ(parseInteger("$1F"), 31);
    EXPECT_EQ(parseInteger("12.5"), std::nullopt);
    EXPECT_EQ(parseInteger("99999999999999999999"), std::nullopt);
    EXPECT_EQ(integerOrZero("32767"), 32767);
    EXPECT_EQ(integerOrZero("32768"), 0);
    EXPECT_EQ(integerOrZero("x"), 0);
}


}  // namespace
}  // namespace chartdata
