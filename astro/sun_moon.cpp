/*
 * Computes positions of the Sun and the Moon, the nutation and the mean obliquity from polynomials
 * in time plus periodic terms. The Kepler solver works in batches, and the Sun takes its anomalies
 * from it through the one-value form. The Moon is summed from tables whose angles are whole
 * multiples of four arguments, so multiplying prepared turns replaces a trigonometric call for
 * each term. The nutation has to be known before sunPrecise, which takes deltaPsi as input; the
 * Moon's longitude comes back without it.
 */
#include "astro/sun_moon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "astro/angles.h"
#include "astro/lanes.h"
#include "astro/turns.h"
#include "astro/turns.h"

namespace astro {

namespace {

constexpr double daysPerCentury = 36525;

// Frac(r T) 360: the part of a turn that r revolutions per century make in T centuries. Dropping
// the whole revolutions before scaling keeps the precision.
double revolutions(double r, double T) { return fracPart(r * T) * 360; }

// One periodic term of the lunar series: multiples of the mean elongation D, the Sun's mean anomaly
// M, the Moon's mean anomaly M' and its argument of latitude F; the coefficient in degrees; the
// power of E (the decrease of the Earth's eccentricity) that multiplies it.
enum EccentricityFactor { none = 0, e1 = 1, e2 = 2 };
// The multiples index prepared powers of turns and factor indexes {1, E, E^2}, so the enumerators
// must keep the values 0, 1 and 2. Term 8 of the longitude stands for 0.057212 E sin(2D - M - M').
struct LunarTerm {
    int number;
    int d, m, mPrime, f;
    double coefficient;
    EccentricityFactor factor;
};

// clang-format off
// Longitude, sines.
constexpr LunarTerm longitudeTerms[] = {
    {  1,  0,  0,  1,  0,    6.28875, none},
    {  2,  2,  0, -1,  0,    1.27402, none},
    {  3,  2,  0,  0,  0,   0.658309, none},
    {  4,  0,  0,  2,  0,   0.213616, none},
    {  5,  0,  1,  0,  0,  -0.185596, e1},
    {  6,  0,  0,  0,  2,  -0.114336, none},
    {  7,  2,  0, -2,  0,   0.058793, none},
    {  8,  2, -1, -1,  0,   0.057212, e1},
    {  9,  2,  0,  1,  0,    0.05332, none},
    { 10,  2, -1,  0,  0,   0.045874, e1},
    { 11,  0, -1,  1,  0,   0.041024, e1},
    { 12,  1,  0,  0,  0,  -0.034718, none},
    { 13,  0,  1,  1,  0,  -0.030465, e1},
    { 14,  2,  0,  0, -2,   0.015326, none},
    { 15,  0,  0,  1,  2,  -0.012528, none},
    { 16,  0,  0, -1,  2,   -0.01098, none},
    { 17,  4,  0, -1,  0,   0.010674, none},
    { 18,  0,  0,  3,  0,   0.010034, none},
    { 19,  4,  0, -2,  0,   0.008548, none},
    { 20,  2,  1, -1,  0,   -0.00791, e1},
    { 21,  2,  1,  0,  0,  -0.006783, e1},
    { 22, -1,  0,  1,  0,   0.005162, none},
    { 23,  1,  1,  0,  0,      0.005, e1},
    { 24,  4,  0,  0,  0,   0.003862, none},
    { 25,  2, -1,  1,  0,   0.004049, e1},
    { 26,  2,  0,  2,  0,   0.003996, none},
    { 27,  2,  0, -3,  0,   0.003665, none},
    { 28,  0, -1,  2,  0,   0.002695, e1},
    { 29, -2,  0,  1, -2,   0.002602, none},
    { 30,  2, -1, -2,  0,   0.002396, e1},
    { 31,  1,  0,  1,  0,  -0.002349, none},
    { 32,  2, -2,  0,  0,   0.002249, e2},
    { 33,  0,  1,  2,  0,  -0.002125, e1},
    { 34,  0,  2,  0,  0,  -0.002079, e2},
    { 35,  2, -2, -1,  0,   0.002059, e2},
    { 36,  2,  0,  1, -2,  -0.001773, none},
    { 37,  2,  0,  0,  2,  -0.001595, none},
    { 38,  4, -1, -1,  0,    0.00122, e1},
    { 39,  0,  0,  2,  2,   -0.00111, none},
    { 40, -3,  0,  1,  0,   0.000892, none},
    { 41,  2,  1,  1,  0,  -0.000811, e1},
    { 42,  4, -1, -2,  0,   0.000761, e1},
    { 43, -2, -2,  1,  0,   0.000704, e2},
    { 44,  2,  1, -2,  0,   0.000693, e1},
    { 45,  2, -1,  0, -2,   0.000598, e1},
    { 46,  4,  0,  1,  0,    0.00055, none},
    { 47,  0,  0,  4,  0,   0.000538, none},
    { 48,  4, -1,  0,  0,   0.000521, e1},
    { 49, -1,  0,  2,  0,   0.000486, none},
    { 50,  0, -2,  1,  0,   0.000717, e2},
};

// Latitude, sines.
constexpr LunarTerm latitudeTerms[] = {
    {  1,  0,  0,  0,  1,    5.12819, none},
    {  2,  0,  0,  1,  1,   0.280606, none},
    {  3,  0,  0,  1, -1,   0.277693, none},
    {  4,  2,  0,  0, -1,   0.173238, none},
    {  5,  2,  0, -1,  1,   0.055413, none},
    {  6,  2,  0, -1, -1,   0.046272, none},
    {  7,  2,  0,  0,  1,   0.032573, none},
    {  8,  0,  0,  2,  1,   0.017198, none},
    {  9,  2,  0,  1, -1,   0.009267, none},
    { 10,  0,  0,  2, -1,   0.008823, none},
    { 11,  2, -1,  0, -1,   0.008247, e1},
    { 12,  2,  0, -2, -1,   0.004323, none},
    { 13,  2,  0,  1,  1,     0.0042, none},
    { 14, -2, -1,  0,  1,   0.003372, e1},
    { 15,  2, -1, -1,  1,   0.002472, e1},
    { 16,  2, -1,  0,  1,   0.002222, e1},
    { 17,  2, -1, -1, -1,   0.002072, e1},
    { 18,  0, -1,  1,  1,   0.001877, e1},
    { 19,  4,  0, -1, -1,   0.001828, none},
    { 20,  0,  1,  0,  1,  -0.001803, e1},
    { 21,  0,  0,  0,  3,   -0.00175, none},
    { 22,  0, -1,  1, -1,    0.00157, e1},
    { 23,  1,  0,  0,  1,  -0.001487, none},
    { 24,  0,  1,  1,  1,  -0.001481, e1},
    { 25,  0, -1, -1,  1,   0.001417, e1},
    { 26,  0, -1,  0,  1,    0.00135, e1},
    { 27, -1,  0,  0,  1,    0.00133, none},
    { 28,  0,  0,  3,  1,   0.001106, none},
    { 29,  4,  0,  0, -1,    0.00102, none},
    { 30,  4,  0, -1,  1,   0.000833, none},
    { 31,  0,  0,  1, -3,   0.000781, none},
    { 32,  4,  0, -2,  1,    0.00067, none},
    { 33,  2,  0,  0, -3,   0.000606, none},
    { 34,  2,  0,  2, -1,   0.000597, none},
    { 35,  2, -1,  1, -1,   0.000492, e1},
    { 36, -2,  0,  2, -1,    0.00045, none},
    { 37,  0,  0,  3, -1,   0.000439, none},
    { 38,  2,  0,  2,  1,   0.000423, none},
    { 39,  2,  0, -3, -1,   0.000422, none},
    { 40,  2,  1, -1,  1,  -0.000367, e1},
    { 41,  2,  1,  0,  1,  -0.000353, e1},
    { 42,  4,  0,  0,  1,   0.000331, none},
    { 43,  2, -1,  1,  1,   0.000317, e1},
    { 44,  2, -2,  0, -1,   0.000306, e2},
    { 45,  0,  0,  1,  3,  -0.000283, none},
};

// Horizontal parallax, cosines, about the constant term.
constexpr double parallaxConstant = 0.950724;
constexpr LunarTerm parallaxTerms[] = {
    {  1,  0,  0,  1,  0,   0.051818, none},
    {  2,  2,  0, -1,  0,   0.009531, none},
    {  3,  2,  0,  0,  0,   0.007843, none},
    {  4,  0,  0,  2,  0,   0.002824, none},
    {  5,  2,  0,  1,  0,   0.000857, none},
    {  6,  2, -1,  0,  0,   0.000533, e1},
    {  7,  2, -1, -1,  0,   0.000401, e1},
    {  8,  0, -1,  1,  0,    0.00032, e1},
    {  9,  1,  0,  0,  0,  -0.000271, none},
    { 10,  0,  1,  1,  0,  -0.000264, e1},
    { 11,  0,  0, -1,  2,  -0.000198, none},
    { 12,  0,  0,  3,  0,   0.000173, none},
    { 13,  4,  0, -1,  0,   0.000167, none},
    { 14,  0,  1,  0,  0,  -0.000111, e1},
    { 15,  4,  0, -2,  0,   0.000103, none},
    { 16, -2,  0,  2,  0,  -0.000084, none},
    { 17,  2,  1,  0,  0,  -0.000083, e1},
    { 18,  2,  0,  2,  0,   0.000079, none},
    { 19,  4,  0,  0,  0,   0.000072, none},
    { 20,  2, -1,  1,  0,   0.000064, e1},
    { 21,  2,  1, -1,  0,  -0.000063, e1},
    { 22,  1,  1,  0,  0,   0.000041, e1},
    { 23,  0, -1,  2,  0,   0.000035, e1},
    { 24, -2,  0,  3,  0,  -0.000033, none},
    { 25,  1,  0,  1,  0,   -0.00003, none},
    { 26, -2,  0,  0,  2,  -0.000029, none},
    { 27,  0,  1,  2,  0,  -0.000029, e1},
    { 28,  2, -2,  0,  0,   0.000026, e2},
    { 29, -2,  0,  1,  2,  -0.000023, none},
    { 30,  4, -1, -1,  0,   0.000019, e1},
};
// clang-format on

template <std::size_t N>
constexpr bool withinPowers(const LunarTerm (&terms)[N]) {
    const auto within = [](int k) { return k >= -4 && k <= 4; };
    for (const LunarTerm& t : terms)
        if (!within(t.d) || !within(t.m) || !within(t.mPrime) || !within(t.f)) return false;
    return true;
}
// Both signs are checked, since a multiple such as -3 is looked up directly. Doing it at compile
// time lets termTurn index without a test of its own: a row with a multiple of 5 stops the build.
static_assert(withinPowers(longitudeTerms) && withinPowers(latitudeTerms) &&
              withinPowers(parallaxTerms));

// The series' arguments are whole multiples of four angles, none beyond the fourth.
using LunarPowers = TurnPowers<4>;
// Built once for each moment by moonAt and shared by the series. The four angles must already
// carry their long-period corrections, since a later change to an angle would not reach its
// powers.
struct LunarArguments {
    LunarPowers D, M, MPrime, F;
    double E[3];  // 1, E, E^2
};

// Multiplying turns adds their angles, so no sine or cosine is called here. For the multiples {2,
// 0, -1, 0} the product is D's second power times the inverse turn of M', the angle 2D - M'; a
// multiple of 0 adds nothing.
Turn termTurn(const LunarTerm& term, const LunarArguments& a) {
    return a.D[term.d] * a.M[term.m] * a.MPrime[term.mPrime] * a.F[term.f];
}

// The sum is in degrees, the unit of the coefficients. A row marked e1 counts E times its
// coefficient, one marked e2 E squared times, the others in full.
template <std::size_t N>
double sineSeries(const LunarTerm (&terms)[N], const LunarArguments& a) {
    double sum = 0;
    for (const LunarTerm& term : terms)
        sum += term.coefficient * a.E[term.factor] * termTurn(term, a).s;
    return sum;
}

template <std::size_t N>
double cosineSeries(const LunarTerm (&terms)[N], const LunarArguments& a) {
    double sum = 0;
    for (const LunarTerm& term : terms)
        sum += term.coefficient * a.E[term.factor] * termTurn(term, a).c;
    return sum;
}

}  // namespace

// The bracket is in seconds of arc, hence the division by 3600. At T = 1 it is 46.845 + 0.0059 -
// 0.00181 = 46.84909, so the obliquity falls from 23.45229 to 23.43928 degrees.
double meanObliquity(double t) {
    const double T = t / daysPerCentury;
    return 23.45229444 - (46.845 * T + 0.0059 * T * T - 0.00181 * T * T * T) / 3600;
}

// Returns the nutation in longitude and puts that in obliquity in deltaEps, both converted from
// seconds of arc to degrees.
double nutation(double t, double& deltaEps) {
    const double T = t / daysPerCentury;
    const double T2 = T * T;
    const double L = degToRad(279.697 + revolutions(100.0021358, T) + 0.000303 * T2);
    const double LPrime = degToRad(270.434 + revolutions(1336.855231, T) - 0.001133 * T2);
    const double M = degToRad(358.476 + revolutions(99.99736056, T) - 0.00015 * T2);
    const double MPrime = degToRad(296.105 + revolutions(1325.552359, T) + 0.009192 * T2);
    // The node runs backwards along the ecliptic, so its revolutions are subtracted where the
    // other angles add theirs.
    const double node = degToRad(259.183 - revolutions(5.372616667, T) + 0.002078 * T2);
    // Every argument is a sum of these turns, taken side by side.
    const std::array<double, 6> angle = {2 * L, 2 * LPrime, M, MPrime, node, 2 * node};
    std::array<double, 6> sine{}, cosine{};
    sinCosLanes(angle, sine, cosine);
    const Turn l2{cosine[0], sine[0]};
    const Turn l2Prime{cosine[1], sine[1]};
    const Turn m{cosine[2], sine[2]};
    const Turn mPrime{cosine[3], sine[3]};
    const Turn n{cosine[4], sine[4]};
    const Turn n2{cosine[5], sine[5]};
    // The turn of 2L times that of M has the angle 2L + M, and with the inverse of M it is 2L - M.
    // Combinations that both series use are named; two more are formed inside deltaPsi.
    const Turn l2PlusM = l2 * m;
    const Turn l2MinusM = l2 * m.inverse();
    const Turn l2PrimeMinusNode = l2Prime * n.inverse();
    const Turn l2PrimePlusMPrime = l2Prime * mPrime;
    const Turn l2MinusNode = l2 * n.inverse();

    const double deltaPsi = -(17.2327 + 0.01737 * T) * n.s - (1.2729 + 0.00013 * T) * l2.s +
                            0.2088 * n2.s - 0.2037 * l2Prime.s + (0.1261 - 0.00031 * T) * m.s +
                            0.0675 * mPrime.s - (0.0497 - 0.00012 * T) * l2PlusM.s -
                            0.0342 * l2PrimeMinusNode.s - 0.0261 * l2PrimePlusMPrime.s +
                            0.0214 * l2MinusM.s - 0.0149 * (l2 * l2Prime.inverse() * mPrime).s +
                            0.0124 * l2MinusNode.s + 0.0114 * (l2Prime * mPrime.inverse()).s;
    deltaEps = ((9.21 + 0.00091 * T) * n.c + (0.5522 - 0.00029 * T) * l2.c - 0.0904 * n2.c +
                0.0884 * l2Prime.c + 0.0216 * l2PlusM.c + 0.0183 * l2PrimeMinusNode.c +
                0.0113 * l2PrimePlusMPrime.c - 0.0093 * l2MinusM.c - 0.0066 * l2MinusNode.c) /
               3600;
    return deltaPsi / 3600;
}

void solveEccentricAnomaly(double e, double M, double& nu, double& E) {
    solveEccentricAnomalies({&e, 1}, {&M, 1}, {&nu, 1}, {&E, 1});
}

void solveEccentricAnomalies(std::span<const double> e, std::span<const double> M,
                             std::span<double> nu, std::span<double> E) {
    solveEccentricAnomalies(e, M, nu, E, {});
}

// Solves E - e sin E = M for each entry, then turns E into the true anomaly nu, in radians. The
// length of e sets the count: M and E must be at least as long, and so must nu and halfTangent
// unless empty, which skips them. Whole turns of M are dropped from the results.
void solveEccentricAnomalies(std::span<const double> e, std::span<const double> M,
                             std::span<double> nu, std::span<double> E,
                             std::span<double> halfTangent) {
    constexpr std::size_t batch = 8;
    for (std::size_t first = 0; first < e.size(); first += batch) {
        const std::size_t n = std::min(batch, e.size() - first);
        std::array<double, batch> M0{}, ecc{};
        std::array<bool, batch> settled{};
        for (std::size_t i = 0; i < n; ++i) {
            M0[i] = M[first + i] - intPart(M[first + i] / (2 * pi)) * 2 * pi;
            E[first + i] = M0[i];
            // An eccentricity of 1 would let 1 - e cos E reach zero in the Newton step and would
            // divide by zero in the square root further down, so the size of e is held below 1.
            ecc[i] = std::clamp(e[first + i], -highestEccentricity, highestEccentricity);
        }
        // Newton's method converges in a handful of steps for any e < 1; the bound only keeps a
        // degenerate input (NaN) from looping forever. The sine and cosine of each step's E are
        // those of the step before turned back by its correction; a large correction (the first
        // steps of an eccentric orbit) takes them afresh, side by side for the whole batch.
        const std::span<double> Eb = E.subspan(first, n);
        std::array<double, batch> sinE{}, cosE{};
        sinCosLanes(Eb, std::span(sinE).first(n), std::span(cosE).first(n));
        for (int step = 0; step < 100; ++step) {
            bool all = true, afresh = false;
            std::array<bool, batch> far{};
            for (std::size_t i = 0; i < n; ++i) {
                if (settled[i]) continue;
                const double ei = ecc[i];
                // E, its sine and its cosine must belong to the same step. From E = M = 1 with e =
                // 0.5 the residual is 1 - 0.5 * 0.84147 - 1 = -0.42074; the slope 1 - 0.5 *
                // 0.54030 = 0.72985 makes the correction -0.57647, and E becomes 1.57647.
                const double f = Eb[i] - ei * sinE[i] - M0[i];
                settled[i] = std::fabs(f) < 1e-6;
                all = all && settled[i];
                if (settled[i]) continue;
                const double correction = f / (1 - ei * cosE[i]);
                Eb[i] -= correction;
                far[i] = std::fabs(correction) > 0.05;
                afresh = afresh || far[i];
                if (far[i]) continue;
                // E has dropped by the correction, so the turn goes by minus the correction.
                // Without this the next residual would pair the new E with an old sine.
                const Turn turned = Turn{cosE[i], sinE[i]} * smallTurn(-correction);
                sinE[i] = turned.s;
                cosE[i] = turned.c;
            }
            if (all) break;
            if (!afresh) continue;
            // Kept apart from sinE and cosE because the lanes are computed for the whole batch
            // while only the far entries take them; the others keep their own values.
            std::array<double, batch> sinAfresh{}, cosAfresh{};
            sinCosLanes(Eb, std::span(sinAfresh).first(n), std::span(cosAfresh).first(n));
            for (std::size_t i = 0; i < n; ++i) {
                if (!far[i]) continue;
                sinE[i] = sinAfresh[i];
                cosE[i] = cosAfresh[i];
            }
        }
        // The tangent needs no stand-in for a zero cosine: no double is an odd multiple of pi/2,
        // so cos(E/2) is never exactly 0 and tan(E/2) always finite.
        std::array<double, batch> half{}, tangent{};
        for (std::size_t i = 0; i < n; ++i) half[i] = Eb[i] / 2;
        tanLanes(std::span(half).first(n), std::span(tangent).first(n));
        // This follows tan(nu/2) = sqrt((1 + e) / (1 - e)) tan(E/2). With e = 0.5 and E = 90
        // degrees the root is 1.732, the half angle 60 degrees and nu 120 degrees.
        for (std::size_t i = 0; i < n; ++i) tangent[i] *= std::sqrt((1 + ecc[i]) / (1 - ecc[i]));
        if (!halfTangent.empty())
            std::copy_n(tangent.begin(), n, halfTangent.begin() + static_cast<std::ptrdiff_t>(first));
        // A caller that needs only the half tangent passes an empty nu and saves the arctangents.
        // Otherwise nu comes out between -pi and pi.
        if (!nu.empty()) {
            std::array<double, batch> halfNu{};
            atanLanes(std::span(tangent).first(n), std::span(halfNu).first(n));
            for (std::size_t i = 0; i < n; ++i) nu[first + i] = 2 * halfNu[i];
        }
    }
}

// Returns the Sun's apparent geocentric longitude in degrees. M and earthLongitude go out in
// radians, and earthLongitude leaves out the nutation and aberration that the returned value
// includes.
double sunPrecise(double t, double deltaPsi, double& M, double& R, double& earthLongitude) {
    const double T = t / daysPerCentury;
    const double T2 = T * T;
    const double L = 279.69668 + revolutions(100.0021359, T) + 0.0003025 * T2;
    const double meanAnomaly =
        358.47583 + revolutions(99.99736042, T) - (0.00015 + 0.0000033 * T) * T2;
    const double e = 0.016751 - 0.0000418 * T - 0.000000126 * T2;
    double nu = 0;
    double E = 0;
    // The mean anomaly may go in unreduced, since the solver drops whole turns itself.
    solveEccentricAnomaly(e, degToRad(meanAnomaly), nu, E);

    // Perturbations by Venus (A, B), Jupiter (J), the Moon (Dm) and the long-period terms.
    const double A = 153.23 + revolutions(62.55209472, T);
    const double B = 216.57 + revolutions(125.1041894, T);
    const double J = 312.69 + revolutions(91.56766028, T);
    const double Dm = 350.74 + revolutions(1236.853095, T) - 0.00144 * T2;
    const double Ee = 231.19 + 20.2 * T;
    const double H = 353.4 + revolutions(183.1353208, T);
    // Their sines and cosines, with the cosine of E, side by side.
    const std::array<double, 7> angle = {degToRad(A),  degToRad(B),  degToRad(J), degToRad(Dm),
                                         degToRad(Ee), degToRad(H), E};
    std::array<double, 7> sine{}, cosine{};
    sinCosLanes(angle, sine, cosine);
    // deltaL is in degrees and deltaR in astronomical units. The indices follow the angle array,
    // whose slot 6 holds E for the distance below.
    const double deltaL = 0.00134 * cosine[0] + 0.00154 * cosine[1] + 0.002 * cosine[2] +
                          0.00179 * sine[3] + 0.00178 * sine[4];
    const double deltaR = 0.00000543 * sine[0] + 0.00001575 * sine[1] + 0.00001627 * sine[2] +
                          0.00003076 * cosine[3] + 0.00000927 * sine[5];

    // L less the mean anomaly is the longitude of the perigee, -78.779 or 281.221 degrees at T =
    // 0, and adding the true anomaly gives the Sun's longitude. The sum can be negative or exceed
    // a full turn, so the loops bring it into [0, 2 pi).
    double sun = withoutFarTurns(degToRad(L - meanAnomaly + deltaL) + nu, 2 * pi);
    while (sun < 0) sun += 2 * pi;
    while (sun >= 2 * pi) sun -= 2 * pi;

    M = degToRad(meanAnomaly);
    // The distance in an ellipse is a(1 - e cos E): at T = 0 it runs from 0.98325 at perigee to
    // 1.01675 at apogee, before deltaR.
    R = 1.0000002 * (1 - e * cosine[6]) + deltaR;
    earthLongitude = sun + pi;
    return radToDeg(sun) + deltaPsi - 0.00569;  // the last term is the aberration of light
}

namespace {

// The precise Moon; the parallax series only when parallax is given.
double moonAt(double t, double& node, double& beta, double* parallax) {
    const double T = t / daysPerCentury;
    const double T2 = T * T;
    // The mean motions are periods in days here, not revolutions per century, but whole turns are
    // again dropped before scaling. Half a period, t = 13.660791, adds 180 degrees to the mean
    // longitude.
    double LPrime = 270.434164 + fracPart(t / 27.32158213) * 360 - (0.001133 - 0.0000019 * T) * T2;
    double M = 358.475833 + fracPart(t / 365.2596407) * 360 - (0.00015 + 0.0000033 * T) * T2;
    double MPrime = 296.104608 + fracPart(t / 27.55455094) * 360 + (0.009192 + 0.0000144 * T) * T2;
    double D = 350.737486 + fracPart(t / 29.53058868) * 360 - (0.001436 - 0.0000019 * T) * T2;
    double F = 11.250889 + fracPart(t / 27.21222039) * 360 - (0.003211 + 0.0000003 * T) * T2;
    // The node goes out as this mean value, without periodic corrections and not reduced to [0,
    // 360): nine tenths of a period in, it is about 259.18 - 324 = -64.82 degrees.
    node = 259.183275 - fracPart(t / 6798.363307) * 360 + (0.002078 + 0.0000022 * T) * T2;

    // The sines and cosines of the long-period arguments, side by side.
    const std::array<double, 4> longPeriod = {degToRad(51.2 + 20.2 * T), degToRad(node),
                                              degToRad(346.56 + (132.87 - 0.0091731 * T) * T),
                                              degToRad(node + 275.05 - 2.3 * T)};
    std::array<double, 4> sine{}, cosine{};
    sinCosLanes(longPeriod, sine, cosine);
    const double s1 = sine[0];
    const double s2 = sine[1];
    const double c = 0.003964 * sine[2];
    const double s3 = sine[3];
    // These corrections, in degrees, have to be in place before the arguments are turned into
    // powers, because the series read only the powers.
    LPrime += 0.000233 * s1 + c + 0.001964 * s2;
    M -= 0.001778 * s1;
    MPrime += 0.000817 * s1 + c + 0.002541 * s2;
    D += 0.002011 * s1 + c + 0.001964 * s2;
    F += c - 0.024691 * s2 - 0.004328 * s3;

    // E is 1 at T = 0 and 0.99750 one century later, when its square is 0.99500.
    const double E = 1 - (0.002495 + 0.00000752 * T) * T;
    const std::array<double, 4> arguments = {degToRad(D), degToRad(M), degToRad(MPrime), degToRad(F)};
    std::array<double, 4> argumentSine{}, argumentCosine{};
    sinCosLanes(arguments, argumentSine, argumentCosine);
    const auto powers = [&](int i) { return LunarPowers(Turn{argumentCosine[i], argumentSine[i]}); };
    const LunarArguments a{powers(0), powers(1), powers(2), powers(3), {1, E, E * E}};

    // The reduction leaves an exact 360 as it is.
    double lambda = withoutFarTurns(LPrime + sineSeries(longitudeTerms, a), 360);
    while (lambda < 0) lambda += 360;
    while (lambda > 360) lambda -= 360;

    const double omega1 = 0.0004664 * cosine[1];
    const double omega2 = 0.0000754 * cosine[3];
    beta = sineSeries(latitudeTerms, a) * (1 - omega1 - omega2);
    if (parallax != nullptr) *parallax = parallaxConstant + cosineSeries(parallaxTerms, a);
    return lambda;
}

}  // namespace

double moonPrecise(double t, double& node, double& beta, double& parallax) {
    return moonAt(t, node, beta, &parallax);
}

// Spares the cosine series of the parallax; longitude, latitude and node are the same as from the
// overload above.
double moonPrecise(double t, double& node, double& beta) { return moonAt(t, node, beta, nullptr); }

// Takes a day number, not theory days: the starting value is 19.30 degrees below moonAt's 259.18,
// the node's backward motion over about 364 days. One full turn takes about 6798 days.
double meanNode(double D) { return normalize360(239.88633 - 0.0529542218815 * D); }

}  // namespace astro
