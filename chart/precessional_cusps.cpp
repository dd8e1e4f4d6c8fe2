#include "chart/precessional_cusps.h"

#include "astro/angles.h"
#include "astro/time.h"
#include "chart/progressions.h"

namespace chart {

PrecessedHouses precessedHouses(astro::HouseSystem system, double birthDay, double targetDay,
                                double latitude, double longitude) {
    PrecessedHouses houses;
    houses.years = (targetDay - birthDay) / tropicalYear;
    houses.siderealShift = houses.years * precessionPerYear / 3600;
    const double gst = astro::siderealTime(birthDay);
    houses.natal = astro::houseSet(system, gst, latitude, longitude);
    houses.progressed =
        astro::houseSet(system, astro::normalize24(gst + houses.siderealShift / 15), latitude, longitude);
    return houses;
}

}  // namespace chart
