// The prognosis of chart #1 as the module computes it, over a stand-in of the resident.
#include "extended/prognosis_parts.h"

#include "astro/angles.h"
#include "chart/aspects.h"
#include "chart/chart_computation.h"
#include "extended/birth_fields.h"
#include "extended/module.h"
#include "extended/tests/fake_resident.h"
#include "testsupport/reference_birth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace extended {
namespace {

class PrognosisParts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(orrExtendedEntry(&resident, residentInterfaceVersion), nullptr);
        const chartdata::BirthRecord birth = testsupport::firstReferenceBirth();
        resident.births[0] = fieldsOf(birth);
        chart::computeChart(birth, {}, resident.charts[0]);
    }
    const chart::ChartRecord& natal() const { return resident.charts[0]; }
    testing::FakeResident resident;
};

// Each moving body keeps the orb table's own orb: the Sun's conjunction orb is 10 degrees, the
// Moon's sextile 10 / 2; the orb is left about orb / speed after the exact moment.
TEST_F(PrognosisParts, TransitsTakeTheOrbOfTheMovingBody) {
    struct Case {
        int body, aspect;
        double orb, days;
    };
    // A factor near 0 in the orb file: the orb is the widest an aspect takes, not the circle.
    resident.orbs.aspectFactor[7] = 1e-300;
    for (const Case c : {Case{chart::sun, 1, 10, 366}, Case{chart::moon, 3, 5, 30},
                         Case{chart::sun, 7, chart::widestOrb, 366}}) {
        SCOPED_TRACE(c.body);
        const double first = natal().dayNumber + 400;
        const std::vector<TransitLine> lines =
            findTransits({static_cast<std::uint16_t>(1u << c.body),
                          static_cast<std::uint16_t>(1u << c.aspect), first, first + c.days});
        ASSERT_GE(lines.size(), 11u);  // every natal point of bodies 0..10 at least once
        for (const TransitLine& t : lines) {
            EXPECT_EQ(t.body, c.body);
            EXPECT_EQ(t.aspect, c.aspect);
            ASSERT_TRUE(t.leavesKnown);
            const double speed =
                std::fabs(astro::normalize360(chart::transitingLongitude(c.body, t.exact + 0.05) -
                                              chart::transitingLongitude(c.body, t.exact - 0.05) +
                                              180) -
                          180) /
                0.1;
            EXPECT_NEAR((t.leaves - t.exact) * speed, c.orb, 0.1 * c.orb);
        }
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_LE(lines[i - 1].exact, lines[i].exact);
    }
}

}  // namespace
}  // namespace extended
