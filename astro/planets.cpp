#include "astro/planets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>

#include "astro/angles.h"
#include "astro/lanes.h"
#include "astro/sun_moon.h"
#include "astro/turns.h"

namespace astro {

namespace {

// ---------------------------------------------------------------------------------------------
// Mean elements of date

// Mean longitude L0 + [r T] + c2 T^2 + c3 T^3, where [r T] keeps only the fraction of the r
// revolutions per century, and the constant mean daily motion.
struct MeanLongitudeRow {
    double L0;
    // Only the fraction of a turn matters, so it is taken before the factor 360 and large whole
    // turns never enter the sum. For Mercury at T = 1, 415.2057519 revolutions leave 0.2057519, or
    // about 74.07 degrees.
    double revolutions;
    double c2;
    double c3;
    // Degrees per day, used only to move the mean anomaly back by the light time. It agrees with
    // the revolutions column: for Mercury 415.2057519 * 360 / 36525 is about 4.092377, so change
    // both together.
    double dailyMotion;
};

// The row of planet k is k - 1, as in elementRows; orbitalElements reads the two tables side by
// side, so their order must stay the same.
constexpr MeanLongitudeRow meanLongitudes[planetCount] = {
    {178.179078, 415.2057519, 0.0003011, 0, 4.092377098},              // Mercury
    {342.767053, 162.5533664, 0.0003097, 0, 1.602168739},              // Venus
    {293.737334, 53.17137642, 0.0003107, 0, 0.5240710786},             // Mars
    {238.049257, 8.434172183, 0.0003347, -0.00000165, 0.08312942834},  // Jupiter
    {266.564377, 3.398638567, 0.0003245, -0.0000058, 0.03349788428},   // Saturn
    {244.19747, 1.194065406, 0.000316, -0.0000006, 0.01176903132},     // Uranus
    {84.457994, 0.6107942056, 0.0003205, -0.0000006, 0.006020157088},  // Neptune
};

// A polynomial in T, which is counted in centuries of 36525 days; the coefficients carry the unit
// of the result, degrees for the angles and a plain ratio for the eccentricity.
struct Cubic {
    double c0, c1, c2, c3;
    double at(double T) const { return c0 + c1 * T + c2 * T * T + c3 * T * T * T; }
};

// Perihelion, eccentricity, inclination and node as cubics in T; the semi-major axis. One row per
// planet, Mercury to Neptune.
struct ElementRow {
    // This is a longitude in degrees, not an angle from the node: the mean anomaly is the mean
    // longitude less this value, and orbitStep subtracts the node separately.
    Cubic perihelion;
    Cubic eccentricity;
    Cubic inclination;
    Cubic node;
    // Astronomical units, with no change over time here; only the perturbation Δa added in
    // orbitStep moves it.
    double semiMajorAxis;
};

// clang-format off
constexpr ElementRow elementRows[planetCount] = {
    {{75.899697, 1.5554889, 0.0002947, 0}, {0.20561421, 0.00002046, 0.00000003, 0}, {7.002881, 0.0018608, -0.0000183, 0}, {47.145944, 1.1852083, 0.0001739, 0}, 0.3870986},
    {{130.163833, 1.4080361, -0.0009764, 0}, {0.00682069, -0.00004774, 0.000000091, 0}, {3.393631, 0.0010058, -0.000001, 0}, {75.779647, 0.89985, 0.00041, 0}, 0.7233316},
    {{334.218203, 1.8407584, 0.0001299, -0.00000119}, {0.0933129, 0.000092064, 0.000000077, 0}, {1.850333, -0.000675, 0.0000126, 0}, {48.786442, 0.7709917, -0.0000014, -0.00000533}, 1.5236883},
    {{12.720972, 1.6099617, 0.00105627, -0.00000343}, {0.04833475, 0.00016418, -0.0000004676, -0.0000000017}, {1.308736, -0.0056961, 0.0000039, 0}, {99.443414, 1.01053, 0.00035222, -0.00000851}, 5.202561},
    {{91.098214, 1.9584158, 0.00082636, 0.00000461}, {0.05589232, -0.0003455, -0.000000728, 0.00000000074}, {2.492519, -0.0039189, -0.00001549, 0.00000004}, {112.790414, 0.8731951, -0.00015218, -0.00000531}, 9.554747},
    {{171.548692, 1.4844328, 0.0002372, -0.00000061}, {0.0463444, -0.00002658, 0.000000077, 0}, {0.772464, 0.0006253, 0.0000395, 0}, {73.477111, 0.4986678, 0.0013117, 0}, 19.21814},
    {{46.727364, 1.4245744, 0.00039082, -0.000000605}, {0.00899704, 0.00000633, -0.000000002, 0}, {1.779242, -0.0095436, -0.0000091, 0}, {130.681389, 1.098935, 0.00024987, -0.000004718}, 30.10957},
};
// clang-format on

// |L| modulo 360, mirrored for a negative L. Below two turns (every moment of the centuries the
// elements were fitted to) the one subtraction is exact and gives fmod's remainder.
double reduceMeanLongitude(double L) {
    const double size = std::fabs(L);
    const double remainder = size < 720 ? (size < 360 ? size : size - 360) : std::fmod(size, 360.0);
    return L < 0 ? 360 - remainder : remainder;
}

// ---------------------------------------------------------------------------------------------
// Perturbations

// Corrections of one pass; every planet sets only its own.
struct Corrections {
    // Stays in degrees, unlike the other angles of this struct: orbitStep converts it when adding
    // it to the longitude. It is added after Kepler's equation, so it does not change the anomaly.
    double helioLongitude = 0;  // Δl, degrees
    double radius = 0;          // Δr, astronomical units
    // Enters the position only through its difference from meanAnomaly, which is the shift of the
    // perihelion; the part common to both acts through Kepler's equation.
    double meanLongitude = 0;   // ΔL, radians
    // Added to the planet's own mean anomaly before Kepler's equation is solved.
    double meanAnomaly = 0;     // ΔM, radians
    double eccentricity = 0;    // Δe
    double semiMajorAxis = 0;   // Δa, astronomical units
    // Already in radians, because orbitStep adds it directly to the arcsine that gives the
    // latitude.
    double latitude = 0;        // Δβ, radians
};

// Mean anomalies of one pass: entry 0 the Earth's (the Sun's), entries 1..7 the planets'.
using MeanAnomalies = std::array<double, planetCount + 1>;
// The series of Mercury, Venus and Mars take the anomalies of the Earth and of planets 1..4.
constexpr int perturbingPlanets = 4;

// Mercury, Venus, Mars: coefficient * cos(m0 M0 + m1 M1 + m2 M2 + m3 M3 + m4 M4 + phase).
struct AnomalyTerm {
    double coefficient;
    int m0, m1, m2, m3, m4;
    double phase;
    constexpr std::array<int, perturbingPlanets + 1> multipliers() const { return {m0, m1, m2, m3, m4}; }
};

// The turns of the anomalies M0..M4 of a pass and their multiples, as far as a planet takes them
// (Mars's own mean-longitude term goes to the eighth of M3).
constexpr int highestAnomalyMultiple = 8;
using AnomalyMultiples = std::array<int, perturbingPlanets + 1>;
using AnomalyTurns = std::array<TurnPowers<highestAnomalyMultiple>, perturbingPlanets + 1>;

// The turns of the anomalies M0..M4 themselves.
using AnomalyBase = std::array<Turn, perturbingPlanets + 1>;

AnomalyTurns anomalyTurns(const AnomalyBase& base, const AnomalyMultiples& highest) {
    // Each built where it stays.
    const auto powers = [&](int j) { return TurnPowers<highestAnomalyMultiple>(base[j], highest[j]); };
    static_assert(perturbingPlanets == 4);
    return {powers(0), powers(1), powers(2), powers(3), powers(4)};
}

// A series with the turns of its phases worked out once, and each term's two anomalies (a term
// takes two at most) by their index and multiple; a term of one anomaly takes the zero multiple
// of M0 for its second.
template <std::size_t N>
struct PhasedSeries {
    struct Term {
        double coefficient;
        Turn phase;
        int first, firstMultiple, second, secondMultiple;
    };
    std::array<Term, N> terms;
    explicit PhasedSeries(const AnomalyTerm (&series)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            Term& term = terms[i];
            term = {series[i].coefficient, Turn::of(series[i].phase), 0, 0, 0, 0};
            const std::array<int, perturbingPlanets + 1> multipliers = series[i].multipliers();
            bool firstTaken = false;
            for (int j = 0; j <= perturbingPlanets; ++j) {
                if (multipliers[j] == 0) continue;
                if (firstTaken) {
                    term.second = j;
                    term.secondMultiple = multipliers[j];
                } else {
                    term.first = j;
                    term.firstMultiple = multipliers[j];
                    firstTaken = true;
                }
            }
        }
    }
};

template <std::size_t N>
double anomalySeries(const PhasedSeries<N>& series, const AnomalyTurns& M) {
    double sum = 0;
    for (const auto& term : series.terms) {
        const Turn argument = term.phase * M[term.first][term.firstMultiple] *
                              M[term.second][term.secondMultiple];
        sum += term.coefficient * argument.c;
    }
    return sum;
}

// Whether no term of a series takes more than two anomalies.
constexpr bool atMostTwoAnomalies(std::span<const AnomalyTerm> series) {
    for (const AnomalyTerm& term : series)
        if (std::ranges::count_if(term.multipliers(), [](int m) { return m != 0; }) > 2) return false;
    return true;
}

// The highest multiple of each anomaly in a set of series.
constexpr AnomalyMultiples highestAnomalyMultiples(
    std::initializer_list<std::span<const AnomalyTerm>> seriesSet) {
    AnomalyMultiples highest{};
    for (std::span<const AnomalyTerm> series : seriesSet)
        for (const AnomalyTerm& term : series)
            for (int j = 0; j <= perturbingPlanets; ++j)
                highest[j] = std::max(highest[j], std::abs(term.multipliers()[j]));
    return highest;
}

// Mercury Δl (degrees) and Δr.
constexpr AnomalyTerm mercuryLongitude[] = {
    {0.00204, 0, -2, 5, 0, 0, 0.21328},
    {0.00103, 0, -1, 2, 0, 0, -2.8046},
    {0.00091, 0, -1, 0, 0, 2, -0.64582},
    {0.00078, 0, -3, 5, 0, 0, 0.17692},
};
// Astronomical units, added to the radius after the ellipse has been evaluated.
constexpr AnomalyTerm mercuryRadius[] = {
    {0.000007525, 0, -1, 0, 0, 2, 0.925251},
    {0.000006802, 0, -3, 5, 0, 0, -4.53642},
    {0.000005457, 0, -2, 2, 0, 0, -1.24246},
    {0.000003569, 0, -1, 5, 0, 0, -1.35699},
};

// Venus Δl (degrees) and Δr.
constexpr AnomalyTerm venusLongitude[] = {
    {0.00313, 2, 0, -2, 0, 0, -2.587},
    {0.00198, 3, 0, -3, 0, 0, 0.044768},
    {0.00136, 1, 0, -1, 0, 0, -2.0788},
    {0.00096, 3, 0, -2, 0, 0, -2.3721},
    {0.00082, 0, 0, -1, 0, 1, -3.6318},
};
constexpr AnomalyTerm venusRadius[] = {
    {0.000022501, 2, 0, -2, 0, 0, -1.01592},
    {0.000019045, 3, 0, -3, 0, 0, 1.61577},
    {0.000006887, 0, 0, -1, 0, 1, -2.06106},
    {0.000005172, 1, 0, -1, 0, 0, -0.508065},
    {0.00000362, 5, 0, -4, 0, 0, -1.81877},
    {0.000003283, 4, 0, -4, 0, 0, 1.10851},
    {0.000003074, 0, 0, -2, 0, 2, -0.962846},
};

// Mars Δl (degrees) and Δr.
constexpr AnomalyTerm marsLongitude[] = {
    {0.00705, 0, 0, 0, -1, 1, -0.85448},
    {0.00607, 0, 0, 0, -1, 2, -3.2873},
    {0.00445, 0, 0, 0, -2, 2, -3.3492},
    {0.00388, 1, 0, 0, -2, 0, 0.35771},
    {0.00238, 1, 0, 0, -1, 0, 0.61256},
    {0.00204, 2, 0, 0, -3, 0, 2.7688},
    {0.00177, 0, 0, -1, 3, 0, -1.0053},
    {0.00136, 2, 0, 0, -4, 0, 2.6894},
    {0.00104, 0, 0, 0, 0, 1, 0.30749},
};
constexpr AnomalyTerm marsRadius[] = {
    {0.000053227, 0, 0, 0, -1, 1, 0.717864},
    {0.000050989, 0, 0, 0, -2, 2, -1.77997},
    {0.000038278, 0, 0, 0, -1, 2, -1.71617},
    {0.000015996, 1, 0, 0, -1, 0, -0.969618},
    {0.000014764, 2, 0, 0, -3, 0, 1.19768},
    {0.000008966, 0, 0, 0, -2, 1, 0.761225},
    {0.000007914, 0, 0, 0, -2, 3, -2.43887},
    {0.000007004, 0, 0, 0, -3, 2, -1.79573},
    {0.00000662, 1, 0, 0, -2, 0, 1.97575},
    {0.00000493, 0, 0, 0, -3, 3, -1.33069},
    {0.000004693, 3, 0, 0, -5, 0, 3.32665},
    {0.000004571, 2, 0, 0, -4, 0, 4.27086},
    {0.000004409, 0, 0, 0, -1, 3, -2.02158},
};

constexpr AnomalyMultiples mercuryMultiples = highestAnomalyMultiples({mercuryLongitude, mercuryRadius});
constexpr AnomalyMultiples venusMultiples = highestAnomalyMultiples({venusLongitude, venusRadius});
// Mars's mean-longitude term X = 3 M4 - 8 M3 + 4 M0 goes beyond its series.
constexpr AnomalyMultiples marsMultiples = [] {
    AnomalyMultiples highest = highestAnomalyMultiples({marsLongitude, marsRadius});
    const AnomalyMultiples X = {4, 0, 0, 8, 3};
    for (int j = 0; j <= perturbingPlanets; ++j) highest[j] = std::max(highest[j], X[j]);
    return highest;
}();
static_assert(atMostTwoAnomalies(mercuryLongitude) && atMostTwoAnomalies(mercuryRadius) &&
              atMostTwoAnomalies(venusLongitude) && atMostTwoAnomalies(venusRadius) &&
              atMostTwoAnomalies(marsLongitude) && atMostTwoAnomalies(marsRadius));

// Which anomalies the series of planet k = 1..3 take, by their highest multiples.
constexpr AnomalyMultiples innerMultiples[] = {mercuryMultiples, venusMultiples, marsMultiples};
static_assert(std::ranges::max(mercuryMultiples) <= highestAnomalyMultiple &&
              std::ranges::max(venusMultiples) <= highestAnomalyMultiple &&
              std::ranges::max(marsMultiples) <= highestAnomalyMultiple);

Corrections mercuryPerturbations(const AnomalyBase& M) {
    static const PhasedSeries longitude(mercuryLongitude);
    static const PhasedSeries radius(mercuryRadius);
    const AnomalyTurns turns = anomalyTurns(M, mercuryMultiples);
    Corrections c;
    c.helioLongitude = anomalySeries(longitude, turns);
    c.radius = anomalySeries(radius, turns);
    return c;
}

Corrections venusPerturbations(const AnomalyBase& M, double T) {
    static const PhasedSeries longitude(venusLongitude);
    static const PhasedSeries radius(venusRadius);
    const AnomalyTurns turns = anomalyTurns(M, venusMultiples);
    Corrections c;
    c.meanLongitude = c.meanAnomaly = degToRad(0.00077 * std::sin(4.1406 + 2.6227 * T));
    c.helioLongitude = anomalySeries(longitude, turns);
    c.radius = anomalySeries(radius, turns);
    return c;
}

Corrections marsPerturbations(const AnomalyBase& M) {
    static const PhasedSeries longitude(marsLongitude);
    static const PhasedSeries radius(marsRadius);
    const AnomalyTurns turns = anomalyTurns(M, marsMultiples);
    const Turn X = turns[4][3] * turns[3][-8] * turns[0][4];
    Corrections c;
    c.meanLongitude = c.meanAnomaly = degToRad(-(0.01133 * X.s + 0.00933 * X.c));
    c.helioLongitude = anomalySeries(longitude, turns);
    c.radius = anomalySeries(radius, turns);
    return c;
}

// Jupiter and Saturn: long series of products of sines and cosines of multiples of a few slowly
// moving arguments, each term with a coefficient quadratic in υ.
enum Argument { V, W, zeta, Q, psi, argumentCount };
// Sizes the table in ArgumentTrig and must be at least the largest multiple used in any series,
// now the 5 of zeta in both eccentricity tables. The lookup checks no bounds, so raise this before
// adding a term with a higher multiple.
constexpr int maxMultiple = 5;

// Names one sine or cosine by its place in ArgumentTrig instead of holding its value, which lets
// the tables be constants and lets highestMultiples scan them. The flag serves directly as an
// array index: false for sines, true for cosines.
struct Factor {
    bool cosine;
    Argument argument;
    int multiple;
};
constexpr Factor sinOf(Argument a, int m = 1) { return {false, a, m}; }
constexpr Factor cosOf(Argument a, int m = 1) { return {true, a, m}; }
constexpr Factor one = cosOf(V, 0);  // cos 0

// (c0 + c1 υ + c2 υ²) · first · second
struct ProductTerm {
    // υ grows by only 0.2 per century, so c1 and c2 let the amplitude drift slowly with the date.
    // Rows with both at 0 have a fixed amplitude.
    double c0, c1, c2;
    Factor first, second;
};

// Sines and cosines of every multiple of the arguments that the series use, each computed once:
// the first multiple from the argument's turn, the others by turning it on by the argument again.
class ArgumentTrig {
  public:
    ArgumentTrig(const std::array<Turn, argumentCount>& arguments,
                 const std::array<int, argumentCount>& highest) {
        for (int a = 0; a < argumentCount; ++a) {
            const TurnPowers<maxMultiple> multiples(arguments[a], highest[a]);
            for (int m = 0; m <= maxMultiple; ++m) {
                values_[a][m][false] = multiples[m].s;
                values_[a][m][true] = multiples[m].c;
            }
        }
    }
    double operator()(Factor f) const { return values_[f.argument][f.multiple][f.cosine]; }

  private:
    double values_[argumentCount][maxMultiple + 1][2];
};

// An empty series gives 0, which is how Jupiter gets no latitude correction. At T = 0, υ is 0.1,
// and the first row of jupiterMeanLongitude then has the coefficient 0.331364 - 0.0010281 -
// 0.00004692, about 0.330289, times sin V.
double productSeries(std::span<const ProductTerm> series, const ArgumentTrig& trig, double upsilon) {
    double sum = 0;
    for (const ProductTerm& term : series)
        sum += (term.c0 + term.c1 * upsilon + term.c2 * upsilon * upsilon) * trig(term.first) *
               trig(term.second);
    return sum;
}

// The highest multiple of each argument in a set of series, so that no unused sine is computed.
constexpr std::array<int, argumentCount> highestMultiples(
    std::initializer_list<std::span<const ProductTerm>> seriesSet) {
    // Starts from 0 for each argument, and the factor `one` has multiple 0, so it raises nothing.
    // Jupiter's four tables give 2 for V, 1 for W, 5 for zeta, 2 for Q and 0 for psi.
    std::array<int, argumentCount> highest{};
    for (std::span<const ProductTerm> series : seriesSet)
        for (const ProductTerm& term : series)
            for (Factor f : {term.first, term.second})
                if (f.multiple > highest[f.argument]) highest[f.argument] = f.multiple;
    return highest;
}

// Jupiter ΔL (degrees).
constexpr ProductTerm jupiterMeanLongitude[] = {
    {0.331364, -0.010281, -0.004692, sinOf(V), one},
    {0.003228, -0.064436, 0.002075, cosOf(V), one},
    {-0.003083, -0.000275, 0.000489, sinOf(V, 2), one},
    {0.002472, 0, 0, sinOf(W), one},
    {0.013619, 0, 0, sinOf(zeta), one},
    {0.018472, 0, 0, sinOf(zeta, 2), one},
    {0.006717, 0, 0, sinOf(zeta, 3), one},
    {0.002775, 0, 0, sinOf(zeta, 4), one},
    {0.006417, 0, 0, sinOf(zeta, 2), sinOf(Q)},
    {0.007275, -0.001253, 0, sinOf(Q), sinOf(zeta)},
    {0.002439, 0, 0, sinOf(zeta, 3), sinOf(Q)},
    {-0.035681, -0.001208, 0, cosOf(Q), sinOf(zeta)},
    {-0.003767, 0, 0, cosOf(zeta, 2), sinOf(Q)},
    {-0.033839, -0.001125, 0, cosOf(zeta), sinOf(Q)},
    {-0.004261, 0, 0, cosOf(Q), sinOf(zeta, 2)},
    {-0.006333, 0.001161, 0, cosOf(Q), cosOf(zeta)},
    {0.002178, 0, 0, cosOf(Q), one},
    {-0.006675, 0, 0, cosOf(zeta, 2), cosOf(Q)},
    {-0.002664, 0, 0, cosOf(zeta, 3), cosOf(Q)},
    {-0.002572, 0, 0, sinOf(Q, 2), sinOf(zeta)},
    {-0.003567, 0, 0, sinOf(Q, 2), sinOf(zeta, 2)},
    {0.002094, 0, 0, cosOf(Q, 2), cosOf(zeta)},
    {0.003342, 0, 0, cosOf(Q, 2), cosOf(zeta, 2)},
};

// Jupiter Δϖ (degrees).
constexpr ProductTerm jupiterPerihelion[] = {
    {0.007192, -0.003147, 0, sinOf(V), one},
    {-0.004344, 0, 0, sinOf(Q), one},
    {-0.020428, -0.000675, 0.000197, cosOf(V), one},
    {0.034036, 0, 0, cosOf(zeta), sinOf(Q)},
    {0.007269, 0.000672, 0, sinOf(Q), sinOf(zeta)},
    {0.005614, 0, 0, cosOf(zeta, 2), sinOf(Q)},
    {0.002964, 0, 0, cosOf(zeta, 3), sinOf(Q)},
    {0.037761, 0, 0, cosOf(Q), sinOf(zeta)},
    {0.006158, 0, 0, cosOf(Q), sinOf(zeta, 2)},
    {-0.006603, 0, 0, cosOf(Q), cosOf(zeta)},
    {-0.005356, 0, 0, sinOf(Q, 2), sinOf(zeta)},
    {0.002722, 0, 0, sinOf(Q, 2), sinOf(zeta, 2)},
    {0.004483, 0, 0, cosOf(zeta), sinOf(Q, 2)},
    {-0.002642, 0, 0, cosOf(zeta, 2), sinOf(Q, 2)},
    {0.004403, 0, 0, cosOf(Q, 2), sinOf(zeta)},
    {-0.002536, 0, 0, cosOf(Q, 2), sinOf(zeta, 2)},
    {0.005547, 0, 0, cosOf(Q, 2), cosOf(zeta)},
    {-0.002689, 0, 0, cosOf(Q, 2), cosOf(zeta, 2)},
};

// Jupiter Δe, units of 10^-7.
constexpr ProductTerm jupiterEccentricity[] = {
    {3606, 130, -43, sinOf(V), one},
    {1289, -580, 0, cosOf(V), one},
    {-6764, 0, 0, sinOf(Q), sinOf(zeta)},
    {-1110, 0, 0, sinOf(zeta, 2), sinOf(Q)},
    {-224, 0, 0, sinOf(zeta, 3), sinOf(Q)},
    {-204, 0, 0, sinOf(Q), one},
    {1284, 116, 0, cosOf(zeta), sinOf(Q)},
    {188, 0, 0, cosOf(zeta, 2), sinOf(Q)},
    {1460, 130, 0, cosOf(Q), sinOf(zeta)},
    {224, 0, 0, cosOf(Q), sinOf(zeta, 2)},
    {-817, 0, 0, cosOf(Q), one},
    {6074, 0, 0, cosOf(Q), cosOf(zeta)},
    {992, 0, 0, cosOf(zeta, 2), cosOf(Q)},
    {508, 0, 0, cosOf(zeta, 3), cosOf(Q)},
    {230, 0, 0, cosOf(zeta, 4), cosOf(Q)},
    {108, 0, 0, cosOf(zeta, 5), cosOf(Q)},
    {-956, -73, 0, sinOf(Q, 2), sinOf(zeta)},
    {448, 0, 0, sinOf(Q, 2), sinOf(zeta, 2)},
    {137, 0, 0, sinOf(Q, 2), sinOf(zeta, 3)},
    {-997, 108, 0, cosOf(zeta), sinOf(Q, 2)},
    {480, 0, 0, cosOf(zeta, 2), sinOf(Q, 2)},
    {148, 0, 0, cosOf(zeta, 3), sinOf(Q, 2)},
    {-956, 99, 0, cosOf(Q, 2), sinOf(zeta)},
    {490, 0, 0, cosOf(Q, 2), sinOf(zeta, 2)},
    {158, 0, 0, cosOf(Q, 2), sinOf(zeta, 3)},
    {179, 0, 0, cosOf(Q, 2), one},
    {1024, 75, 0, cosOf(Q, 2), cosOf(zeta)},
    {-437, 0, 0, cosOf(Q, 2), cosOf(zeta, 2)},
    {-132, 0, 0, cosOf(Q, 2), cosOf(zeta, 3)},
};

// Jupiter Δa, units of 10^-6 astronomical units.
constexpr ProductTerm jupiterSemiMajorAxis[] = {
    {205, 0, 0, cosOf(zeta), one},
    {-263, 0, 0, cosOf(V), one},
    {693, 0, 0, cosOf(zeta, 2), one},
    {312, 0, 0, cosOf(zeta, 3), one},
    {147, 0, 0, cosOf(zeta, 4), one},
    {299, 0, 0, sinOf(Q), sinOf(zeta)},
    {181, 0, 0, cosOf(zeta, 2), sinOf(Q)},
    {204, 0, 0, cosOf(Q), sinOf(zeta, 2)},
    {111, 0, 0, cosOf(Q), sinOf(zeta, 3)},
    {-337, 0, 0, cosOf(Q), cosOf(zeta)},
    {-111, 0, 0, cosOf(zeta, 2), cosOf(Q)},
};

// Saturn ΔL (degrees).
constexpr ProductTerm saturnMeanLongitude[] = {
    {0.007581, 0, 0, sinOf(V, 2), one},
    {-0.007986, 0, 0, sinOf(W), one},
    {-0.148811, 0, 0, sinOf(zeta), one},
    {-0.040786, 0, 0, sinOf(zeta, 2), one},
    {-0.814181, 0.01815, -0.016714, sinOf(V), one},
    {-0.010497, 0.160906, -0.0041, cosOf(V), one},
    {-0.015208, 0, 0, sinOf(zeta, 3), one},
    {-0.006339, 0, 0, sinOf(zeta, 4), one},
    {-0.006244, 0, 0, sinOf(Q), one},
    {-0.0165, 0, 0, sinOf(zeta, 2), sinOf(Q)},
    {0.008931, 0.002728, 0, sinOf(Q), sinOf(zeta)},
    {-0.005775, 0, 0, sinOf(zeta, 3), sinOf(Q)},
    {0.081344, 0.003206, 0, cosOf(zeta), sinOf(Q)},
    {0.015019, 0, 0, cosOf(zeta, 2), sinOf(Q)},
    {0.085581, 0.002494, 0, cosOf(Q), sinOf(zeta)},
    {0.014394, 0, 0, cosOf(zeta, 2), cosOf(Q)},
    {0.025328, -0.003117, 0, cosOf(Q), cosOf(zeta)},
    {0.006319, 0, 0, cosOf(zeta, 3), cosOf(Q)},
    {0.006369, 0, 0, sinOf(Q, 2), sinOf(zeta)},
    {0.009156, 0, 0, sinOf(Q, 2), sinOf(zeta, 2)},
    {0.007525, 0, 0, sinOf(Q, 2), sinOf(psi, 3)},
    {-0.005236, 0, 0, cosOf(Q, 2), cosOf(zeta)},
    {-0.007736, 0, 0, cosOf(Q, 2), cosOf(zeta, 2)},
    {-0.007528, 0, 0, cosOf(Q, 2), cosOf(psi, 3)},
};

// Saturn Δϖ (degrees). The two terms in cos 2ζ·sin 2Q and cos 2Q·cos 2ζ are distinct; summed into
// one they put Saturn a twentieth of a degree off.
constexpr ProductTerm saturnPerihelion[] = {
    {0.077108, 0.007186, -0.001533, sinOf(V), one},
    {-0.007075, 0, 0, sinOf(zeta), one},
    {0.045803, -0.014766, -0.000536, cosOf(V), one},
    {-0.072586, 0, 0, cosOf(Q), one},
    {-0.075825, 0, 0, sinOf(Q), sinOf(zeta)},
    {-0.024839, 0, 0, sinOf(zeta, 2), sinOf(Q)},
    {-0.008631, 0, 0, sinOf(zeta, 3), sinOf(Q)},
    {-0.150383, 0, 0, cosOf(Q), cosOf(zeta)},
    {0.026897, 0, 0, cosOf(zeta, 2), cosOf(Q)},
    {0.010053, 0, 0, cosOf(zeta, 3), cosOf(Q)},
    {-0.013597, -0.001719, 0, sinOf(Q, 2), sinOf(zeta)},
    {0.011981, 0, 0, cosOf(Q, 2), sinOf(zeta, 2)},
    {-0.007742, 0.001517, 0, cosOf(zeta), sinOf(Q, 2)},
    {0.013586, -0.001375, 0, cosOf(zeta, 2), sinOf(Q, 2)},
    {-0.013064, -0.001628, 0, cosOf(Q, 2), cosOf(zeta, 2)},
    {-0.013667, 0.001239, 0, cosOf(Q, 2), sinOf(zeta)},
    {0.014861, 0.001136, 0, cosOf(Q, 2), cosOf(zeta)},
};

// Saturn Δe, units of 10^-7.
constexpr ProductTerm saturnEccentricity[] = {
    {-7927, 2548, 91, sinOf(V), one},
    {13381, 1226, -253, cosOf(V), one},
    {248, -121, 0, sinOf(V, 2), one},
    {-305, -91, 0, cosOf(V, 2), one},
    {412, 0, 0, sinOf(zeta, 2), one},
    {12415, 0, 0, sinOf(Q), one},
    {390, -617, 0, sinOf(Q), sinOf(zeta)},
    {165, -204, 0, sinOf(zeta, 2), sinOf(Q)},
    {26599, 0, 0, cosOf(zeta), sinOf(Q)},
    {-4687, 0, 0, cosOf(zeta, 2), sinOf(Q)},
    {-1870, 0, 0, cosOf(zeta, 3), sinOf(Q)},
    {-821, 0, 0, cosOf(zeta, 4), sinOf(Q)},
    {-377, 0, 0, cosOf(zeta, 5), sinOf(Q)},
    {497, 0, 0, cosOf(psi, 2), sinOf(Q)},
    {163, -611, 0, cosOf(Q), one},
    {-12696, 0, 0, cosOf(Q), sinOf(zeta)},
    {-4200, 0, 0, cosOf(Q), sinOf(zeta, 2)},
    {-1503, 0, 0, cosOf(Q), sinOf(zeta, 3)},
    {-619, 0, 0, cosOf(Q), sinOf(zeta, 4)},
    {-268, 0, 0, cosOf(Q), sinOf(zeta, 5)},
    {-282, -1306, 0, cosOf(Q), cosOf(zeta)},
    {-86, 230, 0, cosOf(zeta, 2), cosOf(Q)},
    {461, 0, 0, cosOf(Q), sinOf(psi, 2)},
    {-350, 0, 0, sinOf(Q, 2), one},
    {2211, -286, 0, sinOf(Q, 2), sinOf(zeta)},
    {-2208, 0, 0, sinOf(Q, 2), sinOf(zeta, 2)},
    {-568, 0, 0, sinOf(Q, 2), sinOf(zeta, 3)},
    {-346, 0, 0, sinOf(Q, 2), sinOf(zeta, 4)},
    {-2780, -222, 0, cosOf(zeta), sinOf(Q, 2)},
    {2022, 263, 0, cosOf(zeta, 2), sinOf(Q, 2)},
    {248, 0, 0, cosOf(zeta, 3), sinOf(Q, 2)},
    {242, 0, 0, sinOf(Q, 2), sinOf(psi, 3)},
    {467, 0, 0, cosOf(psi, 3), sinOf(Q, 2)},
    {-490, 0, 0, cosOf(Q, 2), one},
    {-2842, -279, 0, cosOf(Q, 2), sinOf(zeta)},
    {128, 226, 0, cosOf(Q, 2), sinOf(zeta, 2)},
    {224, 0, 0, cosOf(Q, 2), sinOf(zeta, 3)},
    {-1594, 282, 0, cosOf(Q, 2), cosOf(zeta)},
    {2162, -207, 0, cosOf(Q, 2), cosOf(zeta, 2)},
    {561, 0, 0, cosOf(Q, 2), cosOf(zeta, 3)},
    {343, 0, 0, cosOf(Q, 2), cosOf(zeta, 4)},
    {469, 0, 0, cosOf(Q, 2), sinOf(psi, 3)},
    {-242, 0, 0, cosOf(Q, 2), cosOf(psi, 3)},
    {-205, 0, 0, sinOf(Q, 3), sinOf(zeta)},
    {262, 0, 0, sinOf(Q, 3), sinOf(zeta, 3)},
    {208, 0, 0, cosOf(Q, 3), cosOf(zeta)},
    {-271, 0, 0, cosOf(Q, 3), cosOf(zeta, 3)},
    {-382, 0, 0, cosOf(zeta, 3), sinOf(Q, 4)},
    {-376, 0, 0, cosOf(Q, 4), sinOf(zeta, 3)},
};

// Saturn Δa, units of 10^-6 astronomical units.
constexpr ProductTerm saturnSemiMajorAxis[] = {
    {572, 0, 0, sinOf(V), one},
    {-1590, 0, 0, cosOf(Q), sinOf(zeta, 2)},
    {2933, 0, 0, cosOf(V), one},
    {-647, 0, 0, cosOf(Q), sinOf(zeta, 3)},
    {33629, 0, 0, cosOf(zeta), one},
    {-344, 0, 0, cosOf(Q), sinOf(zeta, 4)},
    {-3081, 0, 0, cosOf(zeta, 2), one},
    {2885, 0, 0, cosOf(Q), cosOf(zeta)},
    {-1423, 0, 0, cosOf(zeta, 3), one},
    {2172, 102, 0, cosOf(zeta, 2), cosOf(Q)},
    {-671, 0, 0, cosOf(zeta, 4), one},
    {296, 0, 0, cosOf(zeta, 3), cosOf(Q)},
    {-320, 0, 0, cosOf(zeta, 5), one},
    {-267, 0, 0, sinOf(Q, 2), sinOf(zeta, 2)},
    {1098, 0, 0, sinOf(Q), one},
    {-778, 0, 0, cosOf(zeta), sinOf(Q, 2)},
    {-2812, 0, 0, sinOf(Q), sinOf(zeta)},
    {495, 0, 0, cosOf(zeta, 2), sinOf(Q, 2)},
    {688, 0, 0, sinOf(zeta, 2), sinOf(Q)},
    {250, 0, 0, cosOf(zeta, 3), sinOf(Q, 2)},
    {-393, 0, 0, sinOf(zeta, 3), sinOf(Q)},
    {-856, 0, 0, cosOf(Q, 2), sinOf(zeta)},
    {-228, 0, 0, sinOf(zeta, 4), sinOf(Q)},
    {441, 0, 0, cosOf(Q, 2), sinOf(zeta, 2)},
    {2138, 0, 0, cosOf(zeta), sinOf(Q)},
    {296, 0, 0, cosOf(Q, 2), cosOf(zeta, 2)},
    {-999, 0, 0, cosOf(zeta, 2), sinOf(Q)},
    {211, 0, 0, cosOf(Q, 2), cosOf(zeta, 3)},
    {-642, 0, 0, cosOf(zeta, 3), sinOf(Q)},
    {-427, 0, 0, sinOf(Q, 3), sinOf(zeta)},
    {-325, 0, 0, cosOf(zeta, 4), sinOf(Q)},
    {398, 0, 0, sinOf(Q, 3), sinOf(zeta, 3)},
    {-890, 0, 0, cosOf(Q), one},
    {344, 0, 0, cosOf(Q, 3), cosOf(zeta)},
    {2206, 0, 0, cosOf(Q), sinOf(zeta)},
    {-427, 0, 0, cosOf(Q, 3), cosOf(zeta, 3)},
};

// Saturn Δβ (degrees).
constexpr ProductTerm saturnLatitude[] = {
    {0.000747, 0, 0, cosOf(zeta), sinOf(Q)},
    {0.001069, 0, 0, cosOf(Q), cosOf(zeta)},
    {0.002108, 0, 0, sinOf(Q, 2), sinOf(zeta, 2)},
    {0.001261, 0, 0, cosOf(zeta, 2), sinOf(Q, 2)},
    {0.001236, 0, 0, cosOf(Q, 2), sinOf(zeta, 2)},
    {-0.002075, 0, 0, cosOf(Q, 2), cosOf(zeta, 2)},
};

using Multiples = std::array<int, argumentCount>;

// The highest multiples that the outer planets 4..7 take of each argument: Jupiter and Saturn in
// their series, Uranus sin W alone, Neptune none.
constexpr Multiples jupiterMultiples = highestMultiples(
    {jupiterMeanLongitude, jupiterPerihelion, jupiterEccentricity, jupiterSemiMajorAxis});
// Comes to 2, 1, 5, 4 and 3 in the order of Argument. Every table in saturnSeries has to be listed
// here, since a multiple left out would read as 0.
constexpr Multiples saturnMultiples = highestMultiples(
    {saturnMeanLongitude, saturnPerihelion, saturnEccentricity, saturnSemiMajorAxis, saturnLatitude});
// Written by hand, because Uranus has no term table to scan. The 1 stands in the place of W and
// serves the single lookup in uranusPerturbations; a further lookup there needs its multiple
// raised here too.
constexpr Multiples uranusMultiples = {0, 1, 0, 0, 0};
constexpr Multiples neptuneMultiples = {};
// Indexed by k - 4 in planetPrecise, so the order is that of the planet numbers.
constexpr Multiples outerMultiples[] = {jupiterMultiples, saturnMultiples, uranusMultiples,
                                        neptuneMultiples};

// What all four outer planets take.
constexpr Multiples allOuterMultiples = [] {
    // Takes the larger value argument by argument, so one ArgumentTrig serves all four planets.
    // Extra multiples cost time but change no result, as each planet reads only its own.
    Multiples highest{};
    for (const Multiples& planet : outerMultiples)
        for (int a = 0; a < argumentCount; ++a) highest[a] = std::max(highest[a], planet[a]);
    return highest;
}();

// An angle less its whole turns, keeping its sign.
double wholeTurnsOff(double x) { return x - intPart(x / (2 * pi)) * (2 * pi); }

// The slowly moving arguments P, Q, S and G of the outer planets as turns, with the multiples
// their series take (every argument of the series is a sum of multiples of these four), and the
// sines and cosines of the multiples of V = 5Q - 2P, W = 2P - 6Q + 3S, ζ = Q - P, Q and ψ = S - Q
// that the series of Jupiter and Saturn take, up to the given multiples: the planets of one moment
// share them.
struct OuterPlanetTrig {
    double upsilon;
    TurnPowers<6> P, Q, S, G;
    ArgumentTrig product;
    Turn H, H2;  // H = 2G - S and its double
    OuterPlanetTrig(double T, const Multiples& multiples)
        : OuterPlanetTrig(T, multiples, slowTurns(T)) {}

  private:
    // The turns of P, Q, S and G, side by side.
    static std::array<Turn, 4> slowTurns(double T) {
        const std::array<double, 4> angle = {
            wholeTurnsOff(4.14473 + 52.9691 * T), wholeTurnsOff(4.641118 + 21.32991 * T),
            wholeTurnsOff(4.250177 + 7.478172 * T), wholeTurnsOff(1.46205 + 3.81337 * T)};
        std::array<double, 4> sine{}, cosine{};
        sinCosLanes(angle, sine, cosine);
        return {Turn{cosine[0], sine[0]}, Turn{cosine[1], sine[1]}, Turn{cosine[2], sine[2]},
                Turn{cosine[3], sine[3]}};
    }
    OuterPlanetTrig(double T, const Multiples& multiples, const std::array<Turn, 4>& slow)
        : upsilon(T / 5 + 0.1),
          P(slow[0], 2),
          Q(slow[1], 6),
          S(slow[2], 3),
          G(slow[3], 2),
          product({Q[5] * P[-2], P[2] * Q[-6] * S[3], Q[1] * P[-1], Q[1], S[1] * Q[-1]}, multiples),
          H(G[2] * S[-1]),
          H2(H * H) {}
};

// Jupiter and Saturn share their form: ΔL in degrees, Δϖ through the mean anomaly, Δe and Δa.
struct ProductSeriesSet {
    // Views of the constant tables, which last for the whole program, so copying a set copies no
    // terms. An empty view stands for no correction.
    std::span<const ProductTerm> meanLongitude, perihelion, eccentricity, semiMajorAxis, latitude;
};

Corrections productPerturbations(const ProductSeriesSet& set, const OuterPlanetTrig& outer,
                                 double eccentricity) {
    const ArgumentTrig& trig = outer.product;
    const double u = outer.upsilon;
    Corrections c;
    c.meanLongitude = degToRad(productSeries(set.meanLongitude, trig, u));
    const double perihelion = productSeries(set.perihelion, trig, u);
    c.meanAnomaly = c.meanLongitude - degToRad(perihelion) / eccentricity;
    c.eccentricity = productSeries(set.eccentricity, trig, u) * 1e-7;
    c.semiMajorAxis = productSeries(set.semiMajorAxis, trig, u) * 1e-6;
    c.latitude = degToRad(productSeries(set.latitude, trig, u));
    return c;
}

// The fields are matched by position and share one type, so two tables swapped here would still
// compile. The last, empty one is the latitude.
constexpr ProductSeriesSet jupiterSeries = {
    jupiterMeanLongitude, jupiterPerihelion, jupiterEccentricity, jupiterSemiMajorAxis, {}};
constexpr ProductSeriesSet saturnSeries = {
    saturnMeanLongitude, saturnPerihelion, saturnEccentricity, saturnSemiMajorAxis, saturnLatitude};

Corrections uranusPerturbations(const OuterPlanetTrig& outer, double eccentricity) {
    const double u = outer.upsilon;
    const Turn S = outer.S[1], S2 = outer.S[2];
    const Turn zetaU = S * outer.P[-1];
    const TurnPowers<4> eta(S * outer.Q[-1], 4);
    const TurnPowers<4> theta(outer.G[1] * outer.S[-1], 4);
    const double sinH = outer.H.s, cosH = outer.H.c, sin2H = outer.H2.s, cos2H = outer.H2.c;
    const double sinS = S.s, cosS = S.c, sin2S = S2.s, cos2S = S2.c;
    const double sinEta = eta[1].s, cosEta = eta[1].c;
    const double sinTheta = theta[1].s, cosTheta = theta[1].c;
    const double sin2Theta = theta[2].s, cos2Theta = theta[2].c;
    const double sin3Theta = theta[3].s, cos3Theta = theta[3].c;
    const Turn SPlusEta = S * eta[1];

    Corrections c;
    c.meanLongitude = degToRad((0.864319 - 0.001583 * u) * sinH + (0.082222 - 0.006833 * u) * cosH +
                               0.036017 * sin2H - 0.003019 * cos2H + 0.008122 * outer.product(sinOf(W)));
    const double perihelion = 0.120303 * sinH + 0.006197 * sin2H + (0.019472 - 0.000947 * u) * cosH;
    c.meanAnomaly = c.meanLongitude - degToRad(perihelion) / eccentricity;
    c.eccentricity = 1e-7 * ((163 * u - 3349) * sinH + 20981 * cosH + 1311 * cos2H);
    c.semiMajorAxis = -0.003825 * cosH;
    c.helioLongitude = (0.010122 - 0.000988 * u) * SPlusEta.s +
                       (-0.038581 + 0.002031 * u - 0.00191 * u * u) * SPlusEta.c +
                       (0.034964 - 0.001038 * u + 0.000868 * u * u) * (S2 * eta[1]).c +
                       0.005594 * (S * theta[3]).s - 0.014808 * zetaU.s - 0.005794 * sinEta +
                       0.002347 * cosEta + 0.009872 * sinTheta + 0.008803 * sin2Theta - 0.004308 * sin3Theta;
    c.latitude = degToRad((0.000458 * sinEta - 0.000642 * cosEta - 0.000517 * theta[4].c) * sinS -
                          (0.000347 * sinEta + 0.000853 * cosEta + 0.000517 * eta[4].s) * cosS +
                          0.000403 * (cos2Theta * sin2S + sin2Theta * cos2S));
    c.radius = 1e-6 * (-25948 + 4985 * zetaU.c - 1230 * cosS + 3354 * cosEta + 904 * cos2Theta +
                       894 * (cosTheta - cos3Theta) + (5795 * cosS - 1165 * sinS + 1388 * cos2S) * sinEta +
                       (1351 * cosS + 5702 * sinS + 1388 * sin2S) * cosEta);
    return c;
}

Corrections neptunePerturbations(const OuterPlanetTrig& outer, double eccentricity) {
    const double u = outer.upsilon;
    const Turn G = outer.G[1];
    const Turn zetaN = G * outer.P[-1];
    const Turn etaN = G * outer.Q[-1];
    const Turn thetaN = G * outer.S[-1];
    const Turn twoThetaN = thetaN * thetaN;
    const double sinH = outer.H.s, cosH = outer.H.c, sin2H = outer.H2.s, cos2H = outer.H2.c;
    const double sinG = G.s, cosG = G.c;
    const double sin2Theta = twoThetaN.s, cos2Theta = twoThetaN.c;

    Corrections c;
    c.meanLongitude =
        degToRad((0.001089 * u - 0.589833) * sinH + (0.004658 * u - 0.056094) * cosH - 0.024286 * sin2H);
    const double perihelion = 0.024039 * sinH - 0.025303 * cosH + 0.006206 * sin2H - 0.005992 * cos2H;
    c.meanAnomaly = c.meanLongitude - degToRad(perihelion) / eccentricity;
    c.eccentricity = 1e-7 * (4389 * sinH + 1129 * sin2H + 4262 * cosH + 1089 * cos2H);
    c.semiMajorAxis = 1e-6 * (8189 * cosH - 817 * sinH + 781 * cos2H);
    c.helioLongitude = -0.009556 * zetaN.s - 0.005178 * etaN.s + 0.002572 * sin2Theta -
                       0.002972 * cos2Theta * sinG - 0.002833 * sin2Theta * cosG;
    c.latitude = degToRad(0.000336 * cos2Theta * sinG + 0.000364 * sin2Theta * cosG);
    c.radius = 1e-6 * (-40596 + 4992 * zetaN.c + 2744 * etaN.c + 2044 * thetaN.c + 1051 * cos2Theta);
    return c;
}

// The inner three planets are perturbed through the mean anomalies, which light time shifts; the
// outer four only through slow arguments of T, the same in both passes.
bool perturbedByAnomalies(int k) { return k <= 3; }

// outer is needed for k >= 4 only.
Corrections perturbations(int k, const AnomalyBase& M, double T, double eccentricity,
                          const OuterPlanetTrig* outer) {
    switch (k) {
        case 1: return mercuryPerturbations(M);
        case 2: return venusPerturbations(M, T);
        case 3: return marsPerturbations(M);
        case 4: return productPerturbations(jupiterSeries, *outer, eccentricity);
        case 5: return productPerturbations(saturnSeries, *outer, eccentricity);
        case 6: return uranusPerturbations(*outer, eccentricity);
        case 7: return neptunePerturbations(*outer, eccentricity);
        default: return {};
    }
}

// Light time per astronomical unit of distance, days.
constexpr double lightTimePerUnit = 0.005775518;

// One planet through the two passes: the first finds the heliocentric position and the light
// time, the second the position that light time earlier.
struct PlanetPass {
    int k = 0;
    MeanAnomalies M{};               // the planet's own and those its perturbations take
    Corrections c;
    double tau = 0;                  // light time of the last pass, days
    double e = 0, meanAnomaly = 0;   // of Kepler's equation in this pass
    double halfTangent = 0;          // tan(nu / 2) of its true anomaly nu
    double sinI = 0, cosI = 0;       // of the inclination, the same in both passes
    double fromNode = 0;             // ϖ - Ω + ΔL - ΔM, radians, and its turn
    Turn fromNodeTurn;
    double l = 0, b = 0, r = 0;      // heliocentric longitude and latitude (radians), radius
    double sinB = 0, cosB = 0, sinD = 0, cosD = 0;
    PlanetPosition position{};
};

// The mean anomalies of a pass, light time earlier.
void meanAnomalyStep(PlanetPass& s, double sunMeanAnomaly, const ElementTable& elements) {
    const int k = s.k;
    s.M[0] = sunMeanAnomaly;
    for (int j = 1; j <= planetCount; ++j) {
        if (j != k && !(perturbedByAnomalies(k) && j <= perturbingPlanets)) continue;
        const PlanetElements& q = elements[j - 1];
        s.M[j] = degToRad(q.meanLongitude - q.perihelion - s.tau * q.dailyMotion);
    }
}

// Whether the series of planet k take the anomaly Mj.
bool takesAnomaly(int k, int j) { return perturbedByAnomalies(k) && innerMultiples[k - 1][j] > 0; }

// The turns of the anomalies that the series of the inner planets among the passes take, their
// sines and cosines side by side.
template <std::size_t N>
std::array<AnomalyBase, N> anomalyBases(const std::array<PlanetPass, N>& passes) {
    std::array<double, N*(perturbingPlanets + 1)> angle, sine, cosine;  // the first n taken
    std::size_t n = 0;
    for (const PlanetPass& s : passes)
        for (int j = 0; j <= perturbingPlanets; ++j)
            if (takesAnomaly(s.k, j)) angle[n++] = s.M[j];
    sinCosLanes(std::span(angle).first(n), std::span(sine).first(n), std::span(cosine).first(n));
    std::array<AnomalyBase, N> bases{};
    n = 0;
    for (std::size_t i = 0; i < N; ++i)
        for (int j = 0; j <= perturbingPlanets; ++j)
            if (takesAnomaly(passes[i].k, j)) {
                bases[i][j] = {cosine[n], sine[n]};
                ++n;
            }
    return bases;
}

// The turns of the first pass turned on to the anomalies of the second, which light time has moved
// by a hair; from holds the anomalies they were turned from.
template <std::size_t N>
void turnBasesOn(std::array<AnomalyBase, N>& bases, const std::array<MeanAnomalies, N>& from,
                 const std::array<PlanetPass, N>& passes) {
    for (std::size_t i = 0; i < N; ++i)
        for (int j = 0; j <= perturbingPlanets; ++j)
            if (takesAnomaly(passes[i].k, j))
                bases[i][j] = bases[i][j] * smallTurn(passes[i].M[j] - from[i][j]);
}

// The corrections of a pass and the eccentricity and mean anomaly they give.
void perturbationStep(PlanetPass& s, int pass, double T, const AnomalyBase& M,
                      const ElementTable& elements, const OuterPlanetTrig* outer) {
    const int k = s.k;
    const PlanetElements& p = elements[k - 1];
    if (pass == 1 || perturbedByAnomalies(k)) s.c = perturbations(k, M, T, p.eccentricity, outer);
    s.e = p.eccentricity + s.c.eccentricity;
    s.meanAnomaly = s.M[k] + s.c.meanAnomaly;
}

// The heliocentric positions of a pass from their solutions of Kepler's equation, and the light
// times; the sines, cosines and arc tangents of the planets taken side by side.
template <std::size_t N>
void orbitSteps(std::array<PlanetPass, N>& passes, int pass, double sunDistance,
                double earthLongitude, const ElementTable& elements) {
    const double R = sunDistance;
    std::array<double, N> angle, sine, cosine;
    if (pass == 1) {
        for (std::size_t i = 0; i < N; ++i) angle[i] = degToRad(elements[passes[i].k - 1].inclination);
        sinCosLanes(angle, sine, cosine);
        for (std::size_t i = 0; i < N; ++i) {
            passes[i].sinI = sine[i];
            passes[i].cosI = cosine[i];
        }
    }
    // The argument of latitude w is the true anomaly turned on by the perihelion's distance from
    // the node and the perturbation ΔL - ΔM; the true anomaly's turn comes from its half-angle
    // tangent.
    // The second pass takes it again only where the corrections have moved it.
    bool moved = pass == 1;
    for (std::size_t i = 0; i < N; ++i) {
        const PlanetElements& p = elements[passes[i].k - 1];
        const Corrections& c = passes[i].c;
        angle[i] = degToRad(p.perihelion - p.node) + (c.meanLongitude - c.meanAnomaly);
        moved = moved || angle[i] != passes[i].fromNode;
        passes[i].fromNode = angle[i];
    }
    if (moved) {
        sinCosLanes(angle, sine, cosine);
        for (std::size_t i = 0; i < N; ++i) passes[i].fromNodeTurn = {cosine[i], sine[i]};
    }
    std::array<double, N> latitudeRatio, longitudeRatio, cosW;
    for (std::size_t i = 0; i < N; ++i) {
        PlanetPass& s = passes[i];
        const PlanetElements& p = elements[s.k - 1];
        const Corrections& c = s.c;
        const double e = s.e;
        const double tangentSquared = s.halfTangent * s.halfTangent;
        const double scale = 1 / (1 + tangentSquared);
        const Turn nu{(1 - tangentSquared) * scale, 2 * s.halfTangent * scale};
        s.r = (p.semiMajorAxis + c.semiMajorAxis) * (1 - e * e) / (1 + e * nu.c) + c.radius;
        const Turn w = nu * s.fromNodeTurn;
        latitudeRatio[i] = arcSinSafeRatio(s.sinI * w.s);
        longitudeRatio[i] = s.cosI * w.s / w.c;
        cosW[i] = w.c;
    }
    std::array<double, N> latitude, longitude, d;
    atanLanes(latitudeRatio, latitude);
    atanLanes(longitudeRatio, longitude);
    for (std::size_t i = 0; i < N; ++i) {
        PlanetPass& s = passes[i];
        const Corrections& c = s.c;
        s.b = latitude[i] + c.latitude;
        s.l = longitude[i] + degToRad(elements[s.k - 1].node) + degToRad(c.helioLongitude);
        if (cosW[i] < 0) s.l += pi;
        if (s.l > 2 * pi) s.l -= 2 * pi;
        angle[i] = s.b;
        d[i] = s.l - earthLongitude;
    }
    std::array<double, N> sinD, cosD;
    sinCosLanes(angle, sine, cosine);
    sinCosLanes(d, sinD, cosD);
    for (std::size_t i = 0; i < N; ++i) {
        PlanetPass& s = passes[i];
        s.sinB = sine[i];
        s.cosB = cosine[i];
        s.sinD = sinD[i];
        s.cosD = cosD[i];
        const double distance = std::sqrt(R * R + s.r * s.r - 2 * R * s.r * s.cosB * s.cosD);
        s.tau = lightTimePerUnit * distance;
        if (pass == 1) {
            s.position.helioLongitude = radToDeg(s.l);
            s.position.helioLatitude = radToDeg(s.b);
        }
    }
}

// The geocentric positions from the last pass, their arc tangents side by side.
template <std::size_t N>
void geocentricSteps(std::array<PlanetPass, N>& passes, double sunDistance, double earthLongitude) {
    const double R = sunDistance;
    // The tangent of the angle at the planet (outer planets) or at the Earth (inner).
    std::array<double, N> q, angle;
    for (std::size_t i = 0; i < N; ++i) {
        const PlanetPass& s = passes[i];
        const double projected = s.r * s.cosB;
        q[i] = s.k >= 3 ? R * s.sinD / (projected - R * s.cosD)
                        : -projected * s.sinD / (R - projected * s.cosD);
    }
    atanLanes(q, angle);
    std::array<double, N> latitudeTangent, lambda;
    for (std::size_t i = 0; i < N; ++i) {
        const PlanetPass& s = passes[i];
        const double projected = s.r * s.cosB;
        lambda[i] = normalize2Pi(angle[i] + (s.k >= 3 ? s.l : earthLongitude + pi));
        const double secant = std::sqrt(1 + q[i] * q[i]);
        const double sinLambdaMinusL =
            s.k >= 3 ? q[i] / secant : (s.sinD - s.cosD * q[i]) / secant;
        latitudeTangent[i] = projected * s.sinB * sinLambdaMinusL / (s.cosB * R * s.sinD);
    }
    atanLanes(latitudeTangent, angle);
    for (std::size_t i = 0; i < N; ++i) {
        passes[i].position.latitude = radToDeg(angle[i]);
        passes[i].position.longitude = radToDeg(lambda[i]);
    }
}

// The planets of the passes at T = t / 36525 centuries, each step taken for all of them before
// the next, so that their equations of Kepler are solved side by side; outer from the same T,
// needed when a planet numbered 4 or more is among them.
template <std::size_t N>
void planetsAt(std::array<PlanetPass, N>& passes, double T, double sunMeanAnomaly,
               double sunDistance, double earthLongitude, const ElementTable& elements,
               const OuterPlanetTrig* outer) {
    std::array<AnomalyBase, N> bases;
    std::array<MeanAnomalies, N> firstAnomalies;
    for (int pass = 1; pass <= 2; ++pass) {
        for (PlanetPass& s : passes) meanAnomalyStep(s, sunMeanAnomaly, elements);
        if (pass == 1) {
            bases = anomalyBases(passes);
            for (std::size_t i = 0; i < N; ++i) firstAnomalies[i] = passes[i].M;
        } else {
            turnBasesOn(bases, firstAnomalies, passes);
        }
        std::array<double, N> e, meanAnomaly, E, halfTangent;
        for (std::size_t i = 0; i < N; ++i) {
            perturbationStep(passes[i], pass, T, bases[i], elements, outer);
            e[i] = passes[i].e;
            meanAnomaly[i] = passes[i].meanAnomaly;
        }
        solveEccentricAnomalies(e, meanAnomaly, {}, E, halfTangent);
        for (std::size_t i = 0; i < N; ++i) passes[i].halfTangent = halfTangent[i];
        orbitSteps(passes, pass, sunDistance, earthLongitude, elements);
    }
    geocentricSteps(passes, sunDistance, earthLongitude);
}

}  // namespace

// Evaluates both tables at t, counted in days from the epoch of the elements. The result does not
// depend on the observer or the Sun, so one table can serve several planetPrecise calls for the
// same t.
ElementTable orbitalElements(double t) {
    const double T = t / 36525;
    ElementTable table{};
    for (int j = 0; j < planetCount; ++j) {
        const MeanLongitudeRow& m = meanLongitudes[j];
        const ElementRow& r = elementRows[j];
        // The sum is in degrees and may lie above 360 or below 0, so it is reduced before it is
        // stored.
        const double L = m.L0 + fracPart(m.revolutions * T) * 360 + m.c2 * T * T + m.c3 * T * T * T;
        // The values are matched to the fields by position, and since they are all doubles, a
        // swapped pair would compile unnoticed.
        table[j] = {reduceMeanLongitude(L),
                    m.dailyMotion,
                    r.perihelion.at(T),
                    r.eccentricity.at(T),
                    r.inclination.at(T),
                    r.node.at(T),
                    r.semiMajorAxis};
    }
    return table;
}

// Computes one planet, k from 1 to 7. The element table must belong to the same t, which is not
// checked here. The Sun's anomaly and the Earth's longitude are in radians, while the returned
// longitude and the three output angles are in degrees.
double planetPrecise(int k,
                     double t,
                     double sunMeanAnomaly,
                     double sunDistance,
                     double earthLongitude,
                     const ElementTable& elements,
                     double& beta,
                     double& helioLongitude,
                     double& helioLatitude) {
    const double T = t / 36525;
    std::array<PlanetPass, 1> passes{};
    passes[0].k = k;
    if (perturbedByAnomalies(k)) {
        planetsAt(passes, T, sunMeanAnomaly, sunDistance, earthLongitude, elements, nullptr);
    } else {
        // Only the multiples this planet reads are computed. The object lives until the passes are
        // done, since planetsAt keeps just its address.
        const OuterPlanetTrig outer(T, outerMultiples[k - 4]);
        planetsAt(passes, T, sunMeanAnomaly, sunDistance, earthLongitude, elements, &outer);
    }
    const PlanetPosition& p = passes[0].position;
    beta = p.latitude;
    helioLongitude = p.helioLongitude;
    helioLatitude = p.helioLatitude;
    return p.longitude;
}

// The same calculation as planetPrecise for all seven planets, with the elements and slow
// arguments worked out once. The results are in the order of the planet numbers, planet k at index
// k - 1.
PlanetPositions planetsPrecise(double t, double sunMeanAnomaly, double sunDistance,
                               double earthLongitude) {
    const double T = t / 36525;
    const ElementTable elements = orbitalElements(t);
    // Must cover the multiples of Jupiter, Saturn and Uranus at once, so it takes the combined
    // maximum rather than one planet's set.
    const OuterPlanetTrig outer(T, allOuterMultiples);
    std::array<PlanetPass, planetCount> passes{};
    for (int k = 1; k <= planetCount; ++k) passes[k - 1].k = k;
    planetsAt(passes, T, sunMeanAnomaly, sunDistance, earthLongitude, elements, &outer);
    PlanetPositions positions{};
    for (int k = 1; k <= planetCount; ++k) positions[k - 1] = passes[k - 1].position;
    return positions;
}

}  // namespace astro
