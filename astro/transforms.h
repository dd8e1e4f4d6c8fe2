// Ecliptic to equatorial coordinates, diurnal semi-arcs, house positions by semi-arcs and
// altitudes. Angles in degrees.
#pragma once

namespace astro {

// The sine and cosine of an obliquity (degrees), for transforming many points with it.
struct Obliquity {
    double sine, cosine;
    explicit Obliquity(double degrees);
};

// With the obliquity of the ecliptic of the moment.
void eclipticToEquatorial(double lambda, double beta, const Obliquity& eps, double& alpha,
                          double& delta);

// Diurnal semi-arc, 0..180, of a point of declination delta at latitude phi.
double diurnalSemiArc(double delta, double phi);

// Diurnal semi-arcs of many points at one latitude, the latitude's tangent taken once.
class DiurnalSemiArcs {
public:
    explicit DiurnalSemiArcs(double phi);
    double of(double delta) const;

private:
    double phi_, tanPhi_;
};

// House position in house units (10 Midheaven, 13 Ascendant, 4 lower meridian, 7 Descendant) and
// the quadrant 1..4 of a point of right ascension alpha and diurnal semi-arc dsa.
void mundanePosition(double ramc, double dsa, double alpha, double& position, int& quadrant);

// Altitude above the horizon, -90..90.
double altitude(double alpha, double delta, double ramc, double phi);

}  // namespace astro
