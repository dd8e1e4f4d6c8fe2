// The clock chosen for a chart goes with the chart: across an exchange of the slots, through a
// moved birth time, and not onto another person typed into its slot.
#include "shell/chart_slots.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(ChartSlots, TheClockChosenGoesWithItsChart) {
    ChartSlots slots;
    slots.birthOf(1).name = "Uno";
    slots.birthOf(1).place = "Sevilla";
    slots.birthOf(2).name = "Dos";
    extended::TimeReference residence{extended::TimeReference::Kind::residence, "Buenos Aires",
                                      -34.6, -58.4};
    slots.chooseReference(1, residence);
    EXPECT_EQ(slots.referenceOf(1), residence);
    EXPECT_EQ(slots.referenceOf(2), extended::TimeReference{});

    slots.exchange();
    EXPECT_EQ(slots.referenceOf(2), residence);
    EXPECT_EQ(slots.referenceOf(1), extended::TimeReference{});
    slots.exchange();

    slots.birthOf(1).hour = 5;  // "+" and "-" move the time of the same birth
    EXPECT_EQ(slots.referenceOf(1), residence);
    slots.copyFirstToSecond();
    EXPECT_EQ(slots.referenceOf(2), residence);

    slots.birthOf(1).name = "Otra persona";
    EXPECT_EQ(slots.referenceOf(1), extended::TimeReference{});
}

}  // namespace
}  // namespace shell
