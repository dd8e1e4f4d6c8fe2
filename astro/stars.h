// Fixed stars: a catalogue position (J2000, with proper motion) brought to the mean equator and
// ecliptic of a date. Angles in degrees, times as day numbers (days from 1900 December 31, 0h).
#pragma once

namespace astro {

// A star as catalogues give it: right ascension and declination for the equinox and epoch
// J2000, proper motion in right ascension (times the cosine of the declination) and in
// declination, thousandths of a second of arc a year.
struct CatalogueStar {
    double rightAscension = 0, declination = 0;
    double properMotionRa = 0, properMotionDec = 0;
};

struct Equatorial {
    double rightAscension = 0, declination = 0;
};

struct Ecliptic {
    double longitude = 0, latitude = 0;
};

// Julian centuries from J2000 (2000 January 1, 12h) of day number D.
double centuriesFromJ2000(double D);

// The mean obliquity of the ecliptic of D, IAU 1976.
double meanObliquityOfDate(double D);

// The position moved by its proper motion to D and precessed to the mean equator of D (IAU 1976
// precession).
Equatorial starEquatorial(const CatalogueStar& star, double D);

// Mean ecliptic longitude and latitude of date: the position above, on the mean ecliptic of D.
Ecliptic starEcliptic(const CatalogueStar& star, double D);

// Equatorial coordinates to ecliptic ones with the obliquity eps; longitude in [0, 360).
Ecliptic equatorialToEcliptic(const Equatorial& position, double eps);

}  // namespace astro
