// Equatorial coordinates, semi-arcs, mundane positions and altitudes.
#include "astro/transforms.h"

#include <gtest/gtest.h>

#include <cmath>


namespace astro {
namespace {

const Obliquity eps(23.44);

TEST(Transforms, EclipticToEquatorialAtTheCardinalPoints) {
    struct Case {
        double lambda, beta, alpha, delta;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {90, 0, 90, 23.44}, {180, 0, 180, 0}, {270, 0, 270, -23.44}};
    for (const Case& c : cases) {
        // Starting at -1, a value no case expects, shows that both outputs are written.
        double alpha = -1, delta = -1;
        eclipticToEquatorial(c.lambda, c.beta, eps, alpha, delta);
        EXPECT_NEAR(alpha, c.alpha, 1e-9) << c.lambda;
        // The declination has the looser bound because eclipticToEquatorial adds a millionth under
        // its root, which costs about 0.00001 degrees at 23.44.
        EXPECT_NEAR(delta, c.delta, 1e-4) << c.lambda;
    }
}

TEST(Transforms, EclipticToEquatorialFollowsTheObliquityAndSurvivesThePoles) {
    double alpha = 0, delta = 0;
    const Obliquity eps23(23.0);
    eclipticToEquatorial(90, 0, eps23, alpha, delta);
    EXPECT_NEAR(delta, 23.0, 1e-4);
    // At the poles of the ecliptic the declination is 90 - 23 = 67 in size, while the right
    // ascension is only required to be finite.
    for (const double beta : {90.0, -90.0}) {
        eclipticToEquatorial(123, beta, eps23, alpha, delta);
        EXPECT_TRUE(std::isfinite(alpha));
        EXPECT_NEAR(std::fabs(delta), 67, 1e-3);  // the ecliptic pole
    }
    eclipticToEquatorial(40, 5, eps23, alpha, delta);
    EXPECT_NEAR(alpha, 36.046024, 1e-6);
    EXPECT_NEAR(delta, 19.294797, 2e-5);
}

TEST(Transforms, DiurnalSemiArcs) {
    struct Case {
        double delta, phi, dsa;
    };
    // For 23.44 and 40 the product of the tangents is 0.3638, with arc cosine 68.67; like signs
    // give 180 - 68.67 = 111.33. For 80 and 60 the product is 9.8, which arcCos holds at 1, so the
    // body never sets.
    const Case cases[] = {{0, 50, 90},
                          {20, 0, 90},
                          {80, 60, 180},
                          {-80, 60, 0},
                          {-80, -60, 180},
                          {23.44, 40, 111.334154},
                          {-23.44, 40, 68.665846}};
    for (const Case& c : cases)
        EXPECT_NEAR(diurnalSemiArc(c.delta, c.phi), c.dsa, 1e-6) << c.delta << ' ' << c.phi;
}

TEST(Transforms, MundanePositionsAtTheAngles) {
    struct Case {
        double ramc, dsa, alpha, position;
        int quadrant;
    };
    // With an arc of 110, the boundaries fall 0, 110, 180 and 250 degrees east of the Midheaven,
    // and each belongs to the quadrant that it opens. At 155 the body is halfway, 3 * 55 / 110 +
    // 10 = 11.5.
    const Case cases[] = {
        {100, 110, 100, 10, 1},  // on the Midheaven
        {100, 110, 210, 1, 2},   // rising (13, which is 1)
        {100, 110, 280, 4, 3},   // lower meridian
        {100, 110, 350, 7, 4},   // setting
        {350, 90, 20, 11, 1},    // east of a Midheaven near 0 Aries
        {100, 110, 155, 11.5, 1},
    };
    for (const Case& c : cases) {
        double position = 0;
        int quadrant = 0;
        mundanePosition(c.ramc, c.dsa, c.alpha, position, quadrant);
        EXPECT_NEAR(position, c.position, 1e-12) << c.alpha;
        EXPECT_EQ(quadrant, c.quadrant) << c.alpha;
    }
}

TEST(Transforms, BodiesThatNeverRiseOrNeverSetKeepToTheirHalfOfTheHouses) {
    for (double alpha = 0; alpha < 360; alpha += 7.5) {
        double position = 0;
        int quadrant = 0;
        // An arc of 0 or 180 leaves two quadrants empty, and the divisor that would be 0 belongs
        // to those.
        mundanePosition(200, 0, alpha, position, quadrant);
        EXPECT_GE(position, 1);
        EXPECT_LE(position, 7);
        mundanePosition(200, 180, alpha, position, quadrant);
        EXPECT_GE(position, 7);
        EXPECT_LE(position, 13);
    }
}

TEST(Transforms, Altitudes) {
    EXPECT_NEAR(altitude(0, 20, 30, 40), 57.485, 5e-4);
    // On the meridian the altitude is 90 - (40 - 23) = 73 above the pole and 40 + 23 - 90 = -27
    // below it.
    EXPECT_NEAR(altitude(75, 23, 75, 40), 73, 1e-9);
    EXPECT_NEAR(altitude(75, 23, 255, 40), -27, 1e-9);
    const double zenith = altitude(10, 0, 10, 0);
    EXPECT_LT(zenith, 90);
    EXPECT_NEAR(zenith, 89.9999, 1e-4);
    for (double h = 0; h < 360; h += 13) {
        // The reference is the sine formula of spherical trigonometry. With alpha 0, h is the hour
        // angle itself.
        const double expected =
            std::asin(std::sin(0.7) * std::sin(-0.3) +
                      std::cos(0.7) * std::cos(-0.3) * std::cos(h * M_PI / 180));
        EXPECT_NEAR(altitude(0, -0.3 * 180 / M_PI, h, 0.7 * 180 / M_PI), expected * 180 / M_PI,
                    1e-4)
            << h;
    }
}

}  // namespace
}  // namespace astro
