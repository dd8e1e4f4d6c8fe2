// The eleven aspects, their zones and orbs, the aspect test of the wheel and the aspect grid, the
// parallels of declination, the evaluation of one cell of the aspect grid, and the harmonic
// strength of a group of points.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/orb_table.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace chart {

inline constexpr int aspectCount = 11;
// Grid codes after the aspects 1..11.
inline constexpr int parallelCode = 12;
inline constexpr int contraparallelCode = 13;

struct Aspect {
    std::string_view shortCode;  // the aspect test's result: two letters and a blank
    std::string_view longCode;   // the wheel's variant: four characters and a blank
    double angle;                // degrees
    int lineColour;              // colour code of the aspect line
};

// Index k = 1..11 (entry 0 is no aspect).
inline constexpr std::array<Aspect, aspectCount + 1> aspects = {{
    {" . ", " .   ", 0, 0},
    {"co ", "con  ", 0, 1},
    {"tr ", "tri  ", 120, 3},
    {"sx ", "sex  ", 60, 6},
    {"qt ", "qtl  ", 72, 5},
    {"bq ", "biq  ", 144, 5},
    {"ss ", "ssx  ", 30, 12},
    {"op ", "op   ", 180, 2},
    {"cu ", "cu   ", 90, 4},
    {"sq ", "sqc  ", 135, 8},
    {"sc ", "smc  ", 45, 8},
    {"qn ", "qnc  ", 150, 12},
}};

// The widest orb an aspect takes, whatever the orb table says: no distance lies this far from the
// aspect its zone names (the conjunction's zone, the widest, ends at 26 degrees), so a wider orb
// finds nothing more, and a factor near 0 in the orb file cannot make the transits run through
// orbs of the whole circle.
inline constexpr double widestOrb = 30;
// pointOrb / factor / divisor, held within widestOrb; an orb that is no number stays one (it finds
// nothing).
double cappedOrb(double orb);

// The header of the aspect grid: the eleven aspects, then "pr" (12) and "ap" (13); the code of
// index c starts at position 3c counted from 1.
inline constexpr std::string_view gridHeader = "  co tr sx qt bq ss op cu sq sc qn pr ap ";

// The one candidate aspect (1..11) of a distance of 0..180 degrees by its whole degrees, or 0 when
// the distance lies in no zone (35..39 degrees, or outside 0..180).
int candidateAspect(double distance);

// One record of the aspect grid: the aspect found for a pair of points.
inline constexpr std::uint8_t noAspect = 0;
struct AspectRecord {
    std::uint8_t kind = noAspect;  // the aspect k (1..11), as the table above numbers it
    double deviation = 180;        // degrees, signed: positive when the second point is short of
                                   // the exact angle counted counter-clockwise from the first
    bool operator==(const AspectRecord&) const = default;
};
using AspectGrid = std::array<std::array<AspectRecord, pointCount>, pointCount>;

// The aspect of two longitudes whose points have the conjunction orbs orbI and orbJ, under the
// orb table's aspect factors and the divisor, with the allowed orb of the candidate: the aspect
// test of any two points, the extra points' among them (their orbs: OrbTable::extraOrb).
AspectRecord aspectOfOrbs(const chartdata::OrbTable& orbs, double orbI, double orbJ,
                          double divisor, double lambdaI, double lambdaJ, double& allowedOrb);

// Tests points i and j (body indices) at longitudes lambdaI, lambdaJ for their candidate aspect
// under the orb table given, every orb divided by divisor. Writes grid[i][j]; gives the aspect's
// short code, or " . " when there is no aspect, and the allowed orb of the candidate. A deviation
// equal to the orb is in aspect.
std::string_view aspectTest(const chartdata::OrbTable& orbs, int i, int j, double divisor,
                            double lambdaI, double lambdaJ, AspectGrid& grid, double& allowedOrb);
// The wheel's variant: the long code (" .   " for none) and the aspect's line colour (0 for none).
std::string_view aspectTestLong(const chartdata::OrbTable& orbs, int i, int j, double divisor,
                                double lambdaI, double lambdaJ, AspectGrid& grid, int& lineColour);

// Parallel ("pr ") or contraparallel ("ap ") of two declinations within orb, or five blanks.
// ratio is the signed deviation in orbs (23.45 when neither), absoluteDeviation in degrees. A
// parallel wins over a contraparallel.
std::string_view parallelTest(double delta1, double delta2, double orb, double& ratio,
                              double& absoluteDeviation);

// The evaluation of one pair for the aspect grid: an aspect under the orb table, else a parallel
// within parallelOrb.
struct AspectCell {
    std::string_view text;  // short code, "pr ", "ap " or five blanks
    int code = 0;           // 1..11 the aspect, 12 parallel, 13 contraparallel, 0 nothing
    double ratio = 0;       // signed deviation in units of the allowed orb
    double absoluteDeviation = 0;  // degrees
};
AspectCell aspectCell(const chartdata::OrbTable& orbs, int i, int j, double divisor,
                      double parallelOrb, double lambda1, double lambda2, double delta1,
                      double delta2, AspectGrid& grid);

// The deviation as the grid shows it, two columns: minutes ("25'") below one degree, whole
// degrees otherwise, " W" when the degrees need more than two columns.
std::string deviationText(double absoluteDeviation);

// One cell of the aspect grid: point i of the first chart against point j of the second, the
// second also taken a moment later to tell applying from separating.
struct GridCell {
    bool empty = true;
    int code = 0;           // as AspectCell::code
    int glyph = 0;          // symbol glyph: 12..22 the aspects, 23 parallel, 24 contraparallel
    std::string deviation;  // deviationText
    bool hasMotionMark = false;
    bool applying = false;
    int markGlyph = 0;      // 25 or 26, when hasMotionMark
};
inline constexpr double gridParallelOrb = 1.0;
GridCell gridCell(const chartdata::OrbTable& orbs, const ChartRecord& first, int i,
                  const ChartRecord& second, int j, double orbDivisor, AspectGrid& grid);

// How sharply points group in harmonic x: strength 1 when they coincide, phase the direction of
// the group (degrees). x <= 0.001 measures the plain spread of the positions instead (phase 0).
// weights holds at least as many entries as positions.
struct HarmonicStrength {
    double strength = 0;
    double phase = 0;
};
HarmonicStrength harmonicStrength(std::span<const double> positions,
                                  std::span<const double> weights, double x);

}  // namespace chart
