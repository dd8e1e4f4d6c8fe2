// Every number-to-text function gives a text for any double: the largest and smallest values, the
// infinities and NaN, which a typed field or a damaged file can carry. Under the sanitizers a
// conversion that no integer type holds fails here.
#include "chartdata/chart_file.h"
#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace chartdata {
namespace {

constexpr double largest = std::numeric_limits<double>::max();
constexpr double tiniest = std::numeric_limits<double>::denorm_min();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The 309 digits of the largest double, as Str writes it.
const std::string largestDigits =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
    "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
    "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
    "168738177180919299881250404026184124858368";

struct TextCase {
    const char* what;
    std::string text;
    std::string expected;
};

TEST(ExtremeNumbers, EveryTextFunctionWritesThem) {
    const TextCase cases[] = {
        {"largest, fixed", realText(largest, 1, 0), largestDigits},
        {"most negative, two decimals", realText(-largest, 1, 2), "-" + largestDigits + ".00"},
        {"tiniest, sixty decimals", realText(tiniest, 1, 60), "0." + std::string(60, '0')},
        {"tiniest negative", realText(-tiniest, 5, 2), " 0.00"},
        {"more decimals than kept", realText(0.5, 1, 1000), "0." + std::string(60, '0').replace(0, 1, "5")},
        {"infinity, fixed", realText(infinity, 8, 2), "     INF"},
        {"NaN, fixed", realText(nan, 1, 3), "NAN"},
        {"largest, scientific", realText(largest), " 1.7976931349E+308"},
        {"tiniest, scientific", realText(tiniest), " 4.9406564584E-324"},
        {"negative infinity, scientific", realText(-infinity), "             -INF"},
        {"NaN, scientific", realText(nan, 10), "       NAN"},
        {"largest integer", integerText(std::numeric_limits<long long>::max()), "9223372036854775807"},
        {"smallest integer, zero padded", zeroPadded(std::numeric_limits<long long>::min(), 3),
         "-9223372036854775808"},
        {"degrees of the largest", signedDegMinText(largest), largestDigits + ":00"},
        {"degrees of a huge negative", signedDegMinText(-1e20), "-100000000000000000000:00"},
        {"degrees of infinity", signedDegMinText(-infinity), "-INF:00"},
        {"degrees of NaN", signedDegMinText(nan), "NAN:00"},
        {"coordinate of the largest", coordinateText(largest, "NS"), "180:00 N"},
        {"coordinate of negative infinity", coordinateText(-infinity, "EW"), "180:00 W"},
        {"coordinate of NaN", coordinateText(nan, "EW"), "  0:00 E"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

TEST(ExtremeNumbers, AChartLineCarriesThem) {
    BirthRecord record;
    record.greenwichDifference = largest;
    record.latitude = nan;
    record.longitude = -infinity;
    record.timeError = 1e300;
    const std::string line = dataGroupText(record, true);
    EXPECT_NE(line.find(largestDigits + ".00"), std::string::npos);
    EXPECT_NE(line.find("    NAN    -INF"), std::string::npos) << line;
    // Read back, what is no number is 0 and the rest keeps its value.
    const ChartEntry entry = parseChartLine("\\A>" + line + "\\S>" + line + "\\N>\\L>\\D>");
    EXPECT_EQ(entry.groupS.latitude, 0);
    EXPECT_EQ(entry.groupS.longitude, 0);
}

}  // namespace
}  // namespace chartdata
