// Composite: the midpoint method with derived houses (the Ascendant from the composite Midheaven at
// the mean latitude). Davison: the chart of the arithmetic mean of the two moments and latitudes,
// the longitudes met half-way along the shorter arc.
#include "chart/composite.h"

#include "astro/angles.h"
#include "astro/houses.h"
#include "astro/transforms.h"
#include "chart/chart_computation.h"
#include "chart/point_codes.h"

#include <cmath>

namespace chart {

namespace {

// The right ascension of the Midheaven whose longitude is mc, on the obliquity the houses use.
double ramcOfMidheaven(double mc) {
    const double eps = astro::degToRad(astro::houseObliquity);
    const double lambda = astro::degToRad(mc);
    return astro::normalize360(
        astro::radToDeg(std::atan2(std::sin(lambda) * std::cos(eps), std::cos(lambda))));
}

// The mean of two east longitudes, on the shorter arc, in (-180, 180].
double meanLongitude(double a, double b) {
    const double m = midpoint(astro::normalize360(a), astro::normalize360(b));
    return m > 180 ? m - 360 : m;
}

}  // namespace

ChartRecord compositeChart(const ChartRecord& a, double phiA, const ChartRecord& b, double phiB) {
    ChartRecord c = a;
    c.dayNumber = (a.dayNumber + b.dayNumber) / 2;
    c.obliquity = (a.obliquity + b.obliquity) / 2;
    c.ayanamsa = (a.ayanamsa + b.ayanamsa) / 2;
    c.cycleAngle = midpoint(astro::normalize360(a.cycleAngle), astro::normalize360(b.cycleAngle));
    c.timeUncertain = a.timeUncertain || b.timeUncertain;
    for (int i = 0; i < computedBodyCount; ++i) {
        c.longitude[i] = midpoint(a.longitude[i], b.longitude[i]);
        c.latitude[i] = (a.latitude[i] + b.latitude[i]) / 2;
        c.speed[i] = (a.speed[i] + b.speed[i]) / 2;
        c.latitudeSpeed[i] = (a.latitudeSpeed[i] + b.latitudeSpeed[i]) / 2;
    }
    const double phi = (phiA + phiB) / 2;
    const double mc = midpoint(a.longitude[midheaven], b.longitude[midheaven]);
    const double ramc = ramcOfMidheaven(tropicalLongitude(c, mc));
    // A sidereal time of ramc at longitude 0 gives the houses of that Midheaven.
    const astro::HouseSet houses = housesInZodiac(astro::houseSet(c.houseSystem, ramc / 15, phi, 0),
                                                  c.houseSystem, c.ayanamsa, phi);
    c.cusp = houses.cusp;
    c.antivertex = houses.antivertex;
    c.cuspsUndefined = !astro::cuspsDefined(c.houseSystem, phi);
    c.longitude[ascendant] = houses.ascendant;
    c.longitude[midheaven] = mc;
    c.latitude[ascendant] = c.latitude[midheaven] = 0;

    const astro::Obliquity eps(c.obliquity);
    for (int i = 0; i <= midheaven; ++i)
        astro::eclipticToEquatorial(tropicalLongitude(c, c.longitude[i]), c.latitude[i], eps,
                                    c.rightAscension[i], c.declination[i]);
    const astro::DiurnalSemiArcs semiArcs(phi);
    for (int i = 0; i < computedBodyCount; ++i) {
        int quadrant = 0;
        astro::mundanePosition(c.rightAscension[midheaven], semiArcs.of(c.declination[i]),
                               c.rightAscension[i], c.mundanePosition[i], quadrant);
    }
    // The extra points that both charts show, at their midpoints.
    for (int p = 0; p < extraPointCount; ++p) {
        const ExtraPlace &x = a.extra[p], &y = b.extra[p];
        ExtraPlace& z = c.extra[p];
        z = ExtraPlace{};
        if (!x.shown || !y.shown) continue;
        z.shown = true;
        z.longitude = midpoint(x.longitude, y.longitude);
        z.latitude = (x.latitude + y.latitude) / 2;
        z.speed = (x.speed + y.speed) / 2;
        z.latitudeSpeed = (x.latitudeSpeed + y.latitudeSpeed) / 2;
    }
    placeExtraPoints(c, phi);
    return c;
}

MomentAndPlace davisonMomentAndPlace(const MomentAndPlace& a, const MomentAndPlace& b) {
    return {(a.dayNumber + b.dayNumber) / 2, (a.latitude + b.latitude) / 2,
            meanLongitude(a.longitude, b.longitude)};
}

ChartRecord davisonChart(const ChartRecord& a, const MomentAndPlace& placeA, const ChartRecord& b,
                         const MomentAndPlace& placeB) {
    const MomentAndPlace mean = davisonMomentAndPlace(placeA, placeB);
    ChartRecord d;
    d.simplified = a.simplified;
    d.heliocentric = a.heliocentric;
    d.houseSystem = a.houseSystem;
    d.trueNode = a.trueNode;
    d.zodiac = a.zodiac;
    d.extraPoints = a.extraPoints;
    d.timeUncertain = a.timeUncertain || b.timeUncertain;
    chartPositions(mean.dayNumber, mean.latitude, mean.longitude, d);
    return d;
}

}  // namespace chart
