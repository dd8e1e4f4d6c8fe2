// The computation of a chart record from a birth record: the moment in Universal Time, the houses
// and angles, the eleven bodies at the birth moment and a day later for their daily motions, and
// the equatorial and mundane coordinates.
#pragma once

#include "astro/houses.h"
#include "chart/chart_record.h"
#include "chartdata/birth_record.h"
#include "chartdata/settings.h"

#include <optional>
#include <string_view>

namespace chart {

// Above this time error (hours) the birth time counts as unknown: the wheel draws no houses.
inline constexpr double unknownTimeError = 11.9;

// The choices a chart is computed with; the chart record keeps them.
struct ChartOptions {
    bool simplified = false;  // the fast theories
    bool heliocentric = false;
    astro::HouseSystem houseSystem = astro::HouseSystem::placidus;
    bool trueNode = false;  // the node of the chart is the true node
    ExtraPointSet extraPoints = 0;  // the extra points chosen
    astro::Zodiac zodiac{};  // the zodiac of the chart's longitudes
};
ChartOptions chartOptions(const chartdata::Settings& settings);

// The sky a chart of day number D casts its houses in: the precise chart the sky of its moment
// (the true obliquity and the apparent sidereal time), the simplified chart the mean sidereal
// time and the fixed house obliquity.
astro::HouseSky houseSky(double D, bool simplified);

// Shows a progress text ("Calculando ..."); the caller decides where. Null shows nothing.
using ProgressReporter = void (*)(std::string_view text);

// The birth moment as a day number in Universal Time: local time plus the Greenwich difference.
double universalDayNumber(const chartdata::BirthRecord& birth);

// The whole computation with the given options.
void computeChart(const chartdata::BirthRecord& birth, const ChartOptions& options,
                  ChartRecord& chart, ProgressReporter progress = nullptr);

// The core: fills the chart for day number D (Universal Time) at latitude phi and longitude
// lambdaG (degrees, east positive), in the accuracy mode, coordinates, house system and zodiac the
// chart's own fields name; the chart keeps D, the mean obliquity and the ayanamsa of D.
void chartPositions(double D, double phi, double lambdaG, ChartRecord& chart,
                    ProgressReporter progress = nullptr);

// The ecliptic position of an extra point at day number D (Universal Time), in the chart's
// accuracy mode and coordinates (Lilith, a point of the Moon's orbit, stays geocentric, as the
// Moon does); none where its theory or table does not reach: the fast theories have Lilith only.
struct EclipticPlace {
    double longitude = 0, latitude = 0;
};
std::optional<EclipticPlace> extraPointPlace(int point, double D, bool simplified,
                                             bool heliocentric);

// The right ascension and declination of each extra point the chart shows, from its longitude and
// latitude in the chart's obliquity, and its mundane position at latitude phi: for the charts
// derived from others, which move the points.
void placeExtraPoints(ChartRecord& chart, double phi);

// Phase of the Sun's rotation at D, degrees (negative before about 1802).
double cycleAngle(double D);

// The houses of a sky in a zodiac: the cusps, the angles and the Antivertex (when the latitude
// has one) less the ayanamsa; whole-sign houses are then the signs of that zodiac.
astro::HouseSet housesInZodiac(const astro::HouseSet& houses, astro::HouseSystem system,
                               double ayanamsa, double phi);
// The Antivertex in a zodiac: it stays 0 at a latitude that has none.
double antivertexInZodiac(double antivertex, double ayanamsa, double phi);

// Recomputes the cusps and angles of a chart computed in another house system, at the chart's own
// moment, obliquity and zodiac; the bodies, mundane positions and Antivertex stay as they were.
void rehouseChart(const chartdata::BirthRecord& birth, astro::HouseSystem system,
                  ChartRecord& chart);

}  // namespace chart
