// The precise solar and lunar theories, the quantities every precise position shares (mean
// obliquity, nutation, the solution of Kepler's equation) and the mean lunar node.
// Time arguments named t are theory days (theoryDays of a day number, time.h).
#pragma once

#include <span>

namespace astro {

// Mean obliquity of the ecliptic, degrees.
double meanObliquity(double t);

// Nutation in longitude (the result) and in obliquity (deltaEps), degrees.
double nutation(double t, double& deltaEps);

// The most eccentric an orbit gets. The elements' polynomials, run millions of years beyond the
// centuries they were fitted to, carry an eccentricity past 1 (or below -1), where no ellipse and
// no true anomaly exist; it is held at this size, which no moment of a 16-bit year reaches.
constexpr double highestEccentricity = 0.99;

// Solves E - e sin E = M (M in radians) and gives the true anomaly nu and the eccentric anomaly E,
// e held within +-highestEccentricity.
void solveEccentricAnomaly(double e, double M, double& nu, double& E);
// The same for several equations side by side (entry i of each span): their iterations are
// independent, and interleaving them lets the processor overlap them. Each result is the one
// solveEccentricAnomaly gives.
void solveEccentricAnomalies(std::span<const double> e, std::span<const double> M,
                             std::span<double> nu, std::span<double> E);
// The same with tan(nu / 2) of each in halfTangent too, from which the sine and cosine of nu
// follow without a further sine or cosine; nu may be empty where only those are needed.
void solveEccentricAnomalies(std::span<const double> e, std::span<const double> M,
                             std::span<double> nu, std::span<double> E,
                             std::span<double> halfTangent);

// Apparent geocentric longitude of the Sun, degrees. Also gives the mean anomaly M (radians), the
// radius vector R and the Earth's heliocentric longitude (radians, not reduced) for the planets.
double sunPrecise(double t, double deltaPsi, double& M, double& R, double& earthLongitude);

// Geocentric longitude of the Moon, degrees; node is the mean ascending node (degrees, not
// reduced), beta the latitude and parallax the horizontal parallax, degrees.
double moonPrecise(double t, double& node, double& beta, double& parallax);
// The same without the parallax, which the positions do not need.
double moonPrecise(double t, double& node, double& beta);

// Longitude of the mean ascending node at day number D, degrees in [0, 360).
double meanNode(double D);

}  // namespace astro
