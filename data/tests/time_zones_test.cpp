// The shipped zone history against Python's zoneinfo over Debian's tzdata 2025b: the expected
// differences (seconds added to local time to give universal time) were printed by
// data/tools/zone_cases.py and copied here. Before a zone's first standard time the program
// gives the birthplace's own mean time, which zoneinfo does not know: those cases are apart.
#include "chartdata/geo_database.h"
#include "chartdata/time_zones.h"
#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "testsupport/fixed_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

using chartdata::LocalTime;
using chartdata::LocalTimeStatus;
using chartdata::TimeKind;

// Checks the zone history and the two files that run line by line beside the atlas, geo.zon and
// geo.pai. The fixture installs a headless platform and reads the zone table anew for each test;
// timeIn then finds a zone by name and asks zoneTime for the offset, the kind of time and whether
// the local time is single, skipped or repeated. Tests that start from a typed name call openGeo
// first, and the line number of the place found leads to its zone. The remaining tests read the
// files in step to prove that their lines correspond.
const std::string dataDir = std::string(ORRERY_DATA_DIR) + "/";

class ShippedZones : public ::testing::Test {
protected:
    void SetUp() override {
        host = testsupport::headlessPlatform("", ".");
        platform::install(host.get());
        // Read after the platform is installed, and again for each test, so no test sees a table
        // that another has used.
        table = chartdata::readZoneTable(dataDir + "zonas.dat").value();
    }
    // The fixture's members outlive this call, so the installed pointer is cleared before host is
    // destroyed.
    void TearDown() override { platform::install(nullptr); }

    // The longitude is in degrees, negative to the west, and matters for times before the zone's
    // first standard time; other callers can leave it at 0.
    chartdata::ZoneTime timeIn(const char* zoneName, const LocalTime& local, double longitude = 0) {
        const chartdata::TimeZone* zone = table.find(zoneName);
        EXPECT_NE(zone, nullptr) << zoneName;
        // EXPECT_NE does not end the function, so an unknown zone has to be caught again here
        // before it is dereferenced. The caller then gets a default ZoneTime beside the recorded
        // failure.
        return zone ? chartdata::zoneTime(*zone, local, longitude).value() : chartdata::ZoneTime{};
    }

    std::unique_ptr<platform::Platform> host;
    chartdata::ZoneTable table;
};

struct ZoneCase {
    const char* zone;
    LocalTime local;
    // Added to local time to reach universal time, so zones ahead of Greenwich are negative: noon
    // in Madrid in July 1975 is 10:00 universal time, hence -7200.
    int difference;  // seconds
    // At a clock change the expected difference is the one in force before it. Madrid's 2:30 on 26
    // March 2023 never occurs and takes winter's -3600; its 2:30 on 29 October 2023 occurs twice
    // and takes summer's -7200, the first of the two.
    LocalTimeStatus status;
};

// Printed by data/tools/zone_cases.py.
const ZoneCase zoneinfoCases[] = {
    {"Europe/Madrid", {1930, 1, 15, 12, 0, 0}, 0, LocalTimeStatus::single},
    {"Europe/Madrid", {1930, 7, 15, 12, 0, 0}, 0, LocalTimeStatus::single},
    {"Europe/Madrid", {1938, 1, 15, 12, 0, 0}, 0, LocalTimeStatus::single},
    {"Europe/Madrid", {1938, 7, 15, 12, 0, 0}, -7200, LocalTimeStatus::single},
    {"Europe/Madrid", {1942, 1, 15, 12, 0, 0}, -3600, LocalTimeStatus::single},
    {"Europe/Madrid", {1942, 7, 15, 12, 0, 0}, -7200, LocalTimeStatus::single},
    {"Europe/Madrid", {1975, 1, 15, 12, 0, 0}, -3600, LocalTimeStatus::single},
    {"Europe/Madrid", {1975, 7, 15, 12, 0, 0}, -7200, LocalTimeStatus::single},
    {"Europe/London", {1941, 1, 15, 12, 0, 0}, -3600, LocalTimeStatus::single},
    {"Europe/London", {1941, 7, 15, 12, 0, 0}, -7200, LocalTimeStatus::single},
    {"Europe/London", {1968, 12, 15, 12, 0, 0}, -3600, LocalTimeStatus::single},
    {"Europe/London", {1970, 1, 15, 12, 0, 0}, -3600, LocalTimeStatus::single},
    {"Europe/London", {1971, 7, 15, 12, 0, 0}, -3600, LocalTimeStatus::single},
    {"Europe/London", {1972, 1, 15, 12, 0, 0}, 0, LocalTimeStatus::single},
    {"Europe/Paris", {1944, 1, 15, 12, 0, 0}, -3600, LocalTimeStatus::single},
    {"Europe/Paris", {1944, 9, 15, 12, 0, 0}, -7200, LocalTimeStatus::single},
    {"America/New_York", {1950, 1, 15, 12, 0, 0}, 18000, LocalTimeStatus::single},
    {"America/New_York", {1950, 7, 15, 12, 0, 0}, 14400, LocalTimeStatus::single},
    {"America/New_York", {2010, 1, 15, 12, 0, 0}, 18000, LocalTimeStatus::single},
    {"America/New_York", {2010, 7, 15, 12, 0, 0}, 14400, LocalTimeStatus::single},
    {"America/Argentina/Buenos_Aires", {1990, 1, 15, 12, 0, 0}, 7200, LocalTimeStatus::single},
    {"America/Argentina/Buenos_Aires", {2009, 1, 15, 12, 0, 0}, 7200, LocalTimeStatus::single},
    {"Asia/Kolkata", {1943, 7, 15, 12, 0, 0}, -23400, LocalTimeStatus::single},
    {"Europe/Moscow", {2012, 7, 15, 12, 0, 0}, -14400, LocalTimeStatus::single},
    {"Australia/Sydney", {2000, 1, 15, 12, 0, 0}, -39600, LocalTimeStatus::single},
    {"Australia/Sydney", {2000, 7, 15, 12, 0, 0}, -36000, LocalTimeStatus::single},
    {"Asia/Kathmandu", {1990, 7, 15, 12, 0, 0}, -20700, LocalTimeStatus::single},
    {"Europe/Dublin", {2020, 1, 15, 12, 0, 0}, 0, LocalTimeStatus::single},
    {"Europe/Madrid", {2100, 7, 15, 12, 0, 0}, -7200, LocalTimeStatus::single},
    {"Australia/Sydney", {2100, 1, 15, 12, 0, 0}, -39600, LocalTimeStatus::single},
    {"Europe/Tallinn", {2000, 7, 4, 12, 0, 0}, -7200, LocalTimeStatus::single},
    {"Europe/Tallinn", {2002, 7, 4, 12, 0, 0}, -10800, LocalTimeStatus::single},
    {"Europe/Madrid", {2023, 3, 26, 2, 30, 0}, -3600, LocalTimeStatus::skipped},
    {"America/New_York", {2010, 3, 14, 2, 30, 0}, 18000, LocalTimeStatus::skipped},
    {"Europe/Madrid", {2023, 10, 29, 2, 30, 0}, -7200, LocalTimeStatus::repeated},
    {"America/New_York", {2010, 11, 7, 1, 30, 0}, 14400, LocalTimeStatus::repeated},
};

TEST_F(ShippedZones, AgreeWithZoneinfoOverTheWholeHistory) {
    for (const ZoneCase& c : zoneinfoCases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.local.year) + "-" +
                     std::to_string(c.local.month) + "-" + std::to_string(c.local.day));
        const chartdata::ZoneTime time = timeIn(c.zone, c.local);
        // The offset has the opposite sign, local time minus universal time: New York in winter
        // has -18000, which is compared as 18000.
        EXPECT_EQ(-time.offset, c.difference);
        EXPECT_EQ(time.status, c.status);
    }
}

// The kinds follow the saving that tzdata's rules give (zoneinfo guesses them from the offsets).
TEST_F(ShippedZones, NameTheKindOfTimeAsTheRulesGiveIt) {
    const struct {
        const char* zone;
        LocalTime local;
        // The offset alone cannot give the kind. Madrid is two hours ahead in July of both 1938
        // and 1975, yet the first is double summer time and the second plain summer time; London
        // in January 1970 is an hour ahead and still on standard time.
        TimeKind kind;
    } cases[] = {
        {"Europe/Madrid", {1938, 7, 15, 12, 0, 0}, TimeKind::doubleSummer},
        {"Europe/Madrid", {1975, 7, 15, 12, 0, 0}, TimeKind::summer},
        {"Europe/Madrid", {1975, 1, 15, 12, 0, 0}, TimeKind::standard},
        {"Europe/London", {1941, 7, 15, 12, 0, 0}, TimeKind::doubleSummer},
        {"Europe/London", {1970, 1, 15, 12, 0, 0}, TimeKind::standard},  // British Standard Time
        {"Europe/Dublin", {2020, 1, 15, 12, 0, 0}, TimeKind::standard},
        {"Europe/Dublin", {2020, 7, 15, 12, 0, 0}, TimeKind::summer},
        {"Europe/Madrid", {2100, 7, 15, 12, 0, 0}, TimeKind::summer},
        {"Australia/Sydney", {2100, 7, 15, 12, 0, 0}, TimeKind::standard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.local.year));
        EXPECT_EQ(timeIn(c.zone, c.local).kind, c.kind);
    }
}

TEST_F(ShippedZones, EachPlaceFindsTheZoneOnItsOwnLine) {
    chartdata::openGeo(dataDir);
    const struct {
        const char* typed;  // UTF-8
        const char* zone;
    } cases[] = {
        {"Málaga", "Europe/Madrid"},
        {"Santa Cruz de Tenerife", "Atlantic/Canary"},
        {"Nueva York", "America/New_York"},
        {"Buenos Aires", "America/Argentina/Buenos_Aires"},
        {"Kathmandu", "Asia/Kathmandu"},
        {"Sydney", "Australia/Sydney"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The names here are UTF-8, while the atlas is searched in code page 437; without the
        // conversion "Málaga" would carry the wrong bytes for its accent.
        const chartdata::PlaceLookup place = chartdata::lookupPlace(platform::cp437(c.typed)).value();
        // Stops at a miss, since the next check uses the line number of the place found.
        ASSERT_TRUE(place.found);
        // The link between the two files is position alone: the zone of a place stands on the same
        // line of geo.zon as the place does in geo.dat.
        EXPECT_EQ(chartdata::readPlaceZone(dataDir + "geo.zon", place.line).value(), c.zone);
    }
}

TEST_F(ShippedZones, BeforeTheFirstStandardTimeMalagaKeepsItsOwnMeanTime) {
    // Dividing by 60.0 keeps the fraction; in integers 25 / 60 would be 0 and the longitude would
    // come out as -4.
    const chartdata::ZoneTime time = timeIn("Europe/Madrid", {1881, 5, 1, 12, 0, 0}, -(4 + 25 / 60.0));
    EXPECT_EQ(time.kind, TimeKind::localMean);
    // The sky turns one degree in 240 seconds, so 4 degrees give 960 seconds and 25 minutes of arc
    // give 100: together 1060, which is 17 * 60 + 40.
    EXPECT_EQ(time.offset, -(17 * 60 + 40));  // 4° 25′ W: 0:17:40 behind Greenwich
    EXPECT_EQ(time.status, LocalTimeStatus::single);
    // From 1901 Madrid's time holds in Málaga too.
    EXPECT_EQ(timeIn("Europe/Madrid", {1901, 6, 1, 12, 0, 0}, -4.42).offset, 0);
}

TEST_F(ShippedZones, EveryPlaceHasAZoneOfTheTable) {
    std::ifstream atlas(dataDir + "geo.dat", std::ios::binary), zones(dataDir + "geo.zon", std::ios::binary);
    std::string place, zone;
    std::set<std::string> missing;
    int lines = 0;
    while (std::getline(atlas, place)) {
        // One zone line is read for each place line. Running out stops the test at once, because
        // the pairing has no meaning beyond that point.
        ASSERT_TRUE(std::getline(zones, zone)) << "geo.zon ends at line " << lines + 1;
        ASSERT_TRUE(zone.ends_with('\r')) << "line " << lines + 1;
        // Binary mode leaves the carriage return on the name, and the table would not find the
        // zone with it attached.
        zone.pop_back();
        // A set keeps each unknown name once, however many places share it, and lets the loop go
        // on to compare the lengths of the files.
        if (!table.find(zone)) missing.insert(zone);
        ++lines;
    }
    // The atlas is used up here, so one more successful read means surplus lines in geo.zon.
    EXPECT_FALSE(std::getline(zones, zone)) << "geo.zon is longer than geo.dat";
    // The message is evaluated only when the check fails, that is when the set holds a name, so
    // begin() is not dereferenced on an empty set.
    EXPECT_TRUE(missing.empty()) << *missing.begin();
}

// geo.pai names a country on every line of geo.dat, in Spanish, so that the places of one name can
// be told apart.
TEST_F(ShippedZones, EveryPlaceHasItsCountryOnItsOwnLine) {
    std::ifstream atlas(dataDir + "geo.dat", std::ios::binary), regions(dataDir + "geo.pai", std::ios::binary);
    std::string place, region;
    int lines = 0;
    while (std::getline(atlas, place)) {
        ASSERT_TRUE(std::getline(regions, region)) << "geo.pai ends at line " << lines + 1;
        // More than one character means that some text stands before the carriage return; a line
        // with the return alone would leave the place without a country.
        ASSERT_TRUE(region.size() > 1 && region.ends_with('\r')) << "line " << lines + 1;
        ++lines;
    }
    EXPECT_FALSE(std::getline(regions, region)) << "geo.pai is longer than geo.dat";
    chartdata::openGeo(dataDir);
    const struct {
        const char* typed;  // UTF-8
        const char* region;
    } cases[] = {
        {"Málaga", "España"}, {"New York", "Estados Unidos"}, {"Guadalajara", "México"},
        {"San José", "Costa Rica"}, {"Valencia", "Venezuela"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto places = chartdata::findPlaces(platform::cp437(c.typed));
        ASSERT_TRUE(places.ok());
        const auto& found = places.value();
        // A name can belong to several places, as Valencia does in Spain and Venezuela, so the
        // wanted country may be at any position in the list.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const chartdata::PlaceLookup& p) {
            // The region is kept in code page 437 as well, so the expected name is converted
            // before the bytes are compared; "España" in UTF-8 would not match.
            return p.region == platform::cp437(c.region);
        }));
    }
}

}  // namespace
