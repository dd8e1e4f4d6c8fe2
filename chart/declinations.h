// Declinations: the parallels (two points at the same declination, both north or both south) and
// contraparallels (the same declination on opposite sides of the equator), and the points out of
// bounds, beyond the greatest declination the Sun reaches (the obliquity of the ecliptic).
#pragma once

#include <vector>

namespace chart {

struct DeclinationPair {
    int first = 0, second = 0;  // indices into the lists given
    bool contraparallel = false;
    double difference = 0;  // degrees from exact
};

// The pairs of a and b within the orb: parallels |da - db| <= orb, contraparallels
// |da + db| <= orb. symmetric: a and b are one list and each pair is taken once (i < j).
std::vector<DeclinationPair> declinationPairs(const std::vector<double>& a,
                                              const std::vector<double>& b, bool symmetric,
                                              double orb);

// A declination beyond the obliquity, north or south.
bool outOfBounds(double declination, double obliquity);

// The declination of the point of the ecliptic at a longitude (latitude 0).
double eclipticDeclination(double longitude, double obliquity);

}  // namespace chart
