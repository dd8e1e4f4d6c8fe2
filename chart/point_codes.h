// Point codes: a short text that names any point of a chart, so that the commands that ask the
// user for a point (returns, searches) can take a planet, a cusp, the ruler of a house, a part or a
// longitude typed in, and evaluate it at any moment.
//
//   "e" "l" "h" "v" "m" "j" "s" "u" "n" "p"  Sun, Moon, Mercury .. Pluto      "N" mean node
//   "c" "o" "d" "a" "2" "3"                  cusps X, XI, XII, I, II, III     "J" Moon - Sun
//   "f" "i"                                  Fortune, Infortunio              "0" nothing
//   "R" / "r" + house "1234567890od"         ruler of the sign on that cusp (modern / traditional)
//   "Z" + degrees, "z" + sign.ddmmss         a longitude typed in
//   empty                                    the last non-empty code again
#pragma once

#include "astro/ayanamsa.h"
#include "astro/houses.h"

#include <string>
#include <string_view>

namespace chart {

// What evaluation depends on besides the moment and the place.
struct PointSettings {
    bool fast = false;          // the fast theories
    bool heliocentric = false;  // planets heliocentric: longitude and latitude instead of declination
    astro::HouseSystem houseSystem = astro::HouseSystem::placidus;
    bool trueNode = false;  // "N" is the true node, not the mean one
    astro::Zodiac zodiac{};  // the zodiac of the longitudes evaluated and typed
};

// What evaluation remembers from one call to the next: the last non-empty code (its first 12
// characters; an empty code repeats it) and the ecliptic latitude of the last point evaluated.
struct PointMemory {
    std::string lastCode;
    double lastLatitude = 0;
};

constexpr std::size_t maxPointCodeLength = 12;

// The ruler tables by sign, Aries first (a thirteenth letter follows Pisces).
inline constexpr std::string_view traditionalRulers = "mvhlehvmjssjm";
inline constexpr std::string_view modernRulers = "mvhlehvpjsunm";
inline constexpr std::string_view rulerHouses = "1234567890od";

// Evaluates a code at day number D (Universal Time) for the place of latitude phi and longitude
// lambdaG (degrees, east positive; only the cusps use them). lambda receives the ecliptic
// longitude in the zodiac of the settings (a typed longitude is taken as given in it, and "J" is
// a difference of longitudes) and delta the declination (the heliocentric latitude of a planet in
// heliocentric mode; 0 for a typed longitude). A rulership code whose house is missing or unknown
// answers false and leaves lambda and delta as they were; the caller shows regencyError.
bool pointPosition(const PointSettings& settings, std::string_view code, double D, double phi,
                   double lambdaG, PointMemory& memory, double& lambda, double& delta);

// "Error de Regencia : <code> ".
std::string regencyError(std::string_view code);

// The midpoint of two longitudes on the shorter arc; an arc of exactly 180 degrees is counted
// from the smaller value.
double midpoint(double a, double b);

}  // namespace chart
