/*
 * Fills a ChartRecord from a birth record and options: house cusps, body positions and speeds,
 * equatorial and mundane coordinates, and the chosen extra points. The options are copied into the
 * chart first, since the later steps read them from there. Houses come next, because mundane
 * positions need the midheaven's right ascension; then the bodies are computed for the day after
 * and for the moment itself, and their difference gives the speeds. Positions stay tropical until
 * the equatorial coordinates are done, and only then move into the chart's zodiac. Changing the
 * house system later reuses the stored moment and leaves the bodies alone.
 */
#include "chart/chart_computation.h"

#include "astro/angles.h"
#include "astro/asteroids.h"
#include "astro/ayanamsa.h"
#include "astro/body_position.h"
#include "astro/fast_theories.h"
#include "astro/houses.h"
#include "astro/lunar_points.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "astro/transforms.h"
#include "chartdata/number_texts.h"
#include "platform/codepage.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace chart {

namespace {

// Longitude and latitude of the eleven computed bodies at one moment.
struct Moment {
    std::array<double, computedBodyCount> longitude{}, latitude{};
};

// A null reporter is allowed and means that nothing is reported.
void report(ProgressReporter progress, std::string_view text) {
    if (progress != nullptr) progress(text);
}

// "Calculando 1/h": the moment (1 for a day later, 0 for the birth) and the body letter.
void reportBody(ProgressReporter progress, int moment, int body) {
    char text[] = "Calculando ?/?";
    // The two question marks stand at indexes 11 and 13 of the text, so a change of its wording
    // must move these indexes too.
    text[11] = static_cast<char>('0' + moment);
    text[13] = bodyLetters[body];
    report(progress, std::string_view(text, sizeof text - 1));
}

constexpr std::string_view momentStart = "Calculando Nel";

// Both sides use the same body index and the arrays here are sized by the chart's count, so the
// two counts must agree.
static_assert(astro::computedBodies == computedBodyCount);

Moment preciseMoment(double Dm, int moment, bool heliocentric, ProgressReporter progress) {
    // The bodies of a moment are computed together, which lets the planets share their common
    // terms; the planets' progress texts come first, in their order.
    report(progress, momentStart);
    for (int body = mercury; body <= neptune; ++body) reportBody(progress, moment, body);
    const astro::BodyPositions positions = astro::precisePositions(Dm);
    Moment m;
    for (int body = node; body <= pluto; ++body) {
        const astro::BodyPosition& p = positions[body];
        // The node, the Sun and the Moon stay geocentric.
        const bool helio = heliocentric && body >= mercury;
        m.longitude[body] = helio ? p.helioLongitude : p.longitude;
        m.latitude[body] = helio ? p.helioLatitude : p.latitude;
    }
    return m;
}

Moment fastMoment(double Dm, int moment, bool heliocentric, ProgressReporter progress) {
    Moment m;
    report(progress, momentStart);
    m.longitude[node] = astro::meanNode(Dm);
    double sunMeanAnomaly = 0, sunX = 0, sunY = 0;
    // The Sun has to come before the others: the Moon's call takes its mean anomaly and longitude,
    // and the planets' calls take sunX and sunY. The latitudes of the node and the Sun are left at
    // 0.
    m.longitude[sun] = astro::sunFast(Dm, sunMeanAnomaly, sunX, sunY);
    m.longitude[moon] = astro::moonFast(Dm, sunMeanAnomaly, m.longitude[sun], m.latitude[moon]);
    for (int body = mercury; body <= pluto; ++body) {
        reportBody(progress, moment, body);
        double x = 0, y = 0, z = 0;
        m.longitude[body] = astro::planetFast(body, Dm, sunX, sunY, m.latitude[body], x, y, z);
        // The rectangular coordinates from planetFast replace the longitude and latitude it has
        // just given.
        if (heliocentric)
            astro::sphericalFromRectangular(x, y, z, m.longitude[body], m.latitude[body]);
    }
    return m;
}

Moment bodiesAt(double Dm, int moment, const ChartRecord& chart, ProgressReporter progress) {
    Moment m = chart.simplified ? fastMoment(Dm, moment, chart.heliocentric, progress)
                                : preciseMoment(Dm, moment, chart.heliocentric, progress);
    // Done after either method, so the true node replaces the mean one in simplified charts as
    // well. Both moments pass through here, which keeps the node's speed consistent with its
    // longitude.
    if (chart.trueNode) m.longitude[node] = astro::nodeLongitude(true, Dm);
    return m;
}

// A difference of longitudes a day apart as a motion in (-180, 180]: a body crossing 0 Aries
// moves a little, not almost a whole circle back.
double dailyMotion(double later, double now) {
    // From 359.7 to 0.5 the plain difference is -359.2, corrected to 0.8. One turn of correction
    // is enough for longitudes within 0..360.
    double motion = later - now;
    if (motion < -180) motion += 360;
    if (motion > 180) motion -= 360;
    return motion;
}

// The chart's longitude must still be tropical when this is called.
void setEquatorial(ChartRecord& chart, int body, const astro::Obliquity& eps) {
    astro::eclipticToEquatorial(chart.longitude[body], chart.latitude[body], eps,
                                chart.rightAscension[body], chart.declination[body]);
}

// The cusps and the two angles of the houses, which in some systems are not cusps I and X, in
// the chart's zodiac; their equatorial coordinates are those of the sky's.
astro::HouseSet setHouses(ChartRecord& chart, const astro::HouseSet& houses,
                          const astro::Obliquity& eps, double phi) {
    // The tropical angles are stored only for the equatorial conversion below and are replaced by
    // those of the chart's zodiac afterwards. Converting after the shift would give wrong right
    // ascensions and declinations in a sidereal chart.
    chart.longitude[ascendant] = houses.ascendant;
    chart.longitude[midheaven] = houses.midheaven;
    chart.latitude[ascendant] = chart.latitude[midheaven] = 0;
    setEquatorial(chart, midheaven, eps);
    setEquatorial(chart, ascendant, eps);
    const astro::HouseSet shown = housesInZodiac(houses, chart.houseSystem, chart.ayanamsa, phi);
    chart.cusp = shown.cusp;
    chart.longitude[ascendant] = shown.ascendant;
    chart.longitude[midheaven] = shown.midheaven;
    return shown;
}

// A tropical longitude of the chart's moment and its daily motion in the chart's zodiac, whose
// first point moves on by the precession of the day.
void intoZodiac(const ChartRecord& chart, double& longitude, double& speed) {
    if (chart.ayanamsa == 0) return;
    longitude = astro::normalize360(longitude - chart.ayanamsa);
    // Needs the chart's dayNumber and ayanamsa to be set already. The day's growth of the ayanamsa
    // is taken off, so a sidereal speed is slightly smaller than the tropical one.
    speed -= astro::ayanamsa(chart.zodiac, chart.dayNumber + 1) - chart.ayanamsa;
}

// Chiron and the asteroids come from their tables.
std::optional<astro::Asteroid> asteroidOf(int point) {
    switch (point) {
    case chiron: return astro::Asteroid::chiron;
    case ceres: return astro::Asteroid::ceres;
    case pallas: return astro::Asteroid::pallas;
    case juno: return astro::Asteroid::juno;
    case vesta: return astro::Asteroid::vesta;
    default: return std::nullopt;
    }
}

// The point's equatorial and mundane coordinates, from its longitude in the tropical zodiac.
void placeInSky(ExtraPlace& place, double tropicalLongitude, double ramc,
                const astro::Obliquity& eps, const astro::DiurnalSemiArcs& semiArcs) {
    // The declination written here selects the semi-arc for the mundane position, so this call
    // must come first.
    astro::eclipticToEquatorial(tropicalLongitude, place.latitude, eps, place.rightAscension,
                                place.declination);
    int quadrant = 0;
    astro::mundanePosition(ramc, semiArcs.of(place.declination), place.rightAscension,
                           place.mundanePosition, quadrant);
}

std::optional<EclipticPlace> placeOf(const std::optional<astro::BodyPosition>& p, bool heliocentric) {
    if (!p) return std::nullopt;
    if (heliocentric) return EclipticPlace{p->helioLongitude, p->helioLatitude};
    return EclipticPlace{p->longitude, p->latitude};
}

void setExtraPoints(ChartRecord& chart, ExtraPointSet chosen, double D,
                    const astro::Obliquity& eps, const astro::DiurnalSemiArcs& semiArcs) {
    // The Earth's view of the moment and of the day after, computed for the first asteroid chosen
    // and shared by the others.
    std::optional<astro::EarthView> earthNow, earthLater;
    // Takes the cache that belongs to the day asked for: the Earth's view of D must not serve D +
    // 1. Points without an asteroid table, and simplified charts, go through extraPointPlace and
    // need no view.
    const auto placeAt = [&](int p, double day, std::optional<astro::EarthView>& earth) {
        const std::optional<astro::Asteroid> asteroid = asteroidOf(p);
        if (chart.simplified || !asteroid) return extraPointPlace(p, day, chart.simplified, chart.heliocentric);
        if (!earth) earth = astro::earthView(day);
        return placeOf(astro::asteroidPosition(*asteroid, day, *earth), chart.heliocentric);
    };
    for (int p = 0; p < extraPointCount; ++p) {
        ExtraPlace& place = chart.extra[p];
        // Cleared before the choice is looked at, so a point no longer chosen, or one without a
        // position, does not keep the values of an earlier chart.
        place = ExtraPlace{};
        if (!contains(chosen, p)) continue;
        const auto later = placeAt(p, D + 1, earthLater);
        const auto now = placeAt(p, D, earthNow);
        // Both days are needed, since the speeds are their difference; if either is missing the
        // point stays hidden.
        if (!later || !now) continue;
        place.shown = true;
        place.longitude = astro::normalize360(now->longitude);
        place.latitude = now->latitude;
        place.speed = dailyMotion(later->longitude, now->longitude);
        place.latitudeSpeed = later->latitude - now->latitude;
        // Must precede intoZodiac, which turns the longitude into a sidereal one.
        placeInSky(place, place.longitude, chart.rightAscension[midheaven], eps, semiArcs);
        intoZodiac(chart, place.longitude, place.speed);
    }
}

astro::HouseSky houseSkyOf(const ChartRecord& chart) { return houseSky(chart.dayNumber, chart.simplified); }

}  // namespace

astro::HouseSky houseSky(double D, bool simplified) {
    if (simplified) return {astro::siderealTime(D), astro::houseObliquity};
    return astro::trueHouseSky(D);
}

ChartOptions chartOptions(const chartdata::Settings& settings) {
    // The values are matched to the fields of ChartOptions by position, so their order has to
    // follow its declaration.
    return {settings.fastCalculation, settings.heliocentric, settings.houseSystem,
            settings.trueNode, settings.extraPoints, settings.zodiac};
}

astro::HouseSet housesInZodiac(const astro::HouseSet& houses, astro::HouseSystem system,
                               double ayanamsa, double phi) {
    if (ayanamsa == 0) return houses;
    astro::HouseSet shifted = houses;
    for (double& cusp : shifted.cusp) cusp = astro::normalize360(cusp - ayanamsa);
    // Entry 0 is not a cusp, as the houses run from 1 to 12, so it gets its unshifted value back.
    shifted.cusp[0] = houses.cusp[0];
    shifted.ascendant = astro::normalize360(houses.ascendant - ayanamsa);
    shifted.midheaven = astro::normalize360(houses.midheaven - ayanamsa);
    shifted.antivertex = antivertexInZodiac(houses.antivertex, ayanamsa, phi);
    // Whole-sign houses must start on sign boundaries of the shown zodiac, which shifted tropical
    // cusps would miss. A tropical ascendant of 100 with ayanamsa 24 becomes 76, so house 1 starts
    // at 60 and house 2 at 90; shifting the tropical cusp 90 would give 66.
    if (system == astro::HouseSystem::wholeSign)
        for (int house = 1; house <= 12; ++house)
            shifted.cusp[house] = astro::normalize360(
                30 * (std::floor(shifted.ascendant / 30) + house - 1));
    return shifted;
}

double antivertexInZodiac(double antivertex, double ayanamsa, double phi) {
    // Where the antivertex is not defined at this latitude, the value is passed on unshifted,
    // since it is no longitude to be moved.
    if (ayanamsa == 0 || !astro::antivertexDefined(phi)) return antivertex;
    return astro::normalize360(antivertex - ayanamsa);
}

std::string siderealNote(const astro::Zodiac& zodiac) {
    return zodiac.sidereal() ? " (" + zodiacLabel(zodiac) + ")" : "";
}

std::string zodiacTag(const astro::Zodiac& zodiac) {
    constexpr std::array<std::string_view, 4> commonTags = {"SID.FAGAN", "SID.LAHIRI", "SID.RAMAN",
                                                            "SID.KRISHNA"};
    using Kind = astro::Zodiac::Kind;
    // A user zodiac is tagged with its value to four decimals. The others take their tag by kind
    // less 1, so only kinds 1 to 4 may get past this line.
    if (zodiac.kind == Kind::user) return "SID." + chartdata::realText(zodiac.userValue, 0, 4);
    return std::string(commonTags[static_cast<std::size_t>(zodiac.kind) - 1]);
}

std::string zodiacLabel(const astro::Zodiac& zodiac) {
    using Kind = astro::Zodiac::Kind;
    if (!zodiac.sidereal()) return "Tropical";
    // The degree sign lies outside ASCII, hence the conversion to the code page.
    if (zodiac.kind == Kind::user)
        return platform::cp437("Sideral " + chartdata::realText(zodiac.userValue, 0, 4) + "°");
    return std::string("Sideral ") +
           astro::commonAyanamsas[static_cast<std::size_t>(zodiac.kind) - 1].name;
}

double universalDayNumber(const chartdata::BirthRecord& birth) {
    // The difference is in hours and is added, so a positive one makes the universal time later:
    // 20:00 with a difference of 5 is 01:00 of the next day.
    return astro::dayNumber(birth.year, birth.month, birth.day, birth.hour, birth.minute,
                            birth.second) +
           birth.greenwichDifference / 24;
}

std::optional<EclipticPlace> extraPointPlace(int point, double D, bool simplified,
                                             bool heliocentric) {
    // Comes ahead of the check for simplified charts, so this point is available in them too, and
    // the heliocentric option does not change it. The nutation in longitude goes into the apogee;
    // the one in obliquity is dropped.
    if (point == lilith) {
        double deltaEps = 0;
        EclipticPlace place;
        astro::meanApogee(D, astro::nutation(astro::theoryDays(D), deltaEps), place.longitude,
                          place.latitude);
        return place;
    }
    const std::optional<astro::Asteroid> asteroid = asteroidOf(point);
    if (simplified || !asteroid) return std::nullopt;
    // An empty result from the asteroid's table is handed on as empty.
    return placeOf(astro::asteroidPosition(*asteroid, D), heliocentric);
}

// Renews only the equatorial and mundane coordinates of the points shown. The chart's obliquity
// and the midheaven's right ascension must be in place, and the stored longitudes are turned back
// to tropical first.
void placeExtraPoints(ChartRecord& chart, double phi) {
    const astro::Obliquity eps(chart.obliquity);
    const astro::DiurnalSemiArcs semiArcs(phi);
    for (const int p : shownExtraPoints(chart))
        placeInSky(chart.extra[p], tropicalLongitude(chart, chart.extra[p].longitude),
                   chart.rightAscension[midheaven], eps, semiArcs);
}

// One turn takes 27.2753 days: D = 11074.67 gives 0, and a quarter of that period later gives 90.
// Adding 1731 whole turns leaves the fraction alone but keeps the argument positive down to about
// D = -36138.
double cycleAngle(double D) { return astro::fracPart((D - 11074.67) / 27.2753 + 1731) * 360; }

void computeChart(const chartdata::BirthRecord& birth, const ChartOptions& options,
                  ChartRecord& chart, ProgressReporter progress) {
    chart.houseSystem = options.houseSystem;
    chart.simplified = options.simplified;
    chart.heliocentric = options.heliocentric;
    chart.trueNode = options.trueNode;
    chart.zodiac = options.zodiac;
    chart.extraPoints = options.extraPoints;
    chart.timeUncertain = birth.timeError > unknownTimeError;
    chartPositions(universalDayNumber(birth), birth.latitude, birth.longitude, chart, progress);
}

void chartPositions(double D, double phi, double lambdaG, ChartRecord& chart,
                    ProgressReporter progress) {
    // The chart carries its own moment and obliquity, so that every screen that reads it agrees
    // with it.
    chart.dayNumber = D;
    chart.obliquity = astro::meanObliquity(astro::theoryDays(D));
    chart.ayanamsa = astro::ayanamsa(chart.zodiac, D);
    const astro::Obliquity eps(chart.obliquity);
    const astro::HouseSet houses =
        astro::houseSet(chart.houseSystem, houseSkyOf(chart), phi, lambdaG);
    chart.cuspsUndefined = !astro::cuspsDefined(chart.houseSystem, phi);
    // Has to run before the mundane positions and the extra points, which read the right ascension
    // of the midheaven set here.
    chart.antivertex = setHouses(chart, houses, eps, phi).antivertex;
    chart.cycleAngle = cycleAngle(D);

    const Moment later = bodiesAt(D + 1, 1, chart, progress);
    const Moment now = bodiesAt(D, 0, chart, progress);
    for (int i = 0; i < computedBodyCount; ++i) {
        // Taken from the raw longitudes of both moments, before they are normalized or moved into
        // the zodiac, because intoZodiac corrects the speed itself.
        chart.speed[i] = dailyMotion(later.longitude[i], now.longitude[i]);
        chart.latitudeSpeed[i] = later.latitude[i] - now.latitude[i];
        chart.longitude[i] = astro::normalize360(now.longitude[i]);
        chart.latitude[i] = now.latitude[i];
    }
    for (const int angle : {ascendant, midheaven}) {
        // The angles are not among the computed bodies, so they get a fixed speed instead of a
        // difference of two moments.
        chart.speed[angle] = 1.0;
        chart.latitudeSpeed[angle] = 0;
    }
    // Two loops of independent steps, which the processor overlaps better than one of chained ones.
    for (int i = 0; i < computedBodyCount; ++i) setEquatorial(chart, i, eps);
    const astro::DiurnalSemiArcs semiArcs(phi);
    for (int i = 0; i < computedBodyCount; ++i) {
        int quadrant = 0;
        astro::mundanePosition(chart.rightAscension[midheaven], semiArcs.of(chart.declination[i]),
                               chart.rightAscension[i], chart.mundanePosition[i], quadrant);
    }
    setExtraPoints(chart, chart.extraPoints, D, eps, semiArcs);
    // Last, because the loops above need tropical longitudes. The two angles are left out:
    // setHouses has already shifted them, and a second shift would take the ayanamsa off twice.
    for (int i = 0; i < computedBodyCount; ++i)
        intoZodiac(chart, chart.longitude[i], chart.speed[i]);
}

void rehouseChart(const chartdata::BirthRecord& birth, astro::HouseSystem system,
                  ChartRecord& chart) {
    // Cusps already in the wanted system are kept, so this call cannot serve to refresh a chart
    // after other changes.
    if (chart.houseSystem == system) return;
    chart.houseSystem = system;
    chart.cuspsUndefined = !astro::cuspsDefined(system, birth.latitude);
    // Day number, obliquity, ayanamsa and the simplified flag come from the chart, only the place
    // from the birth record, so that record must be the one the chart was computed from.
    setHouses(chart, astro::houseSet(system, houseSkyOf(chart), birth.latitude, birth.longitude),
              astro::Obliquity(chart.obliquity), birth.latitude);
}

}  // namespace chart
