// The engine's arithmetic may be rearranged for speed, but not its results: every precise position
// of a frozen table, written by an earlier engine, comes out again to 1e-9 degrees, through the
// positions of a moment taken together and through each body on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "astro/body_position.h"
#include "testsupport/reference_ephemeris.h"

namespace astro {
namespace {

constexpr std::string_view bodyLetters = "Nelhvmjsunp";  // in the order of BodyPositions
constexpr double tolerance = 1e-9;                        // degrees

// Difference of two angles, degrees in [-180, 180): 359.9999999999 and 0 are neighbours.
double angleDifference(double a, double b) {
    const double d = std::remainder(a - b, 360.0);
    return d == 180 ? -180 : d;
}

void expectFrozen(const testsupport::ReferenceRow& row, char letter, const BodyPosition& p,
                  const char* path) {
    const std::string x(1, letter);
    const struct {
        const char* column;
        double value;
    } fields[] = {{"_lon", p.longitude}, {"_lat", p.latitude}, {"_hlon", p.helioLongitude},
                  {"_hlat", p.helioLatitude}};
    for (const auto& field : fields)
        EXPECT_NEAR(angleDifference(field.value, row[x + field.column]), 0, tolerance)
            << path << " " << x << field.column << " at D = " << row["D"];
}

TEST(EnginePositions, EveryFrozenPositionComesOutAgain) {
    const std::vector<testsupport::ReferenceRow> rows =
        testsupport::readReferenceTable("engine_positions.tsv");
    ASSERT_EQ(rows.size(), 210u);
    for (const testsupport::ReferenceRow& row : rows) {
        const double D = row["D"];
        const BodyPositions together = precisePositions(D);
        for (std::size_t i = 0; i < bodyLetters.size(); ++i) {
            const char letter = bodyLetters[i];
            expectFrozen(row, letter, together[i], "together");
            expectFrozen(row, letter, bodyPosition(false, static_cast<unsigned char>(letter), D),
                         "alone");
        }
    }
}

}  // namespace
}  // namespace astro
