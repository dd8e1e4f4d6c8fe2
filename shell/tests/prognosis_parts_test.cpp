#include "shell/prognosis_parts.h"

#include "astro/angles.h"
#include "chart/chart_computation.h"
#include "chart/aspects.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "print/printer_state.h"
#include "shell/session.h"
#include "testsupport/reference_birth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shell {
namespace {

class PrognosisParts : public ::testing::Test {
protected:
    void SetUp() override {
        chartdata::loadSettingsDefaults();
        chartdata::orbTable() = chartdata::defaultOrbTable();
        session.charts.birth1 = testsupport::firstReferenceBirth();
        chart::computeChart(session.charts.birth1, chart::chartOptions(chartdata::settings()),
                            session.charts.chart1);
    }
    const chart::ChartRecord& natal() const { return session.charts.chart1; }
    Session session{chartdata::settings(), chartdata::orbTable(), print::printerState()};
};

// Each moving body keeps the orb table's own orb: the Sun's conjunction orb is 10 degrees, the
// Moon's sextile 10 / 2; the orb is left about orb / speed after the exact moment.
TEST_F(PrognosisParts, TransitsTakeTheOrbOfTheMovingBody) {
    struct Case {
        int body, aspect;
        double orb, days;
    };
    // A factor near 0 in the orb file: the orb is the widest an aspect takes, not the circle.
    chartdata::orbTable().aspectFactor[7] = 1e-300;
    for (const Case c : {Case{chart::sun, 1, 10, 366}, Case{chart::moon, 3, 5, 30},
                         Case{chart::sun, 7, chart::widestOrb, 366}}) {
        SCOPED_TRACE(c.body);
        const double first = natal().dayNumber + 400;
        const std::vector<extended::TransitLine> lines =
            findTransits(session, {static_cast<std::uint16_t>(1u << c.body),
                          static_cast<std::uint16_t>(1u << c.aspect), first, first + c.days});
        ASSERT_GE(lines.size(), 11u);  // every natal point of bodies 0..10 at least once
        for (const extended::TransitLine& t : lines) {
            EXPECT_EQ(t.body, c.body);
            EXPECT_EQ(t.aspect, c.aspect);
            ASSERT_TRUE(t.leavesKnown);
            const double speed = std::fabs(
                astro::normalize360(chart::transitingLongitude(c.body, t.exact + 0.05) -
                                    chart::transitingLongitude(c.body, t.exact - 0.05) + 180) -
                180) / 0.1;
            EXPECT_NEAR((t.leaves - t.exact) * speed, c.orb, 0.1 * c.orb);
        }
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_LE(lines[i - 1].exact, lines[i].exact);
    }
}

// Fortune and "Infortunio" come from the Ascendant as on the wheel; without a birth time the
// points made from the houses take no part.
TEST_F(PrognosisParts, NatalPointsOfTheAspectingSet) {
    const std::uint16_t set = (1u << chart::sun) | (1u << chart::fortune) | (1u << chart::infortunio);
    const std::vector<chart::NatalPoint> points = aspectingPoints(natal(), set);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].index, chart::sun);
    EXPECT_DOUBLE_EQ(points[1].longitude,
                     astro::normalize360(natal().cusp[1] + natal().longitude[chart::moon] -
                                         natal().longitude[chart::sun]));
    EXPECT_DOUBLE_EQ(points[2].longitude,
                     astro::normalize360(natal().cusp[1] + natal().longitude[chart::mars] -
                                         natal().longitude[chart::saturn]));
    chart::ChartRecord unknownTime = natal();
    unknownTime.timeUncertain = true;
    const std::vector<chart::NatalPoint> withoutHouses = aspectingPoints(unknownTime, set);
    ASSERT_EQ(withoutHouses.size(), 1u);
    EXPECT_EQ(withoutHouses[0].index, chart::sun);
}

}  // namespace
}  // namespace shell
