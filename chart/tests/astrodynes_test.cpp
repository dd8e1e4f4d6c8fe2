// Astrodynes on small charts built so that each figure can be added up by hand from the tables:
// equal houses from 0 Aries, a planet or two at chosen places.
#include "chart/astrodynes.h"

#include <gtest/gtest.h>

namespace chart {
namespace {

std::array<double, 13> equalHousesFromAries() {
    std::array<double, 13> cusps{};
    for (int h = 1; h <= 12; ++h) cusps[static_cast<std::size_t>(h)] = 30.0 * (h - 1);
    return cusps;
}

TEST(Astrodynes, PlanetsFromHouseSignAndAspects) {
    struct Case {
        const char* what;
        std::vector<PlacedPlanet> planets;
        int body;
        double power, harmony;
    } const cases[] = {
        // House V succedent 10, Leo the Sun's domicile 10 and +10.
        {"alone in its domicile", {{1, 130}}, 1, 20, 10},
        // 27 Cancer, within five degrees of cusp V: already in V; the Sun peregrine there, 2.
        {"before a cusp", {{1, 117}}, 1, 12, 0},
        // Angular VII 15, peregrine 2, an exact trine 8 and +8.
        {"exact trine", {{3, 200}, {5, 320}}, 3, 25, 8},
        // Mars in XI 10, peregrine 2, the trine five degrees out of ten: half of 8.
        {"trine at half its orb", {{3, 200}, {5, 315}}, 5, 16, 4},
        // Venus in IV 15, peregrine 2; conjunct Mars at 4 of 10 degrees: 0.6 of 10 power and of
        // Mars's -8.
        {"conjunction with a malefic", {{4, 100}, {5, 104}}, 4, 23, -4.8},
        // Mars in Cancer, its fall: 4 and -4; the conjunction 6 and 0.6 of Venus's +8.
        {"conjunction with a benefic", {{4, 100}, {5, 104}}, 5, 25, 0.8},
        // The Moon in Cancer, its domicile (10, +10), house IV 15; the Sun opposite 11 degrees
        // out, within the luminaries' 12: 1/12 of 10 and of -10.
        {"the luminaries' wider orb", {{2, 95}, {1, 286}}, 2, 25 + 10.0 / 12, 10 - 10.0 / 12},
    };
    for (const Case& c : cases) {
        const Astrodynes a = astrodynes(c.planets, equalHousesFromAries());
        EXPECT_NEAR(a.planet[static_cast<std::size_t>(c.body)].power, c.power, 1e-9) << c.what;
        EXPECT_NEAR(a.planet[static_cast<std::size_t>(c.body)].harmony, c.harmony, 1e-9) << c.what;
    }
}

TEST(Astrodynes, HousesAndSignsFromTheirPlanetsAndRulers) {
    // The Sun alone in Leo in V (20, +10): house V and Leo hold it and take half of it again as
    // their ruler's; Aries and house I, ruled by an absent Mars, have nothing.
    const Astrodynes a = astrodynes({{1, 130}}, equalHousesFromAries());
    EXPECT_DOUBLE_EQ(a.house[5].power, 30);
    EXPECT_DOUBLE_EQ(a.house[5].harmony, 15);
    EXPECT_DOUBLE_EQ(a.sign[4].power, 30);
    EXPECT_DOUBLE_EQ(a.house[1].power, 0);
    EXPECT_DOUBLE_EQ(a.sign[0].power, 0);
    EXPECT_EQ(astrodyneHouse(359, equalHousesFromAries()), 1);
    EXPECT_EQ(astrodyneHouse(354, equalHousesFromAries()), 12);
    EXPECT_EQ(signRuler(7), 10);
}

}  // namespace
}  // namespace chart
