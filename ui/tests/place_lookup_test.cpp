/*
 * Opens a place database with openGeo, looks a name up in it with lookupPlace, and checks the
 * result, the messages and that the cursor returns to where it was.
 */
#include "ui/place_lookup.h"

#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using PlaceLookupTest = testsupport::HeadlessTest;

TEST_F(PlaceLookupTest, ShowsTheDirectoryAndLeavesTheCursor) {
    writeFile("geo.dat", "  3W42   40N24  Madrid\r\n");
    chartdata::openGeo("");
    platform_->console().gotoXY(30, 10);
    const chartdata::PlaceLookup place = lookupPlace("M");
    EXPECT_TRUE(place.found);
    // The latitude keeps its blanks: it is the second group of eight characters in the record.
    EXPECT_EQ(place.latitudeText, " 40N24  ");
    EXPECT_EQ(screenRow(2), "|");
    EXPECT_EQ(platform_->console().whereX(), 30);
    EXPECT_EQ(platform_->console().whereY(), 10);
}

TEST_F(PlaceLookupTest, AMissingDatabaseIsAPlaceNotFoundWithAMessage) {
    chartdata::openGeo("nodir\\");
    EXPECT_FALSE(lookupPlace("Madrid").found);
    const std::string message = "No se puede leer nodir\\geo.dat (error 3): lugar no encontrado";
    // Placed at the right, with the last character in column 78.
    EXPECT_EQ(screenRow(1), std::string(79 - message.size() - 1, ' ') + message);
}

}  // namespace
}  // namespace ui
