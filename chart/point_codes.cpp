#include "chart/point_codes.h"

#include "astro/angles.h"
#include "astro/body_position.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "astro/transforms.h"
#include "chartdata/number_texts.h"

#include <algorithm>
#include <optional>
#include <cmath>

namespace chart {

namespace {

constexpr std::string_view planetCodes = "hvmjsunp";
constexpr std::string_view bodyCodes = "elhvmjsunp";

int cuspType(char c) {
    switch (c) {
        case 'c': return 1;
        case 'o': return 2;
        case 'd': return 3;
        case 'a': return 4;
        case '2': return 5;
        case '3': return 6;
        default: return 0;
    }
}

double cuspOfType(const PointSettings& settings, int type, double D, double phi, double lambdaG) {
    double ramc = 0;
    return astro::houseCusp(settings.houseSystem, astro::siderealTime(D), phi, lambdaG, type, ramc);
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

}  // namespace

std::string regencyError(std::string_view code) {
    return "Error de Regencia : <" + std::string(code) + "> ";
}

bool pointPosition(const PointSettings& settings, std::string_view code, double D, double phi,
                   double lambdaG, PointMemory& memory, double& lambda, double& delta) {
    if (!code.empty())
        memory.lastCode = std::string(code.substr(0, maxPointCodeLength));
    const std::string given = memory.lastCode;
    code = given;

    const char first = code.empty() ? 'e' : code.front();
    if (first == 'Z' || first == 'z') {
        delta = 0;
        double x = 0;
        if (!typedNumber(code.substr(1), x))
            lambda = 0;
        else
            lambda = first == 'Z' ? x : signDegreesMinutesSeconds(x);
        return true;
    }
    if (first == '0') {
        lambda = delta = 0;
        return true;
    }
    if (first == 'R' || first == 'r') {
        const char house = code.size() > 1 ? code[1] : ' ';
        const auto position = rulerHouses.find(house);
        if (position == std::string_view::npos) return false;
        const int h = static_cast<int>(position) + 1;
        double cusp = 0;
        if (h <= 3)
            cusp = cuspOfType(settings, h + 3, D, phi, lambdaG);
        else if (h <= 9)
            cusp = astro::normalize360(cuspOfType(settings, h - 3, D, phi, lambdaG) + 180);
        else
            cusp = cuspOfType(settings, h - 9, D, phi, lambdaG);
        const auto sign = static_cast<std::size_t>(astro::truncate(cusp / 30));
        const char ruler = (first == 'r' ? traditionalRulers : modernRulers)[sign];
        return pointPosition(settings, std::string_view(&ruler, 1), D, phi, lambdaG, memory,
                             lambda, delta);
    }

    double beta = 0;
    astro::BodyPosition body;
    if (const int type = cuspType(first); type != 0) {
        lambda = cuspOfType(settings, type, D, phi, lambdaG);
    } else if (first == 'N') {
        lambda = astro::meanNode(D);
    } else if (bodyCodes.find(first) != std::string_view::npos) {
        body = astro::bodyPosition(settings.fast, static_cast<unsigned char>(first), D);
        lambda = body.longitude;
        beta = body.latitude;
    } else if (first == 'J') {
        const astro::BodyPosition sun = astro::bodyPosition(settings.fast, 'e', D);
        const astro::BodyPosition moon = astro::bodyPosition(settings.fast, 'l', D);
        lambda = astro::normalize360(moon.longitude - sun.longitude);
        beta = moon.latitude;
    } else if (first == 'f' || first == 'i') {
        // The parts stay geocentric in heliocentric mode: their planets are evaluated so.
        PointSettings geocentric = settings;
        geocentric.heliocentric = false;
        const double ascendant = cuspOfType(settings, 4, D, phi, lambdaG);
        const double x = longitudeOf(geocentric, first == 'f' ? 'e' : 's', D, phi, lambdaG, memory);
        const double y = longitudeOf(geocentric, first == 'f' ? 'l' : 'm', D, phi, lambdaG, memory);
        lambda = astro::normalize360(ascendant + y - x);
    } else {
        lambda = 0;
    }
    memory.lastLatitude = beta;
    delta = declinationOf(lambda, beta, D);

    if (settings.heliocentric && first != 'f' && first != 'i') {
        memory.lastLatitude = 0;
        if (planetCodes.find(first) != std::string_view::npos) {
            lambda = body.helioLongitude;
            delta = body.helioLatitude;
        }
    }
    return true;
}

double midpoint(double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    const double d = hi - lo;
    return d > 180 ? astro::normalize360(180 + lo + d / 2) : lo + d / 2;
}

}  // namespace chart
