/*
 * Finds the aspect or parallel between two points and measures how closely a group of points
 * clusters. A pair's separation is folded into 0..180 degrees, its whole degrees pick one
 * candidate aspect from a table, and the deviation is then held against the pair's orb. The
 * short-code test, the wheel's test and the grid cell share one routine, which also writes the
 * caller's AspectGrid. A grid cell runs it at two moments, the present one last, so the record
 * left behind describes the present.
 */
#include "chart/aspects.h"

#include "astro/angles.h"
#include "astro/transforms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chart {

namespace {

// The aspect zones by whole degrees of distance: each distance has at most one candidate.
struct Zone {
    int firstDegree, lastDegree, aspect;  // aspect 0: none
};
constexpr std::array<Zone, 12> zones = {{
    {0, 25, 1},     // co
    {26, 34, 6},    // ss
    {35, 39, 0},    // none
    {40, 49, 10},   // sc
    {50, 67, 3},    // sx
    {68, 75, 4},    // qt
    {76, 105, 8},   // cu
    {106, 131, 2},  // tr
    {132, 139, 9},  // sq
    {140, 146, 5},  // bq
    {147, 153, 11}, // qn
    {154, 180, 7},  // op
}};

constexpr std::array<int, 181> aspectOfDegree = [] {
    std::array<int, 181> table{};
    for (const Zone& zone : zones)
        for (int degree = zone.firstDegree; degree <= zone.lastDegree; ++degree)
            table[degree] = zone.aspect;
    return table;
}();

constexpr std::string_view noParallel = "     ";

// How much later the aspect grid takes the second point to see whether an aspect applies: a
// fraction 1/rate of a day, shorter for the quick bodies.
constexpr std::array<double, pointCount> laterRate = {
    1, 10, 120, 20, 15, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// Symbol glyphs of the aspect grid.
constexpr int firstCodeGlyphOffset = 11;  // code c is drawn with glyph c + 11
constexpr std::array<int, 4> motionMarkGlyph = {26, 25, 25, 26};  // by applying * 2 + (ratio > 0)

// The candidate aspect of a pair, tested against its orb; writes the pair's grid record.
int testPair(const chartdata::OrbTable& orbs, int i, int j, double divisor, double lambdaI,
             double lambdaJ, AspectGrid& grid, double& allowedOrb) {
    // The record is overwritten even when nothing is found, so a former aspect of the pair cannot
    // survive in the grid.
    grid[i][j] = aspectOfOrbs(orbs, orbs.pointOrb[i], orbs.pointOrb[j], divisor, lambdaI, lambdaJ,
                              allowedOrb);
    return grid[i][j].kind;
}

}  // namespace

// Infinity comes back as widestOrb, while a NaN fails the comparison and passes through.
double cappedOrb(double orb) { return orb > widestOrb ? widestOrb : orb; }

AspectRecord aspectOfOrbs(const chartdata::OrbTable& orbs, double orbI, double orbJ,
                          double divisor, double lambdaI, double lambdaJ, double& allowedOrb) {
    allowedOrb = 0;
    double s = astro::normalize360(lambdaJ - lambdaI);
    double sign = 1;
    // Past half a circle the shorter arc is taken and its side kept in the sign. From 10 degrees,
    // a point at 127 lies 117 away and misses the trine by +3; one at 253 gives 243, folded to
    // 117, and -3.
    if (s > 180) {
        s = 360 - s;
        sign = -1;
    }
    const int k = candidateAspect(s);
    if (k == 0) return {};
    const double deviation = aspects[k].angle - s;
    // Set before the test, so the caller gets it even when the aspect misses. Orbs 10 and 8 with
    // divisor 1 and factor 2 allow 4.5 degrees.
    allowedOrb = cappedOrb((orbI + orbJ) / 2 / (divisor * orbs.aspectFactor[k]));
    // Written so that an orb that is no number (a zero factor in the orb file) finds nothing.
    if (!(std::fabs(deviation) <= allowedOrb)) return {};
    return {static_cast<std::uint8_t>(k), sign * deviation};
}

int candidateAspect(double distance) {
    // The negated range check also turns away a NaN, which must not reach the cast and the index.
    if (!(distance >= 0 && distance < 181)) return 0;
    return aspectOfDegree[static_cast<int>(distance)];
}

std::string_view aspectTest(const chartdata::OrbTable& orbs, int i, int j, double divisor,
                            double lambdaI, double lambdaJ, AspectGrid& grid, double& allowedOrb) {
    return aspects[testPair(orbs, i, j, divisor, lambdaI, lambdaJ, grid, allowedOrb)].shortCode;
}

std::string_view aspectTestLong(const chartdata::OrbTable& orbs, int i, int j, double divisor,
                                double lambdaI, double lambdaJ, AspectGrid& grid, int& lineColour) {
    double allowedOrb = 0;
    const Aspect& aspect =
        aspects[testPair(orbs, i, j, divisor, lambdaI, lambdaJ, grid, allowedOrb)];
    lineColour = aspect.lineColour;
    return aspect.longCode;
}

std::string_view parallelTest(double delta1, double delta2, double orb, double& ratio,
                              double& absoluteDeviation) {
    std::string_view text = noParallel;
    ratio = 23.45;
    // The strict comparison lets an orb of 0 match nothing, so it never becomes a divisor.
    // Declinations 20.3 and -20.0 with orb 1 give a contraparallel of ratio 0.3.
    if (std::fabs(delta1 + delta2) < orb) {
        ratio = (delta1 + delta2) / orb;
        text = "ap ";
    }
    // Tested second so that it overwrites: near the equator both can match, as with 0.2 and 0.1.
    if (std::fabs(delta1 - delta2) < orb) {
        ratio = (delta1 - delta2) / orb;
        text = "pr ";
    }
    absoluteDeviation = std::fabs(orb * ratio);
    return text;
}

AspectCell aspectCell(const chartdata::OrbTable& orbs, int i, int j, double divisor,
                      double parallelOrb, double lambda1, double lambda2, double delta1,
                      double delta2, AspectGrid& grid) {
    AspectCell cell;
    double allowedOrb = 0;
    const int k = testPair(orbs, i, j, divisor, lambda1, lambda2, grid, allowedOrb);
    if (k != 0) {
        cell.text = aspects[k].shortCode;
        cell.code = k;
        cell.absoluteDeviation = std::fabs(grid[i][j].deviation);
        cell.ratio = grid[i][j].deviation / allowedOrb;
        return cell;
    }
    cell.text = parallelTest(delta1, delta2, parallelOrb, cell.ratio, cell.absoluteDeviation);
    // The header position gives the code: "pr" is found at 35 counted from 0, and (35 + 1) / 3 is
    // 12.
    if (cell.text != noParallel)
        cell.code = (static_cast<int>(gridHeader.find(cell.text.substr(0, 2))) + 1) / 3;
    return cell;
}

std::string deviationText(double absoluteDeviation) {
    char text[32];
    if (absoluteDeviation > 0 && absoluteDeviation < 1) {
        std::snprintf(text, sizeof text, "%2.0f'", std::round(60 * absoluteDeviation));
        return text;
    }
    // Exactly 0 also comes here and prints as " 0". From 99.5 up the rounded number has three
    // digits and becomes " W".
    std::snprintf(text, sizeof text, "%2.0f", std::round(absoluteDeviation));
    return std::string_view(text).size() > 2 ? " W" : text;
}

GridCell gridCell(const chartdata::OrbTable& orbs, const ChartRecord& first, int i,
                  const ChartRecord& second, int j, double orbDivisor, AspectGrid& grid) {
    // Only the second chart's point moves. A speed of 13.2 degrees a day at rate 120 carries it
    // 0.11 degrees on.
    const double lambdaLater = second.longitude[j] + second.speed[j] / laterRate[j];
    const double betaLater = second.latitude[j] + second.latitudeSpeed[j] / laterRate[j];
    double alphaLater = 0, deltaLater = 0;
    astro::eclipticToEquatorial(tropicalLongitude(second, lambdaLater), betaLater,
                                astro::Obliquity(second.obliquity), alphaLater, deltaLater);
    // The later moment must be evaluated first, because both calls write the same grid record.
    const AspectCell later = aspectCell(orbs, i, j, orbDivisor, gridParallelOrb, first.longitude[i],
                                        lambdaLater, first.declination[i], deltaLater, grid);
    const AspectCell now =
        aspectCell(orbs, i, j, orbDivisor, gridParallelOrb, first.longitude[i], second.longitude[j],
                   first.declination[i], second.declination[j], grid);
    GridCell cell;
    if (now.code == 0) return cell;
    cell.empty = false;
    cell.code = now.code;
    cell.glyph = now.code + firstCodeGlyphOffset;
    cell.deviation = deviationText(now.absoluteDeviation);
    // With a different result at the later moment the two deviations refer to different angles and
    // cannot be compared, so no mark is set.
    if (now.text == later.text) {
        cell.hasMotionMark = true;
        // A change of sign means the exact aspect falls between the two moments, which counts as
        // applying even if the later deviation is the larger.
        cell.applying =
            now.ratio * later.ratio < 0 || later.absoluteDeviation < now.absoluteDeviation;
        cell.markGlyph = motionMarkGlyph[(cell.applying ? 2 : 0) + (now.ratio > 0 ? 1 : 0)];
    }
    return cell;
}

HarmonicStrength harmonicStrength(std::span<const double> positions,
                                  std::span<const double> weights, double x) {
    const std::size_t n = positions.size();
    HarmonicStrength result;
    if (x <= 0.001) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j) {
                const double d = astro::normalize360(positions[i] - positions[j]);
                sum += std::min(d, 360 - d) / 180;
            }
        // The largest sum n points can reach, Trunc(n^2 / 4), and 1 for a single point.
        const double largest = std::max<double>(1, static_cast<double>(n * n / 4));
        // Four points, two at 0 and two at 180, have four opposite pairs: sum 4, largest 4,
        // strength 0. An empty group gives 1.
        result.strength = 1 - sum / largest;
        return result;
    }
    double cosines = 0, sines = 0, total = 0;
    for (std::size_t i = 0; i < std::min(n, weights.size()); ++i) {
        // Multiplying by x folds the circle: in harmonic 3, positions 10 and 130 both land on 30
        // and reinforce each other.
        const double theta = astro::degToRad(astro::normalize360(x * positions[i]));
        cosines += weights[i] * std::cos(theta);
        sines += weights[i] * std::sin(theta);
        total += weights[i];
    }
    result.strength = std::fabs(total) > 0.001 ? std::hypot(cosines, sines) / total : 0;
    result.phase = astro::radToDeg(astro::atan2Full(sines, cosines));
    return result;
}

}  // namespace chart
