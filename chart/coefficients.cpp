/*
 * Scores the Sun to Pluto of a computed chart by fixed tables and prints the result as two linked
 * listings. planetCoefficients turns longitudes, mundane positions, speeds and cusps into partial
 * scores, two subtotals and a total for each planet; coefficientTable prints them and returns the
 * column of totals. That column is the input of majorityTable, which adds it up by element and
 * quality beside weighted counts of eighteen chart points, so the coefficients must be computed
 * first and from the same chart. The tables are read directly by index, without a search, and the
 * helpers bring signs and houses into 1..12 before reading them.
 */
#include "chart/coefficients.h"

#include "astro/angles.h"
#include "chart/listings.h"
#include "chartdata/number_texts.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

using chartdata::integerText;
using chartdata::realText;

constexpr int planetCount = 10;  // Sun to Pluto, body indexes 1..10

// A planet's score for each of the twelve signs from Aries, or the twelve houses.
struct PlanetScores {
    // Read only by the compile-time order check; the lookups find the row by its index.
    Body planet;
    std::array<std::int16_t, 12> score;
};

// One table serves three readings: the place may be the Ascendant's sign, the planet's house, or
// the planet's sign counted from the Sun's.
constexpr std::array<PlanetScores, planetCount> positionScore = {{
    //            1   2   3   4   5   6   7   8   9  10  11  12
    {sun,     {{  3,  1,  0,  0,  4,  0, -1,  0,  2,  0, -2,  0}}},
    {moon,    {{  0,  3,  0,  4,  0,  1,  0, -1,  1, -2,  0,  2}}},
    {mercury, {{  0,  0,  4,  1,  0,  4,  2,  1, -1,  1,  2, -2}}},
    {venus,   {{ -2,  4,  0,  2,  1, -1,  4, -2,  0,  2,  1,  3}}},
    {mars,    {{  4, -2,  1, -1,  1,  1, -2,  4,  2,  3,  1,  0}}},
    {jupiter, {{  2,  2, -1,  3,  2, -2,  2,  0,  4, -1,  0,  4}}},
    {saturn,  {{ -1,  2,  2, -2, -1,  2,  3,  2,  0,  4,  4,  0}}},
    {uranus,  {{  1, -1,  2,  0, -2,  2,  1,  3,  0,  2,  3,  1}}},
    {neptune, {{  0,  0,  1,  3,  2, -2,  2,  1,  2,  0, -1,  3}}},
    {pluto,   {{  2, -1,  1,  2,  2,  0,  0,  3,  1,  2,  0,  2}}},
}};

// Read with the sign the planet itself stands in, for the ps column.
constexpr std::array<PlanetScores, planetCount> signScore = {{
    //            1   2   3   4   5   6   7   8   9  10  11  12
    {sun,     {{  8,  3,  1,  1,  9,  1, -2,  1,  6,  2, -3,  1}}},
    {moon,    {{  1,  9,  0, 10,  1,  3,  1, -1,  2, -3,  0,  5}}},
    {mercury, {{  1,  2,  9,  4,  1, 11,  5,  2,  1,  3,  7, -3}}},
    {venus,   {{ -2, 11,  2,  6,  2,  1, 10,  0,  1,  5,  3,  9}}},
    {mars,    {{ 10, -2,  2, -1,  3,  4, -3,  8,  5,  7,  2,  1}}},
    {jupiter, {{  4,  4,  1,  8,  6, -3,  7,  1, 11,  0,  2,  9}}},
    {saturn,  {{ -2,  5,  5, -3,  0,  7,  9,  5,  2, 10,  9,  0}}},
    {uranus,  {{  3, -3,  6,  1, -3,  5,  3,  7,  2,  4,  8,  2}}},
    {neptune, {{ -1,  2,  2,  6,  5, -3,  5,  4,  6,  1,  1,  7}}},
    {pluto,   {{  5, -2,  3,  4,  4,  2,  1,  6,  3,  4,  1,  4}}},
}};

// The score of each sixth (5 degrees in house units) of a house.
struct HouseSixths {
    int house;
    std::array<std::int16_t, 6> score;
};

// Scores fall or hold through a house, except in the cadent houses 3, 6, 9 and 12, whose last two
// sixths rise again towards the next cusp.
constexpr std::array<HouseSixths, 12> houseSixthScore = {{
    //      0   1   2   3   4   5
    { 1, {{12, 11, 10, 10,  9,  9}}},
    { 2, {{ 6,  6,  5,  5,  4,  4}}},
    { 3, {{ 3,  3,  2,  2,  3,  5}}},
    { 4, {{10,  9,  8,  8,  7,  7}}},
    { 5, {{ 7,  6,  5,  5,  4,  3}}},
    { 6, {{ 3,  3,  2,  2,  3,  5}}},
    { 7, {{10,  9,  8,  8,  7,  7}}},
    { 8, {{ 5,  5,  4,  4,  3,  3}}},
    { 9, {{ 5,  4,  3,  3,  5,  6}}},
    {10, {{11, 10,  9,  9,  8,  8}}},
    {11, {{ 6,  6,  5,  5,  4,  4}}},
    {12, {{ 3,  3,  2,  2,  5,  6}}},
}};

// Arc minutes a day: below the slow limit a planet is slow, above the fast limit fast. The
// retrograde limits are stored negative.
struct MotionThresholds {
    Body planet;
    double directSlow, directFast, retrogradeSlow, retrogradeFast;
};

// Rows start at Mercury, so the index is planet - mercury; the Sun and the Moon have their limits
// in motionScore. A retrograde slow limit of 0 means that the planet is never classed as slow
// while retrograde.
constexpr std::array<MotionThresholds, 8> motionThresholds = {{
    {mercury, 50,    100,  -25, -50},
    {venus,   36,    70,   -18, -36},
    {mars,    20,    37,   -10, -18},
    {jupiter, 5,     10,   -3,  -5},
    {saturn,  3,     6,    -2,  -3},
    {uranus,  1,     3,    0,   -2},
    {neptune, 0.43,  1.66, 0,   -1},
    {pluto,   0.5,   1.66, 0,   -0.66},
}};

// The points of the majorities: body indexes 0..12, then the points opposite the node, the
// Ascendant and the Midheaven, then Fortune and Infortunio.
struct MajorityWeight {
    // A label for the reader of the table; the code uses the weight alone and matches rows to
    // points by position.
    std::string_view point;
    int weight;
};

// The order must stay that of majorityPoints, which fills the longitudes by the same index.
constexpr std::array<MajorityWeight, 18> majorityWeights = {{
    {"north node", 1},
    {"Sun", 4},
    {"Moon", 4},
    {"Mercury", 2},
    {"Venus", 2},
    {"Mars", 1},
    {"Jupiter", 1},
    {"Saturn", 1},
    {"Uranus", 1},
    {"Neptune", 1},
    {"Pluto", 1},
    {"Ascendant", 4},
    {"Midheaven", 3},
    {"south node", 1},
    {"Descendant", 2},
    {"lower meridian", 2},
    {"Fortune", 1},
    {"Infortunio", 1},
}};

constexpr int majorityTotal() {
    int sum = 0;
    for (const MajorityWeight& row : majorityWeights) sum += row.weight;
    return sum;
}
// Every point falls in one element and one quality, so the four element counts add up to 33, and
// so do the three quality counts.
static_assert(majorityTotal() == 33);

// A row moved out of order would give a planet another one's scores without any error at run time;
// this makes it fail at compile time instead.
constexpr bool rowsInBodyOrder() {
    for (int f = 0; f < planetCount; ++f) {
        if (positionScore[f].planet != f + 1 || signScore[f].planet != f + 1) return false;
        if (houseSixthScore[f].house != f + 1) return false;
    }
    for (int f = 0; f < 8; ++f)
        if (motionThresholds[f].planet != f + mercury) return false;
    return true;
}
static_assert(rowsInBodyOrder());

// A whole count of signs or houses brought into 1..12, so that no value of a record can reach
// outside the tables.
int placeOf(long count) { return static_cast<int>(((count - 1) % 12 + 12) % 12) + 1; }

// Sign 1..12 (Aries to Pisces) of a longitude.
int signOf(double lambda) { return placeOf(astro::truncate(lambda / 30) + 1); }
int houseOf(double mundanePosition) { return placeOf(astro::truncate(mundanePosition)); }

// Both arguments count from 1: planet must be 1..10 and place 1..12, as placeOf returns it.
std::int16_t positionScoreOf(int planet, int place) {
    return positionScore[planet - 1].score[place - 1];
}

// The Sun, Mercury and Venus have their own scores of the solar place: the Sun's is the place
// of its own sign, and the two inner planets never stray far from it.
std::int16_t solarScore(int planet, int solar, int sunSign) {
    // The solar place is 1 in the Sun's own sign, 2 in the next and 12 in the one before. The
    // Sun's own is always 1, so its score goes by the sign instead: 2 in the odd signs from Aries,
    // 1 in the even ones.
    switch (planet) {
    case sun: return sunSign % 2 == 1 ? 2 : 1;
    case mercury: return solar == 12 ? -1 : 1;
    case venus: return solar == 12 ? 2 : (solar == 2 ? 3 : 1);
    default: return positionScoreOf(planet, solar);
    }
}

// The place in the house: the sixth's score, a point more near a cusp in the planet's own sign,
// up to two more late in a cadent house that ends in that sign, and two for each of the
// Antivertex and the Vertex within 2 degrees.
std::int16_t placeInHouseScore(double lambda, double mundanePosition,
                               const std::array<double, 13>& cusp, double antivertex,
                               double vertex) {
    const int house = houseOf(mundanePosition);
    // The fraction is how far through the house the planet stands; fabs keeps it from giving a
    // negative index below.
    const double part = std::fabs(astro::fracPart(mundanePosition));
    const double degrees = 30 * part;
    // For example, 3.95 is house 3 at 28.5 degrees, and 6 * 0.95 = 5.7 gives the last sixth, with
    // score 5. The clamp keeps the index inside the six columns.
    const int sixth = std::clamp(static_cast<int>(astro::truncate(6 * part)), 0, 5);
    int score = houseSixthScore[house - 1].score[sixth];
    // Signs are compared here as bare counts from 0, without placeOf, so lambda and the cusps must
    // already be in [0, 360).
    const long planetSign = astro::truncate(lambda / 30);
    // The house ends at the next cusp, and house 12 ends at cusp[1], since entry 0 is not used.
    const int next = house % 12 + 1;
    const bool sameAtStart = astro::truncate(cusp[house] / 30) == planetSign;
    const bool sameAtEnd = astro::truncate(cusp[next] / 30) == planetSign;
    if (degrees < 3 && sameAtStart) ++score;
    if (degrees > 27 && sameAtEnd) ++score;
    // These points add to the one for the last 3 degrees: at 3.95, with cusp 4 in the planet's
    // sign, the score 5 becomes 6 and then 8.
    if (sameAtEnd && house % 3 == 0) {
        if (degrees >= 15) ++score;
        if (degrees >= 20) ++score;
    }
    if (nearPoint(antivertex, lambda, 2)) score += 2;
    if (nearPoint(vertex, lambda, 2)) score += 2;
    return static_cast<std::int16_t>(score);
}

// 1 slow, 2 usual, 4 fast.
std::int16_t speedClass(double value, double slowLimit, double fastLimit) {
    // Both limits are exclusive: a speed exactly on either one is usual.
    if (value < slowLimit) return 1;
    if (value > fastLimit) return 4;
    return 2;
}

std::int16_t motionScore(int planet, double speed) {
    // The Sun and the Moon must be handled before the table, where they would give a negative
    // index. Their limits are in degrees a day, while the table's are in arc minutes.
    if (planet == sun) return speedClass(speed, 58.0 / 60.0, 1.0);
    if (planet == moon) return speedClass(speed, 12.5, 14.0);
    const MotionThresholds& limits = motionThresholds[planet - mercury];
    if (speed >= 0) return speedClass(60 * speed, limits.directSlow, limits.directFast);
    // Signs are turned so that magnitudes are compared, and the class comes back negative. Mercury
    // at -0.5 degrees a day gives 30 minutes, between 25 and 50, hence -2.
    return static_cast<std::int16_t>(
        -speedClass(-60 * speed, -limits.retrogradeSlow, -limits.retrogradeFast));
}

// The longitudes the majorities count, in the order of majorityWeights.
std::array<double, 18> majorityPoints(const ChartRecord& chart) {
    const PointTable& lon = chart.longitude;
    std::array<double, 18> points{};
    for (int i = 0; i <= midheaven; ++i) points[i] = lon[i];
    // From here on the indexes no longer follow Body: 13 is the point opposite the node, not
    // Fortune. Fortune and Infortunio are worked out here because the record's own entries for
    // them are filled by the wheel.
    points[13] = lon[node] + 180;
    points[14] = lon[ascendant] + 180;
    points[15] = lon[midheaven] + 180;
    points[16] = lon[ascendant] + lon[moon] - lon[sun];
    points[17] = lon[ascendant] + lon[mars] - lon[saturn];
    // The sums can leave the circle: Ascendant 10, Moon 20 and Sun 200 give -170, which becomes
    // 190.
    for (double& point : points) point = astro::normalize360(point);
    return points;
}

void writeCoefficientRow(ListingOutput& out, const PlanetCoefficients& c, int i) {
    out << "   " << longNames[i] << " " << integerText(c.sa[i], 5) << integerText(c.cr[i], 3)
        << integerText(c.cs[i], 3) << integerText(c.s1[i], 4) << integerText(c.ps[i], 5)
        << integerText(c.pc[i], 3) << integerText(c.s2[i], 4) << integerText(c.mo[i], 5)
        << integerText(c.tt[i], 5);
    out.lineEnd();
}

void writeMajorityRow(ListingOutput& out, std::string_view label, int count, int sum) {
    out << platform::cp437(label) << integerText(count, 2) << integerText(sum, 4);
    out.lineEnd();
}

}  // namespace

// Tripling the longitude makes each sign 90 degrees wide, so the elements repeat every four signs;
// multiplying by four makes it 120, so the qualities repeat every three. At 100 degrees, 300 / 90
// gives element 4 (water) and 400 - 360 = 40 gives quality 1 (cardinal). The clamps guard the
// callers' array indexes against a rounded upper edge.
ElementAndQuality elementAndQuality(double lambda) {
    const int element = static_cast<int>(astro::truncate(astro::normalize360(3 * lambda) / 90)) + 1;
    const int quality = static_cast<int>(astro::truncate(astro::normalize360(4 * lambda) / 120)) + 1;
    return {std::clamp(element, 1, 4), std::clamp(quality, 1, 3)};
}

// Measures around the circle, so points on both sides of 0 Aries are near: 359 and 0.5 differ by
// 358.5, which is above 360 - 2. A distance of exactly the orb does not count.
bool nearPoint(double a, double b, double orb) {
    const double distance = astro::normalize360(a - b);
    return distance < orb || distance > 360 - orb;
}

// Takes degrees a day and writes arc minutes with two decimals, preceded by whole degrees and a
// colon from one degree up: -1.25 becomes "-1:15.00". The sign goes in after the leading blanks
// are removed, so that it touches the number.
std::string dailyMotionText(double v) {
    const double magnitude = std::fabs(v);
    std::string text = realText(astro::fracPart(magnitude) * 60, 5, 2);
    if (magnitude >= 1) text.insert(0, integerText(astro::truncate(magnitude)) + ":");
    text.erase(0, text.find_first_not_of(' '));
    if (v < 0) text.insert(0, "-");
    // Fills the text to ten columns, but with no more than six blanks; a longer text is kept
    // whole.
    const int blanks = std::clamp(10 - static_cast<int>(text.size()), 0, 6);
    return std::string(blanks, ' ') + text;
}

PlanetCoefficients planetCoefficients(const PointTable& longitude,
                                      const PointTable& mundanePosition, const PointTable& speed,
                                      const std::array<double, 13>& cusp, double antivertex) {
    PlanetCoefficients c;
    const double vertex = astro::normalize360(antivertex + 180);
    // Taken from the Ascendant's own longitude, not cusp[1], which is the Ascendant only in the
    // quadrant systems.
    const int ascSign = signOf(longitude[ascendant]);
    const int sunSign = signOf(longitude[sun]);
    for (int f = sun; f <= pluto; ++f) {
        const int signF = signOf(longitude[f]);
        const int house = houseOf(mundanePosition[f]);
        // Counts signs from the Sun's, itself being 1: a planet in sign 3 with the Sun in sign 4
        // gives 0, which placeOf turns into 12.
        const int solar = placeOf(signF - sunSign + 1);
        c.sa[f] = positionScoreOf(f, ascSign);
        c.cr[f] = positionScoreOf(f, house);
        c.cs[f] = solarScore(f, solar, sunSign);
        c.s1[f] = static_cast<std::int16_t>(c.sa[f] + c.cr[f] + c.cs[f]);
        c.ps[f] = signScore[f - 1].score[signF - 1];
        c.pc[f] = placeInHouseScore(longitude[f], mundanePosition[f], cusp, antivertex, vertex);
        c.s2[f] = static_cast<std::int16_t>(c.pc[f] + c.ps[f]);
        c.mo[f] = motionScore(f, speed[f]);
        c.tt[f] = static_cast<std::int16_t>(c.s1[f] + c.s2[f] + c.mo[f]);
    }
    return c;
}

// Entries 0..3 hold the elements and 4..6 the qualities, the order in which majorityTable prints
// them.
MajorityCounts majorityCounts(const ChartRecord& chart) {
    MajorityCounts counts{};
    const std::array<double, 18> points = majorityPoints(chart);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ElementAndQuality place = elementAndQuality(points[i]);
        counts[place.element - 1] += majorityWeights[i].weight;
        counts[4 + place.quality - 1] += majorityWeights[i].weight;
    }
    return counts;
}

CoefficientColumn coefficientTable(const chartdata::BirthRecord& birth, const ChartRecord& chart,
                                   Destination destination) {
    ListingOutput out(destination);
    return coefficientTable(birth, chart, out);
}

// The totals are returned so that the caller can pass them on to majorityTable without scoring the
// planets again.
CoefficientColumn coefficientTable(const chartdata::BirthRecord& birth, const ChartRecord& chart,
                                   ListingOutput& out) {
    const PlanetCoefficients c = planetCoefficients(chart.longitude, chart.mundanePosition,
                                                    chart.speed, chart.cusp, chart.antivertex);
    writeBirthLine(out, birth);
    out.lineEnd();
    writePlaceLine(out, birth);
    out.lineEnd();
    out.printerLineEnd();
    out << platform::cp437("Planetas          sa cr cs  s1   ps pc  s2   mo   tt");
    out.lineEnd();
    out.printerLineEnd();
    for (int i = node; i <= pluto; ++i) writeCoefficientRow(out, c, i);
    return c.tt;
}

void coefficientLegend(ListingOutput& out) {
    static constexpr std::string_view lines[] = {
        "sa: por el signo del Ascendente  cr: por la casa  cs: por el signo desde el Sol",
        "s1 = sa+cr+cs  ps: por el signo  pc: por el lugar en la casa  s2 = ps+pc",
        "mo: por la velocidad (negativo: retrógrado)  tt = s1+s2+mo, el total",
        "Mayorías: puntos de cada elemento y cualidad, y la suma de sus tt",
    };
    out.printerLineEnd();
    for (std::size_t k = 0; k < std::size(lines); ++k) {
        out << platform::cp437(lines[k]);
        // The last line is ended only on the printer; elsewhere the output stays on that line.
        if (out.toPrinter() || k + 1 < std::size(lines)) out.lineEnd();
    }
}

void majorityTable(const chartdata::BirthRecord& birth, const ChartRecord& chart,
                   const CoefficientColumn& totals, Destination destination) {
    ListingOutput out(destination);
    majorityTable(birth, chart, totals, out);
}

void majorityTable(const chartdata::BirthRecord& birth, const ChartRecord& chart,
                   const CoefficientColumn& totals, ListingOutput& out) {
    // Each planet's total goes once to its element and once to its quality: a planet at 100
    // degrees with total 20 adds 20 to water and 20 to cardinal. The sums cover the ten planets
    // only, while the counts beside them also take in the angles, the nodes and the two lots.
    std::array<int, 4> elementSum{};
    std::array<int, 3> qualitySum{};
    for (int i = sun; i <= pluto; ++i) {
        const ElementAndQuality place = elementAndQuality(chart.longitude[i]);
        elementSum[place.element - 1] += totals[i];
        qualitySum[place.quality - 1] += totals[i];
    }
    const MajorityCounts counts = majorityCounts(chart);
    // Only the printed listing repeats the birth data and gets a title; elsewhere the rows come
    // alone.
    if (out.toPrinter()) {
        out.printerLineEnd();
        writeBirthLine(out, birth);
        out.lineEnd();
        writePlaceLine(out, birth);
        out.lineEnd();
        out.printerLineEnd();
        out << platform::cp437("Mayorias ");
        out.lineEnd();
        out.printerLineEnd();
    }
    writeMajorityRow(out, " Fuego     ", counts[0], elementSum[0]);
    writeMajorityRow(out, " Tierra    ", counts[1], elementSum[1]);
    writeMajorityRow(out, " Aire      ", counts[2], elementSum[2]);
    writeMajorityRow(out, " Agua      ", counts[3], elementSum[3]);
    out.printerLineEnd();
    writeMajorityRow(out, " Cardinal  ", counts[4], qualitySum[0]);
    writeMajorityRow(out, " Fijo      ", counts[5], qualitySum[1]);
    writeMajorityRow(out, " Mutable   ", counts[6], qualitySum[2]);
}

}  // namespace chart
