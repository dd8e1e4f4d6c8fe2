// Sidereal zodiacs: the ayanamsa, the distance of the tropical zodiac's first point from the
// sidereal one's, defined by its value at an epoch and carried by the precession from there.
#pragma once

#include <array>

namespace astro {

struct Ayanamsa {
    const char* name;
    double epochJulianDay;  // Terrestrial Time
    double valueAtEpoch;    // degrees
};

// The common zodiacs, each with the epoch value its school publishes, from the mean equinox. The
// published Lahiri value, 23 15' 00.658", is measured from the true equinox of its day, which the
// nutation of that day (-16.77") moves to the mean value below.
inline constexpr std::array<Ayanamsa, 4> commonAyanamsas = {{
    {"Fagan-Bradley", 2433282.42346, 24.042044444},  // 1950.0, 24 02' 31.36"
    {"Lahiri", 2435553.5, 23.245524743},             // 1956 March 21
    {"Raman", 2415020.0, 21.014444},                 // 1900.0, 21 00' 52"
    {"Krishnamurti", 2415020.0, 22.363889},          // 1900.0, 22 21' 50"
}};

// The epoch of a value the user gives: J2000.
inline constexpr double userAyanamsaEpoch = 2451545.0;

// The ayanamsa at day number D, degrees: the epoch value plus the general precession in
// longitude from the epoch to D.
double ayanamsa(const Ayanamsa& zodiac, double D);

// The zodiac a chart counts its longitudes in: the tropical one, from the equinox of the date, or
// a sidereal one, from a first point fixed among the stars; the common ones by their place in
// commonAyanamsas, or the user's by its value at userAyanamsaEpoch.
struct Zodiac {
    enum class Kind { tropical, faganBradley, lahiri, raman, krishnamurti, user };
    Kind kind = Kind::tropical;
    double userValue = 0;  // degrees at J2000, the user's zodiac only
    bool sidereal() const { return kind != Kind::tropical; }
    bool operator==(const Zodiac&) const = default;
};

// What is taken from a tropical longitude at day number D to give the zodiac's: 0 in the
// tropical zodiac.
double ayanamsa(const Zodiac& zodiac, double D);

}  // namespace astro
