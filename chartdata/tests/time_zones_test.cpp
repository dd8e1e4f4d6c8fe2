#include "chartdata/time_zones.h"

#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace chartdata {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Local mean time until 1901, Greenwich time until 1970, then one hour east with European summer
// time; a zone that never had a mean time of its own; and one whose mean time was a day ahead of
// its longitude until it moved to the other side of the date line.
const char* const fixture =
    "Z Test/Zone\n"
    "- -884 M\n"
    "-2177452800 0 E\n"
    "0 3600 E\n"
    "R 3600 E 7200 V 3.5.0/7200 10.5.0/10800\n"
    "Z Test/Fixed\n"
    "- 19800 E\n"
    "Z Test/DateLine\n"
    "- 45184 M\n"
    "0 -39600 E\n";

class ZoneTimeTest : public ::testing::Test {
protected:
    ZoneTable table = parseZoneTable(linesOf(fixture), "zonas.dat").value();
    const TimeZone& zone = *table.find("Test/Zone");

    ZoneTime at(const LocalTime& local, double longitude = 0) {
        return zoneTime(zone, local, longitude).value();
    }
};

TEST_F(ZoneTimeTest, TheClockAroundEachChange) {
    const struct {
        LocalTime local;
        std::int32_t offset;
        TimeKind kind;
        LocalTimeStatus status;
    } cases[] = {
        {{1950, 6, 1, 12, 0, 0}, 0, TimeKind::standard, LocalTimeStatus::single},
        // 1970-01-01 00:00 UT the clock jumped from 0:00 to 1:00.
        {{1969, 12, 31, 23, 59, 59}, 0, TimeKind::standard, LocalTimeStatus::single},
        {{1970, 1, 1, 0, 30, 0}, 0, TimeKind::standard, LocalTimeStatus::skipped},
        {{1970, 1, 1, 1, 0, 0}, 3600, TimeKind::standard, LocalTimeStatus::single},
        // The rule: 26 March 2023 2:00 becomes 3:00; 29 October 2023 3:00 becomes 2:00 again.
        {{2023, 3, 26, 1, 59, 59}, 3600, TimeKind::standard, LocalTimeStatus::single},
        {{2023, 3, 26, 2, 30, 0}, 3600, TimeKind::standard, LocalTimeStatus::skipped},
        {{2023, 3, 26, 3, 0, 0}, 7200, TimeKind::summer, LocalTimeStatus::single},
        {{2023, 10, 29, 1, 59, 59}, 7200, TimeKind::summer, LocalTimeStatus::single},
        {{2023, 10, 29, 2, 30, 0}, 7200, TimeKind::summer, LocalTimeStatus::repeated},
        {{2023, 10, 29, 3, 0, 0}, 3600, TimeKind::standard, LocalTimeStatus::single},
        // The rule's last weeks: 2024 has five Sundays in March, the last on the 31st.
        {{2024, 3, 30, 12, 0, 0}, 3600, TimeKind::standard, LocalTimeStatus::single},
        {{2024, 3, 31, 12, 0, 0}, 7200, TimeKind::summer, LocalTimeStatus::single},
        {{32767, 7, 1, 12, 0, 0}, 7200, TimeKind::summer, LocalTimeStatus::single},
        // A minute written as 60 is the next hour, a day beyond the month's end the next month.
        {{2023, 3, 26, 2, 60, 0}, 7200, TimeKind::summer, LocalTimeStatus::single},
        {{2023, 9, 60, 12, 0, 0}, 3600, TimeKind::standard, LocalTimeStatus::single},
        {{2023, 1, 1000, 12, 0, 0}, 7200, TimeKind::summer, LocalTimeStatus::single},  // 26 Sep 2025
        {{2023, 1, 1, 24 * 200, 0, 0}, 7200, TimeKind::summer, LocalTimeStatus::single},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.local.year) + "-" + std::to_string(c.local.month) + "-" +
                     std::to_string(c.local.day) + " " + std::to_string(c.local.hour) + ":" +
                     std::to_string(c.local.minute));
        const ZoneTime time = at(c.local);
        EXPECT_EQ(time.offset, c.offset);
        EXPECT_EQ(time.kind, c.kind);
        EXPECT_EQ(time.status, c.status);
    }
    EXPECT_DOUBLE_EQ(at({2023, 7, 1, 12, 0, 0}).greenwichDifference(), -2.0);
}

TEST_F(ZoneTimeTest, BeforeTheFirstStandardTimeTheBirthplaceHasItsOwnMeanTime) {
    // 4° 25′ W, not the zone's -884 seconds.
    const ZoneTime west = at({1881, 5, 1, 12, 0, 0}, -(4 + 25 / 60.0));
    EXPECT_EQ(west.kind, TimeKind::localMean);
    EXPECT_EQ(west.offset, -1060);
    EXPECT_EQ(at({-500, 1, 1, 0, 0, 0}, 15).offset, 3600);
    // 30° E runs two hours ahead: at the change to Greenwich time its clock goes back two hours,
    // and the hours before the change occur twice, the mean time first.
    const ZoneTime east = at({1901, 1, 1, 1, 0, 0}, 30);
    EXPECT_EQ(east.kind, TimeKind::localMean);
    EXPECT_EQ(east.status, LocalTimeStatus::repeated);
    // A zone near the date line that counted the days of Asia: its places were a day ahead of
    // their longitude, 171° 45′ W.
    const TimeZone& dateLine = *table.find("Test/DateLine");
    EXPECT_EQ(zoneTime(dateLine, {1880, 1, 1, 0, 0, 0}, -171.75).value().offset, 86400 - 41220);
    // A zone whose first time is a standard one keeps it, wherever the place lies.
    const ZoneTime fixed = zoneTime(*table.find("Test/Fixed"), {1800, 1, 1, 0, 0, 0}, -90).value();
    EXPECT_EQ(fixed.offset, 19800);
    EXPECT_EQ(fixed.kind, TimeKind::standard);
}

TEST_F(ZoneTimeTest, NoTimeForAMonthOutsideTheYear) {
    EXPECT_FALSE(zoneTime(zone, {2000, 13, 1, 0, 0, 0}, 0));
    EXPECT_FALSE(zoneTime(zone, {2000, 0, 1, 0, 0, 0}, 0));
    EXPECT_EQ(table.find("Test/Missing"), nullptr);
    EXPECT_EQ(table.find("Test"), nullptr);
}

TEST(ZoneTable, RefusesATableThatDoesNotRead) {
    const char* const broken[] = {
        "- 0 E\n",                                     // a period before any zone
        "Z A\n",                                       // a zone without periods
        "Z A\nZ B\n- 0 E\n",
        "Z A\n0 0 E\n",                                // the first period has a beginning
        "Z A\n- 0 E\n- 0 E\n",
        "Z A\n- 0 E\n100 3600 E\n50 0 E\n",            // out of order
        "Z A\n- 0 E\n100 3600 E\n100 0 E\n",
        "Z A\n- 100000 E\n",                           // beyond a day from Greenwich
        "Z A\n- 0 X\n",
        "Z A\n- 0 EV\n",
        "Z A\n- 0x10 E\n",
        "Z A\n- 0 E 7\n",
        "Z\n- 0 E\n",
        "Z A\n- 0 E\nR 0 E 3600 V 13.5.0/0 10.5.0/0\n",  // no thirteenth month
        "Z A\n- 0 E\nR 0 E 3600 V 3.6.0/0 10.5.0/0\n",
        "Z A\n- 0 E\nR 0 E 3600 V 3.5.7/0 10.5.0/0\n",
        "Z A\n- 0 E\nR 0 E 3600 V 3.5.0 10.5.0/0\n",
        "Z A\n- 0 E\nR 0 E 3600 V 3.5.0/0\n",
        "Z A\n- 0 E\nR 0 E 3600 V 3.5.0/0 10.5.0/0\n100 0 E\n",  // a period after the rule
        "Z A\n- 0 E\nR 0 E 3600 V 3.5.0/0 10.5.0/0\nR 0 E 3600 V 3.5.0/0 10.5.0/0\n",
    };
    for (const char* text : broken) {
        const auto table = parseZoneTable(linesOf(text), "zonas.dat");
        ASSERT_FALSE(table.ok()) << text;
        EXPECT_EQ(table.error().code, platform::runtime::invalidNumeric) << text;
        EXPECT_EQ(table.error().fileName, "zonas.dat");
    }
    const auto fine = parseZoneTable(linesOf("Z B\n- 0 E\n\nZ A\n- 60 M\nZ B\n- 7 E\n"), "x");
    ASSERT_TRUE(fine.ok());
    ASSERT_NE(fine.value().find("A"), nullptr);
    EXPECT_EQ(fine.value().find("B")->periods.front().offset, 0);  // the first of a name stands
}

class PlaceZoneTest : public testsupport::HeadlessTest {};

TEST_F(PlaceZoneTest, TheZoneOnTheLineOfThePlace) {
    std::ofstream("geo.zon", std::ios::binary) << "Europe/Madrid\r\n  America/New_York \r\n";
    EXPECT_EQ(readPlaceZone("geo.zon", 0).value(), "Europe/Madrid");
    EXPECT_EQ(readPlaceZone("geo.zon", 1).value(), "America/New_York");
    EXPECT_EQ(readPlaceZone("geo.zon", 2).value(), "");  // a place added after the file was made
    const auto missing = readPlaceZone("nada.zon", 0);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, platform::runtime::fileNotFound);
}

}  // namespace
}  // namespace chartdata
