// Moments far outside the centuries the theories were fitted to: a chart file holds any year from
// -32768 to 32767, and every position, cusp and transform must stay a finite number there.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "astro/body_position.h"
#include "astro/houses.h"
#include "astro/lunar_points.h"
#include "astro/pluto.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "astro/transforms.h"

namespace astro {
namespace {

constexpr std::string_view bodyLetters = "Nelhvmjsunp";

// 27851 is the first year whose second Pluto orbit, its eccentricity drifting linearly, was no
// ellipse any more.
constexpr int farYears[] = {-32768, -20000, -5000, 0, 5000, 27500, 27850, 27851, 30000, 32767};

TEST(FarDates, EveryBodyIsFiniteInBothModes) {
    for (const int year : farYears) {
        const double D = dayNumber(year, 6, 15, 12, 0, 0);
        for (const bool fast : {false, true}) {
            for (const char letter : bodyLetters) {
                const BodyPosition p = bodyPosition(fast, static_cast<unsigned char>(letter), D);
                EXPECT_TRUE(std::isfinite(p.longitude) && std::isfinite(p.latitude) &&
                            std::isfinite(p.helioLongitude) && std::isfinite(p.helioLatitude))
                    << "year " << year << (fast ? " fast " : " precise ") << letter;
            }
        }
    }
}

TEST(FarDates, TheFurtherPointsAreFinite) {
    for (const int year : farYears) {
        const double D = dayNumber(year, 6, 15, 12, 0, 0);
        double longitude = 0, latitude = 0;
        meanApogee(D, 0, longitude, latitude);
        EXPECT_TRUE(std::isfinite(nodeLongitude(true, D)) && std::isfinite(longitude) &&
                    std::isfinite(latitude))
            << "year " << year;
    }
}

TEST(FarDates, PlutoStaysOnAnEllipse) {
    for (const int year : farYears) {
        double x = 0, y = 0, z = 0;
        plutoSecondOrbit(dayNumber(year, 1, 1, 0, 0, 0), x, y, z);
        const double r = std::sqrt(x * x + y * y + z * z);
        // Between the perihelion and aphelion distances of any ellipse of its semi-major axis.
        EXPECT_TRUE(r > 0 && r < 2 * 39.539) << "year " << year << " r " << r;
    }
}

TEST(FarDates, CuspsAntivertexAndTransformsAreFinite) {
    for (const int year : farYears) {
        const double D = dayNumber(year, 3, 1, 6, 30, 0);
        const Obliquity eps(meanObliquity(theoryDays(D)));
        // The fast mode's sky and the precise mode's true sky of the moment.
        for (const HouseSky sky : {HouseSky{siderealTime(D), houseObliquity}, trueHouseSky(D)}) {
            for (const HouseSystem system : houseSystems) {
                for (const double latitude : {-89.0, -60.0, 0.0, 30.0, 66.6, 80.0}) {
                    const HouseSet houses = houseSet(system, sky, latitude, 12.5);
                    for (int c = 1; c <= 12; ++c)
                        EXPECT_TRUE(std::isfinite(houses.cusp[c]))
                            << "year " << year << " latitude " << latitude << " cusp " << c;
                    EXPECT_TRUE(std::isfinite(houses.antivertex)) << year << " " << latitude;
                    double alpha = 0, delta = 0;
                    eclipticToEquatorial(houses.cusp[1], 5, eps, alpha, delta);
                    EXPECT_TRUE(std::isfinite(alpha) && std::isfinite(delta) &&
                                std::isfinite(diurnalSemiArc(delta, latitude)))
                        << "year " << year << " latitude " << latitude;
                }
            }
        }
    }
}

}  // namespace
}  // namespace astro
