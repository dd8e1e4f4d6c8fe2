/*
 * Turns birth fields and computed chart records into the numbers that the return, sign and star
 * commands work with. A star goes from its catalogue position to the equator and ecliptic of date,
 * and the equatorial point that results can be passed on to the horizon and meridian functions.
 * Nothing is kept between calls, so a star and a chart match only when the caller gives the
 * chart's own day number.
 */
#include "extended/sky.h"

#include "astro/angles.h"
#include "astro/astrocartography.h"
#include "astro/stars.h"
#include "astro/time.h"
#include "chart/chart_computation.h"
#include "extended/birth_fields.h"
#include "extended/module.h"

#include <optional>

namespace extended {

namespace {

// Sidereal time comes in hours and the angles here are in degrees, 15 to the hour: 6 h gives 90.
double greenwichSidereal(double dayNumber) { return 15 * astro::siderealTime(dayNumber); }

}  // namespace

double universalDayNumber(const BirthFields& fields) {
    return chart::universalDayNumber(recordOf(fields));
}

void setMoment(BirthFields& fields, double dayNumber) {
    // The difference counts hours west as positive, so it is subtracted: at UTC+1 the field holds
    // -1 and the local time comes out 1/24 of a day later. It must be set in the fields before the
    // call.
    astro::dateFromDayNumber(dayNumber - fields.greenwichDifference / 24, fields.year, fields.month,
                             fields.day, fields.hour, fields.minute, fields.second);
}

ChartPoints chartPoints(int slot) {
    const ResidentInterface& r = resident();
    const chart::ChartRecord& chart = r.chartRecord(slot);
    const BirthFields birth = r.birthFields(slot);
    ChartPoints points;
    points.dayNumber = chart.dayNumber;
    // The place comes from the birth fields, the rest from the computed record, so the two agree
    // only if the slot was computed from its present fields.
    points.latitude = birth.latitude;
    points.longitude = birth.longitude;
    points.ayanamsa = chart.ayanamsa;
    for (int body = 0; body < 13; ++body) {
        points.longitudes[body] = chart.longitude[body];
        points.latitudes[body] = chart.latitude[body];
        points.equatorial[body] = {chart.rightAscension[body], chart.declination[body]};
    }
    return points;
}

std::vector<double> chartLongitudes(int slot) {
    const chart::ChartRecord& chart = resident().chartRecord(slot);
    return {chart.longitude.begin(), chart.longitude.begin() + chart::midheaven + 1};
}

StarOfDate starOfDate(const CatalogueEntry& star, double dayNumber, double ayanamsa) {
    const astro::CatalogueStar catalogued{star.rightAscension, star.declination,
                                          star.properMotionRa, star.properMotionDec};
    const astro::Equatorial e = astro::starEquatorial(catalogued, dayNumber);
    const astro::Ecliptic l =
        astro::equatorialToEcliptic(e, astro::meanObliquityOfDate(dayNumber));
    // The subtraction can fall below 0, so it is wrapped: 10 less an ayanamsa of 24 gives 346. The
    // equatorial place is never shifted.
    const double longitude = ayanamsa == 0 ? l.longitude : astro::normalize360(l.longitude - ayanamsa);
    return {longitude, l.latitude, {e.rightAscension, e.declination}};
}

HorizonPlace horizonPlace(const SkyPoint& point, double dayNumber, double latitude,
                          double longitude) {
    const double H =
        astro::hourAngle(point.rightAscension, greenwichSidereal(dayNumber), longitude);
    const astro::Horizontal h =
        astro::horizontalPosition({point.rightAscension, point.declination}, H, latitude);
    return {h.azimuth, h.altitude};
}

double meridianLongitude(const SkyPoint& point, double dayNumber, bool upper) {
    const double g = greenwichSidereal(dayNumber);
    return upper ? astro::culminationLongitude(point.rightAscension, g)
                 : astro::anticulminationLongitude(point.rightAscension, g);
}

bool horizonLongitude(const SkyPoint& point, double dayNumber, double latitude, bool rising,
                      double& longitude) {
    const astro::Equatorial e{point.rightAscension, point.declination};
    const double g = greenwichSidereal(dayNumber);
    const std::optional<double> found = rising ? astro::risingLongitude(e, g, latitude)
                                               : astro::settingLongitude(e, g, latitude);
    // When nothing is found the caller's longitude keeps its old value, so test the result before
    // using it.
    if (found) longitude = *found;
    return found.has_value();
}

}  // namespace extended
