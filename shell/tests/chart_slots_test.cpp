// The clock chosen for a chart goes with the chart: across an exchange of the slots, through a
// moved birth time, and not onto another person typed into its slot.
#include "shell/chart_slots.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(ChartSlots, TheClockChosenGoesWithItsChart) {
    chartSlots() = {};
    birthOf(1).name = "Uno";
    birthOf(1).place = "Sevilla";
    birthOf(2).name = "Dos";
    extended::TimeReference residence{extended::TimeReference::Kind::residence, "Buenos Aires",
                                      -34.6, -58.4};
    chooseReference(1, residence);
    EXPECT_EQ(referenceOf(1), residence);
    EXPECT_EQ(referenceOf(2), extended::TimeReference{});

    exchangeSlots();
    EXPECT_EQ(referenceOf(2), residence);
    EXPECT_EQ(referenceOf(1), extended::TimeReference{});
    exchangeSlots();

    birthOf(1).hour = 5;  // "+" and "-" move the time of the same birth
    EXPECT_EQ(referenceOf(1), residence);
    copyFirstToSecond();
    EXPECT_EQ(referenceOf(2), residence);

    birthOf(1).name = "Otra persona";
    EXPECT_EQ(referenceOf(1), extended::TimeReference{});
    chartSlots() = {};
}

}  // namespace
}  // namespace shell
