/*
 * Computes the houses of one birth sky twice, changing only the sidereal time in between, so both
 * sets share everything else.
 */
#include "chart/precessional_cusps.h"

#include "astro/angles.h"
#include "chart/chart_computation.h"
#include "chart/progressions.h"

namespace chart {

PrecessedHouses precessedHouses(astro::HouseSystem system, bool simplified, double birthDay,
                                double targetDay, double latitude, double longitude) {
    PrecessedHouses houses;
    houses.years = (targetDay - birthDay) / tropicalYear;
    houses.siderealShift = houses.years * precessionPerYear / 3600;
    astro::HouseSky sky = houseSky(birthDay, simplified);
    houses.natal = astro::houseSet(system, sky, latitude, longitude);
    // gst is in hours, 15 degrees each: 72 years shift it by about 1.006 degrees, or 0.067 hours.
    sky.gst = astro::normalize24(sky.gst + houses.siderealShift / 15);
    houses.progressed = astro::houseSet(system, sky, latitude, longitude);
    return houses;
}

}  // namespace chart
