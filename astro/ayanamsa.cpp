#include "astro/ayanamsa.h"

#include "astro/time.h"

#include <cstddef>

namespace astro {

// The general precession in longitude between any two epochs, IAU 1976 (Lieske), good to a small
// fraction of a second of arc over the centuries either side of 2000.
double ayanamsa(const Ayanamsa& zodiac, double D) {
    const double T = (zodiac.epochJulianDay - 2451545.0) / 36525;
    const double t = (D + julianDayOfDayNumberZero - zodiac.epochJulianDay) / 36525;
    const double precession = (5029.0966 + 2.22226 * T - 0.000042 * T * T) * t +
                              (1.11113 - 0.000042 * T) * t * t - 0.000006 * t * t * t;
    return zodiac.valueAtEpoch + precession / 3600;
}

double ayanamsa(const Zodiac& zodiac, double D) {
    switch (zodiac.kind) {
    case Zodiac::Kind::tropical: return 0;
    case Zodiac::Kind::user: return ayanamsa(Ayanamsa{"", userAyanamsaEpoch, zodiac.userValue}, D);
    default: return ayanamsa(commonAyanamsas[static_cast<std::size_t>(zodiac.kind) - 1], D);
    }
}

}  // namespace astro
