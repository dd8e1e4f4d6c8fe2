#include "chart/chart_computation.h"

#include "astro/angles.h"
#include "astro/engine.h"
#include "astro/fast_theories.h"
#include "astro/houses.h"
#include "astro/planets.h"
#include "astro/pluto.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "astro/transforms.h"
#include "chartdata/settings.h"
#include "platform/platform.h"
#include "ui/prompts.h"

#include <array>
#include <cmath>

namespace chart {

namespace {

// The status line exists only once the program has a screen; tests and benchmarks compute
// charts without one.
void showProgressOnStatusLine(std::string_view text) {
    if (platform::installedPlatform() != nullptr) ui::showStatus(text);
}

// Longitude and latitude of the eleven computed bodies at one moment.
struct Moment {
    std::array<double, computedBodyCount> longitude{}, latitude{};
};

void reportMomentStart() { chartComputationState().progress("Calculando Nel"); }

// "Calculando 1/h": the moment (1 for a day later, 0 for the birth) and the body letter.
void reportBody(int moment, int body) {
    char text[] = "Calculando ?/?";
    text[11] = static_cast<char>('0' + moment);
    text[13] = bodyLetters[body];
    chartComputationState().progress(std::string_view(text, sizeof text - 1));
}

// Direction of rectangular ecliptic coordinates as longitude and latitude, the latitude in
// (-180, 180].
void sphericalFromRectangular(double x, double y, double z, double& longitude, double& latitude) {
    longitude = astro::normalize360(astro::radToDeg(astro::atan2Full(y, x)));
    latitude = astro::radToDeg(astro::atan2Full(z, std::sqrt(x * x + y * y)));
    if (latitude > 180) latitude -= 360;
}

Moment preciseMoment(double Dm, int moment, bool heliocentric) {
    Moment m;
    reportMomentStart();
    const double t = Dm + 364.5;
    m.longitude[node] = astro::meanNode(Dm);
    double deltaEps = 0, sunMeanAnomaly = 0, sunDistance = 0, earthLongitude = 0;
    const double deltaPsi = astro::nutation(t, deltaEps);
    m.longitude[sun] = astro::sunPrecise(t, deltaPsi, sunMeanAnomaly, sunDistance, earthLongitude);
    double moonNode = 0;
    m.longitude[moon] = astro::moonPrecise(t, moonNode, m.latitude[moon]);
    // The seven planets are computed together, which lets them share their common terms; their
    // progress texts come first, in their order.
    for (int body = mercury; body <= neptune; ++body) reportBody(moment, body);
    const astro::PlanetPositions planets =
        astro::planetsPrecise(t, sunMeanAnomaly, sunDistance, earthLongitude);
    for (int body = mercury; body <= neptune; ++body) {
        const astro::PlanetPosition& p = planets[body - mercury];
        m.longitude[body] = heliocentric ? p.helioLongitude : p.longitude + deltaPsi;
        m.latitude[body] = heliocentric ? p.helioLatitude : p.latitude + deltaEps;
    }
    double sunX = 0, sunY = 0, x = 0, y = 0, z = 0;
    astro::plutoPosition(Dm, sunX, sunY, x, y, z);
    if (heliocentric)
        sphericalFromRectangular(x, y, z, m.longitude[pluto], m.latitude[pluto]);
    else
        sphericalFromRectangular(x + sunX, y + sunY, z, m.longitude[pluto], m.latitude[pluto]);
    return m;
}

Moment fastMoment(double Dm, int moment, bool heliocentric) {
    Moment m;
    reportMomentStart();
    m.longitude[node] = astro::meanNode(Dm);
    double sunMeanAnomaly = 0, sunX = 0, sunY = 0;
    m.longitude[sun] = astro::sunFast(Dm, sunMeanAnomaly, sunX, sunY);
    m.longitude[moon] = astro::moonFast(Dm, sunMeanAnomaly, m.longitude[sun], m.latitude[moon]);
    for (int body = mercury; body <= pluto; ++body) {
        reportBody(moment, body);
        double x = 0, y = 0, z = 0;
        m.longitude[body] = astro::planetFast(body, Dm, sunX, sunY, m.latitude[body], x, y, z);
        if (heliocentric) sphericalFromRectangular(x, y, z, m.longitude[body], m.latitude[body]);
    }
    return m;
}

Moment bodiesAt(double Dm, int moment, const ChartRecord& chart) {
    return chart.simplified ? fastMoment(Dm, moment, chart.heliocentric)
                            : preciseMoment(Dm, moment, chart.heliocentric);
}

// A difference of longitudes a day apart as a motion in (-180, 180]: a body crossing 0 Aries
// moves a little, not almost a whole circle back.
double dailyMotion(double later, double now) {
    double motion = later - now;
    if (motion < -180) motion += 360;
    if (motion > 180) motion -= 360;
    return motion;
}

void setEquatorial(ChartRecord& chart, int body, const astro::Obliquity& eps) {
    astro::eclipticToEquatorial(chart.longitude[body], chart.latitude[body], eps,
                                chart.rightAscension[body], chart.declination[body]);
}

// The two angles that are cusps, from the chart's cusps.
void setAngles(ChartRecord& chart, const astro::Obliquity& eps) {
    chart.longitude[ascendant] = chart.cusp[1];
    chart.longitude[midheaven] = chart.cusp[10];
    chart.latitude[ascendant] = chart.latitude[midheaven] = 0;
    setEquatorial(chart, midheaven, eps);
    setEquatorial(chart, ascendant, eps);
}

// The setting as a chart records it: 1 Koch, anything else Placidus.
int houseSystemSetting() { return chartdata::settings().houseSystem == 1 ? 1 : 0; }

}  // namespace

ChartComputationState& chartComputationState() {
    static ChartComputationState state{false, showProgressOnStatusLine};
    return state;
}

bool timeUncertain(const chartdata::BirthRecord& birth) {
    return birth.timeError > unknownTimeError;
}

double universalDayNumber(const chartdata::BirthRecord& birth) {
    return astro::dayNumber(birth.year, birth.month, birth.day, birth.hour, birth.minute,
                            birth.second) +
           birth.greenwichDifference / 24;
}

void useHouseSystemSetting() {
    astro::engine().houseSystem =
        houseSystemSetting() == 1 ? astro::HouseSystem::koch : astro::HouseSystem::placidus;
}

double cycleAngle(double D) { return astro::fracPart((D - 11074.67) / 27.2753 + 1731) * 360; }

void computeChart(const chartdata::BirthRecord& birth, ChartRecord& chart) {
    const chartdata::Settings& s = chartdata::settings();
    useHouseSystemSetting();
    chart.houseSystem = houseSystemSetting();
    chart.simplified = s.fastCalculation;
    chart.heliocentric = s.heliocentric;
    chartComputationState().timeUncertain = timeUncertain(birth);
    chartPositions(universalDayNumber(birth), birth.latitude, birth.longitude, chart);
}

void chartPositions(double D, double phi, double lambdaG, ChartRecord& chart) {
    astro::engine().meanObliquity = astro::meanObliquity(D + 364.5);
    const astro::Obliquity eps(astro::engine().meanObliquity);
    // The chart carries its own moment, so that every screen that reads it agrees with it.
    chart.dayNumber = D;
    const double gst = astro::siderealTime(D);
    const astro::HouseSet houses = astro::houseSet(gst, phi, lambdaG);
    chart.cusp = houses.cusp;
    chart.antivertex = houses.antivertex;
    setAngles(chart, eps);
    chart.cycleAngle = cycleAngle(D);

    const Moment later = bodiesAt(D + 1, 1, chart);
    const Moment now = bodiesAt(D, 0, chart);
    for (int i = 0; i < computedBodyCount; ++i) {
        chart.speed[i] = dailyMotion(later.longitude[i], now.longitude[i]);
        chart.latitudeSpeed[i] = later.latitude[i] - now.latitude[i];
        chart.longitude[i] = astro::normalize360(now.longitude[i]);
        chart.latitude[i] = now.latitude[i];
    }
    for (const int angle : {ascendant, midheaven}) {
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
}

void rehouseChart(const chartdata::BirthRecord& birth, ChartRecord& chart) {
    if (chart.houseSystem == houseSystemSetting()) return;
    useHouseSystemSetting();
    chart.dayNumber = universalDayNumber(birth);
    // The cusps and the angles' coordinates depend on the obliquity: the chart's own, not that of
    // whichever chart was computed last (the two slots may lie centuries apart).
    astro::engine().meanObliquity = astro::meanObliquity(chart.dayNumber + 364.5);
    chart.cusp = astro::cuspSetUp(astro::siderealTime(chart.dayNumber), birth.latitude,
                                  birth.longitude);
    setAngles(chart, astro::Obliquity(astro::engine().meanObliquity));
    chart.houseSystem = houseSystemSetting();
}

}  // namespace chart
