#include "chart/point_codes.h"

#include "astro/angles.h"
#include "astro/body_position.h"
#include "astro/lunar_points.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "astro/transforms.h"
#include "chartdata/number_texts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace chart {

namespace {

constexpr std::string_view planetCodes = "hvmjsunp";
constexpr std::string_view bodyCodes = "elhvmjsunp";

// The cusp letters by cusp type 1..6: X, XI, XII, I, II, III.
constexpr std::string_view cuspLetters = "coda23";

int cuspType(char c) {
    const auto position = cuspLetters.find(c);
    return position == std::string_view::npos ? 0 : static_cast<int>(position) + 1;
}

double cuspOfType(const PointSettings& settings, int type, double D, double phi, double lambdaG) {
    double ramc = 0;
    return astro::houseCusp(settings.houseSystem, astro::siderealTime(D), phi, lambdaG, type, ramc);
}

// A tropical longitude of day number D in the zodiac of the settings.
double inZodiac(const PointSettings& settings, double lambda, double D) {
    if (!settings.zodiac.sidereal()) return lambda;
    return astro::normalize360(lambda - astro::ayanamsa(settings.zodiac, D));
}

// The rest of a "Z" or "z" code as a number; false when it is not entirely one.
bool typedNumber(std::string_view rest, double& x) {
    const std::optional<double> number = chartdata::parseReal(rest);
    x = number.value_or(0);
    return number.has_value();
}

// sign.ddmmss: z5.1530 is 15 degrees 30 minutes of Leo. The digits after the point are taken to
// hundredths of a second, so that a binary fraction does not turn 30 minutes into 29.99.
double signDegreesMinutesSeconds(double x) {
    const double digits = std::round(astro::fracPart(x) * 1e8) / 100;  // ddmmss.ss, signed
    const double degrees = astro::intPart(digits / 10000);
    const double minutes = astro::intPart(digits / 100) - degrees * 100;
    const double seconds = digits - degrees * 10000 - minutes * 100;
    return (astro::intPart(x) - 1) * 30 + degrees + (minutes + seconds / 60) / 60;
}

double declinationOf(double lambda, double beta, double D) {
    double alpha = 0, delta = 0;
    astro::eclipticToEquatorial(lambda, beta,
                                astro::Obliquity(astro::meanObliquity(astro::theoryDays(D))),
                                alpha, delta);
    return delta;
}

double longitudeOf(const PointSettings& settings, char code, double D, double phi,
                   double lambdaG, PointMemory& memory) {
    double lambda = 0, delta = 0;
    pointPosition(settings, std::string_view(&code, 1), D, phi, lambdaG, memory, lambda, delta);
    return lambda;
}

// "Z" + degrees or "z" + sign.ddmmss; 0 when the rest is not a number.
double typedLongitude(std::string_view code) {
    double x = 0;
    if (!typedNumber(code.substr(1), x)) return 0;
    return code.front() == 'Z' ? x : signDegreesMinutesSeconds(x);
}

// The cusp of the house of a rulership code (h = 1..12): I to III, then IV to IX opposite X to
// III, then X to XII.
double rulerHouseCusp(const PointSettings& settings, int h, double D, double phi, double lambdaG) {
    if (h <= 3) return cuspOfType(settings, h + 3, D, phi, lambdaG);
    if (h <= 9) return astro::normalize360(cuspOfType(settings, h - 3, D, phi, lambdaG) + 180);
    return cuspOfType(settings, h - 9, D, phi, lambdaG);
}

// The letter of the ruler of the sign on the house's cusp; 0 when the house character is missing
// or unknown.
char rulerLetter(const PointSettings& settings, std::string_view code, double D, double phi,
                 double lambdaG) {
    const auto house = rulerHouses.find(code.size() > 1 ? code[1] : ' ');
    if (house == std::string_view::npos) return 0;
    const double cusp = inZodiac(
        settings, rulerHouseCusp(settings, static_cast<int>(house) + 1, D, phi, lambdaG), D);
    const auto sign = static_cast<std::size_t>(astro::truncate(cusp / 30));
    return (code.front() == 'r' ? traditionalRulers : modernRulers)[sign];
}

struct Ecliptic {
    double longitude = 0, latitude = 0;
    astro::BodyPosition body;  // of a planet, for its heliocentric position
};

// Every letter but the typed longitudes, "0" and the rulers.
Ecliptic pointOfLetter(const PointSettings& settings, char letter, double D, double phi,
                       double lambdaG, PointMemory& memory) {
    Ecliptic point;
    if (const int type = cuspType(letter); type != 0) {
        point.longitude = cuspOfType(settings, type, D, phi, lambdaG);
    } else if (letter == 'N') {
        point.longitude = astro::nodeLongitude(settings.trueNode, D);
    } else if (bodyCodes.find(letter) != std::string_view::npos) {
        point.body = astro::bodyPosition(settings.fast, static_cast<unsigned char>(letter), D);
        point.longitude = point.body.longitude;
        point.latitude = point.body.latitude;
    } else if (letter == 'J') {
        const astro::BodyPosition sun = astro::bodyPosition(settings.fast, 'e', D);
        const astro::BodyPosition moon = astro::bodyPosition(settings.fast, 'l', D);
        point.longitude = astro::normalize360(moon.longitude - sun.longitude);
        point.latitude = moon.latitude;
    } else if (letter == 'f' || letter == 'i') {
        // The parts stay geocentric in heliocentric mode: their planets are evaluated so, through
        // the evaluator, which remembers each code.
        PointSettings geocentric = settings;
        geocentric.heliocentric = false;
        const double ascendant = cuspOfType(settings, 4, D, phi, lambdaG);
        const double x = longitudeOf(geocentric, letter == 'f' ? 'e' : 's', D, phi, lambdaG, memory);
        const double y = longitudeOf(geocentric, letter == 'f' ? 'l' : 'm', D, phi, lambdaG, memory);
        point.longitude = astro::normalize360(ascendant + y - x);
    }
    return point;
}

}  // namespace

bool pointPosition(const PointSettings& settings, std::string_view code, double D, double phi,
                   double lambdaG, PointMemory& memory, double& lambda, double& delta) {
    if (!code.empty()) memory.lastCode = std::string(code.substr(0, maxPointCodeLength));
    const std::string used = memory.lastCode;
    const char first = used.empty() ? 'e' : used.front();
    if (first == 'Z' || first == 'z') {
        lambda = typedLongitude(used);
        delta = 0;
        return true;
    }
    if (first == '0') {
        lambda = delta = 0;
        return true;
    }
    if (first == 'R' || first == 'r') {
        const char ruler = rulerLetter(settings, used, D, phi, lambdaG);
        return ruler != 0 && pointPosition(settings, std::string_view(&ruler, 1), D, phi,
                                           lambdaG, memory, lambda, delta);
    }
    const Ecliptic point = pointOfLetter(settings, first, D, phi, lambdaG, memory);
    lambda = point.longitude;
    delta = declinationOf(point.longitude, point.latitude, D);
    memory.lastLatitude = point.latitude;
    if (settings.heliocentric && first != 'f' && first != 'i') {
        memory.lastLatitude = 0;
        if (planetCodes.find(first) != std::string_view::npos) {
            lambda = point.body.helioLongitude;
            delta = point.body.helioLatitude;
        }
    }
    if (first != 'J') lambda = inZodiac(settings, lambda, D);
    return true;
}

std::string regencyError(std::string_view code) {
    return "Error de Regencia : <" + std::string(code) + "> ";
}

double midpoint(double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    const double d = hi - lo;
    return d > 180 ? astro::normalize360(180 + lo + d / 2) : lo + d / 2;
}

}  // namespace chart
