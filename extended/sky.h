// The sky and the charts as the extended commands compute them, through the engine and the chart
// layer: moments of birth fields, a chart's points, stars of date, and where a point of the sky
// stands over a place or over the world map.
#pragma once

#include "extended/resident_interface.h"

#include <vector>

namespace extended {

// A point of the sky: right ascension and declination, degrees, of the mean equator of date.
struct SkyPoint {
    double rightAscension = 0, declination = 0;
};

// A star as the catalogue gives it: J2000 position, proper motion in thousandths of a second of
// arc a year (in right ascension times the cosine of the declination).
struct CatalogueEntry {
    double rightAscension = 0, declination = 0, properMotionRa = 0, properMotionDec = 0;
};

// A star of date: ecliptic longitude (in a chart's zodiac) and latitude, and its place on the
// equator of date.
struct StarOfDate {
    double longitude = 0, latitude = 0;
    SkyPoint equatorial;
};

// A chart's moment, place and points (body indices 0..12: node, Sun ... Pluto, Ascendant,
// Midheaven), as its computation left them.
struct ChartPoints {
    double dayNumber = 0;
    double latitude = 0, longitude = 0;  // the birth place, north and east positive
    double longitudes[13] = {}, latitudes[13] = {};
    SkyPoint equatorial[13] = {};
    double ayanamsa = 0;  // of the chart's zodiac at its moment: 0 in the tropical zodiac
};

// Where a point stands in the sky of a place: azimuth from the north through the east, altitude.
struct HorizonPlace {
    double azimuth = 0, altitude = 0;
};

// The moment of the fields in Universal Time (a day number), and the local date and time of a
// moment at the Greenwich difference of the fields.
double universalDayNumber(const BirthFields& fields);
void setMoment(BirthFields& fields, double dayNumber);

// The moment, place and points of chart slot 1 or 2, and the longitudes of its points 0..12.
ChartPoints chartPoints(int slot);
std::vector<double> chartLongitudes(int slot);

// A catalogue star moved by its proper motion and precessed to day number D, its longitude less
// the ayanamsa of a sidereal chart of that day.
StarOfDate starOfDate(const CatalogueEntry& star, double dayNumber, double ayanamsa = 0);
HorizonPlace horizonPlace(const SkyPoint& point, double dayNumber, double latitude,
                          double longitude);
// The astrocartography lines at day number D: the east longitude, in (-180, 180], where the point
// culminates (upper) or anticulminates, and where at a latitude it rises or sets; false where it
// never does there.
double meridianLongitude(const SkyPoint& point, double dayNumber, bool upper);
bool horizonLongitude(const SkyPoint& point, double dayNumber, double latitude, bool rising,
                      double& longitude);

}  // namespace extended
