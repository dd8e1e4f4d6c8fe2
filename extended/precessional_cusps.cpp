// "k": the house cusps of chart #1 progressed by precession for a date: the houses of the moment
// at which the sidereal time of the birth has moved on by the age in years times the precession of
// 50.29 seconds of arc a year (chart/precessional_cusps.h), in the chart's house system, listed
// beside the natal cusps.
#include "astro/time.h"
#include "chart/precessional_cusps.h"
#include "extended/chart_tools.h"
#include "extended/command_texts.h"
#include "extended/module.h"
#include "extended/sky.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace extended {

namespace {

constexpr std::array<std::string_view, 12> houseNames = {
    "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// A signed arc in degrees, minutes and seconds.
std::string arcText(double degrees) {
    const long seconds = std::lround(std::fabs(degrees) * 3600);
    char text[32];
    std::snprintf(text, sizeof text, "%c%ld°%02ld'%02ld\"", degrees < 0 && seconds > 0 ? '-' : '+', seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return resident().cp437(text);
}

}  // namespace

void precessionalCusps(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    r.restoreScreen();
    double targetDay = 0;
    if (!chooseDate(targetDay)) return r.restoreScreen();
    const ChartPoints natal = chartPoints(1);
    astro::HouseSystem system = astro::HouseSystem::placidus;
    astro::houseSystemOfNumber(r.chartOptions().houseSystem, system);
    const chart::ChartRecord& chart = r.chartRecord(1);
    chart::PrecessedHouses h =
        chart::precessedHouses(system, chart.simplified, natal.dayNumber, targetDay, natal.latitude, natal.longitude);
    // Both in the zodiac of the natal chart.
    h.natal = chart::housesInZodiac(h.natal, system, chart.ayanamsa, natal.latitude);
    h.progressed = chart::housesInZodiac(h.progressed, system, chart.ayanamsa, natal.latitude);

    char age[64];
    std::snprintf(age, sizeof age, "Edad %.2f años: el tiempo sidéreo avanza ", h.years + 0.0);
    std::vector<std::string> lines = {
        r.cp437("Para el ") + dateText(localMoment(targetDay)) + ". " + r.cp437(age) + arcText(h.siderealShift),
        r.cp437("(precesión de 50.29\" por año de vida, en la latitud natal)"),
        "",
        padded("Cúspide      Natal          Progresada     Diferencia", 79),
    };
    const auto line = [&](std::string_view name, double natalCusp, double progressed) {
        lines.push_back(padded(name, 13) + astro::zodiacalText(natalCusp) + "  " + astro::zodiacalText(progressed) + "  " +
                        arcText(std::remainder(progressed - natalCusp, 360.0)));
    };
    line("Ascendente", h.natal.ascendant, h.progressed.ascendant);
    line("Medio Cielo", h.natal.midheaven, h.progressed.midheaven);
    for (std::size_t c = 1; c <= 12; ++c)
        line("Casa " + std::string(houseNames[c - 1]), h.natal.cusp[c], h.progressed.cusp[c]);
    showInPager(r.cp437(" Progresiones precesionales de cúspides de ") + r.birthFields(1).name +
                    chart::siderealNote(chart.zodiac) + " ",
                lines);
    r.restoreScreen();
}

}  // namespace extended
