// Texts in the pager: "I", the solar ingresses and the lunations of a year, and "/", the chart's
// midpoints in the order of the 90-degree dial.
#include "astro/time.h"
#include "chart/point_codes.h"
#include "chartdata/point_names.h"
#include "chartdata/text_functions.h"
#include "extended/command_texts.h"
#include "extended/module.h"
#include "extended/sky.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace extended {

namespace {

constexpr double sunMotion = 0.9856;     // degrees a day, on the mean
constexpr double phaseMotion = 12.1908;  // the Moon's gain on the Sun, degrees a day

using chartdata::twoDigits;

// "21/ 3/2024 04:06" on the clock of the chart, and the zodiacal position.
std::string momentLine(std::string_view what, double D, double longitude) {
    ResidentInterface& r = resident();
    const BirthFields fields = r.referenceMoment(1, D);
    char date[40];
    std::snprintf(date, sizeof date, "%2d/%2d/%4d %2d:%s  ", fields.day, fields.month,
                  fields.year, fields.hour, twoDigits(fields.minute).c_str());
    std::string label(what);
    label.resize(14, ' ');
    return "  " + label + date + astro::zodiacalText(longitude);
}

void endWith(char& pending, char& extendedCode) {
    pending = noCommand;
    extendedCode = noCommandCode;
}

// Searches `code` through the boundaries of `step` degrees from the start of the year to its end,
// one line each.
void boundaries(std::string_view code, double step, double motion, double yearStart,
                double yearEnd, bool phases) {
    ResidentInterface& r = resident();
    const BirthFields birth = r.birthFields(1);
    const double first = r.pointLongitude(code, yearStart, birth.latitude, birth.longitude);
    const double next = std::floor(first / step + 1) * step;
    // A year holds 12 ingresses and at most 26 new and full moons.
    constexpr int mostInAYear = 28;
    for (int k = 0; k < mostInAYear; ++k) {
        const double boundary = next + step * k;
        const double estimate = yearStart + (boundary - first) / motion;
        if (estimate > yearEnd + 2) break;
        const SearchAnswer found = r.pointReturn(code, std::fmod(boundary, 360), estimate,
                                                 birth.latitude, birth.longitude);
        if (!found.converged || found.dayNumber < yearStart || found.dayNumber >= yearEnd) continue;
        const bool newMoon = std::fmod(boundary, 360) == 0;
        const std::string what = phases ? (newMoon ? "Luna nueva" : "Luna llena") : "Sol";
        // An ingress is at its boundary; a lunation is shown where the Moon stands.
        const double position = phases ? r.pointLongitude("l", found.dayNumber, birth.latitude,
                                                          birth.longitude)
                                       : std::fmod(boundary, 360);
        r.appendLine(r.cp437(momentLine(what, found.dayNumber, position)));
    }
}

}  // namespace

void ingressesAndLunations(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    endWith(pending, extendedCode);
    BirthFields start;
    r.defaultChart(start);
    const int year = static_cast<int>(std::lround(
        r.numericChooser(1, 1, 17, r.cp437(" Año "), start.year, 1, 100, 1,
                         {earliestYear, latestYear})));
    if (r.cancelled()) return r.restoreScreen();
    start = r.birthFields(1);
    start.year = year, start.month = 1, start.day = 1;
    start.hour = start.minute = start.second = 0;
    // The year of the chart's clock, from its first midnight to the next year's.
    const double yearStart = r.referenceDayNumber(1, start);
    ++start.year;
    const double yearEnd = r.referenceDayNumber(1, start);

    r.clearText();
    r.appendLine(r.cp437("Fechas y horas en ") + r.referenceName(1));
    r.appendLine("");
    r.appendLine(r.cp437("INGRESOS SOLARES EN LOS SIGNOS") +
                 chart::siderealNote(r.chartRecord(1).zodiac));
    r.appendLine("");
    boundaries("e", 30, sunMotion, yearStart, yearEnd, false);
    r.appendLine("");
    r.appendLine(r.cp437("LUNACIONES"));
    r.appendLine("");
    boundaries("J", 180, phaseMotion, yearStart, yearEnd, true);
    r.showText(r.cp437("INGRESOS Y LUNACIONES DE ") + std::to_string(year));
    r.restoreScreen();
}

namespace {

struct Midpoint {
    double longitude;
    std::string pair;
};

}  // namespace

void sortedMidpoints(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    endWith(pending, extendedCode);
    const std::vector<double> longitudes = chartLongitudes(1);
    std::vector<Midpoint> midpoints;
    for (std::size_t i = 0; i < longitudes.size(); ++i)
        for (std::size_t j = i + 1; j < longitudes.size(); ++j)
            midpoints.push_back({chart::midpoint(longitudes[i], longitudes[j]),
                                 std::string(chartdata::pointNames[i]) + "/" +
                                     std::string(chartdata::pointNames[j])});
    // On the 90-degree dial the cardinal, fixed and mutable thirds follow one another.
    std::stable_sort(midpoints.begin(), midpoints.end(), [](const Midpoint& a, const Midpoint& b) {
        return std::fmod(a.longitude, 90) < std::fmod(b.longitude, 90);
    });
    r.clearText();
    for (const Midpoint& m : midpoints) {
        std::string pair = r.cp437(m.pair);
        pair.resize(24, ' ');
        char dial[16];
        std::snprintf(dial, sizeof dial, "%6.2f", std::fmod(m.longitude, 90));
        r.appendLine("  " + pair + astro::zodiacalText(m.longitude) + "  " + dial);
    }
    r.showText(r.cp437("PUNTOS MEDIOS DE ") + r.birthFields(1).name +
               chart::siderealNote(r.chartRecord(1).zodiac));
    r.restoreScreen();
}

}  // namespace extended
