// The planetary model against the chart: the line from the Earth to each planet, at the
// distances the model finds, points at the planet's geocentric longitude.
#include "chart/planetary_model.h"

#include "astro/angles.h"
#include "astro/time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chart {
namespace {

double separation(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST(PlanetaryModel, TheEarthPlanetLinesGiveTheGeocentricLongitudes) {
    for (const double D : {astro::dayNumber(1990, 1, 5, 12, 30, 0), astro::dayNumber(1930, 7, 1, 0, 0, 0),
                           astro::dayNumber(2024, 4, 8, 18, 0, 0)}) {
        for (const bool fast : {false, true}) {
            SCOPED_TRACE(D + fast);
            const PlanetaryModel model = planetaryModel(D, fast);
            EXPECT_NEAR(model[0].distance, 1, 0.0175);
            const ModelPoint earth = trueHeliocentricPlace(model[0]);
            for (int i = 1; i < modelBodyCount; ++i) {
                const ModelBody& planet = model[static_cast<std::size_t>(i)];
                EXPECT_NEAR(planet.distance, planet.meanDistance, 0.3 * planet.meanDistance) << planet.body;
                const ModelPoint p = trueHeliocentricPlace(planet);
                const double line = astro::radToDeg(std::atan2(p.y - earth.y, p.x - earth.x));
                // Within the light time's shift of the geocentric place.
                EXPECT_LT(separation(line, planet.geoLongitude), 0.05) << planet.body << " " << separation(line, planet.geoLongitude);
            }
        }
    }
}

TEST(PlanetaryModel, TheDrawingScaleAndTheLinesToTheZodiac) {
    // Mercury's orbit and Pluto's both on the screen, in the order of their distances.
    EXPECT_GT(modelRadius(0.387, 200), 30);
    EXPECT_LT(modelRadius(49.3, 200), 200);
    EXPECT_LT(modelRadius(1, 200), modelRadius(1.52, 200));
    // A line from a point inside the ring leaves it in the direction asked.
    for (const double longitude : {0.0, 95.0, 200.0, 359.0}) {
        const ModelPoint from{30, -20};
        const ModelPoint end = rayToCircle(from, longitude, 220);
        EXPECT_NEAR(std::hypot(end.x, end.y), 220, 1e-9);
        EXPECT_LT(separation(astro::radToDeg(std::atan2(end.y - from.y, end.x - from.x)), longitude), 1e-9);
    }
}

}  // namespace
}  // namespace chart
