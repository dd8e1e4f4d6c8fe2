// "Q": the genii of the Cabala of chart #1. The 72 genii of the Shem ha-Mephorash rule five
// degrees each from 0 Aries (chart/genii.h); for the Sun, the Moon, the Ascendant, the Midheaven
// and each planet, the genius of its degree, the degrees it rules and its qualities, in the pager.
#include "astro/time.h"
#include "chart/genii.h"
#include "chartdata/point_names.h"
#include "extended/command_texts.h"
#include "extended/module.h"
#include "extended/sky.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace extended {

namespace {

using chartdata::pointNames;
// The luminaries and the angles first, then the planets.
constexpr int pointOrder[] = {1, 2, 11, 12, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::array<std::string_view, 12> signNames = {
    "Aries", "Tauro", "Géminis", "Cáncer", "Leo", "Virgo",
    "Libra", "Escorpio", "Sagitario", "Capricornio", "Acuario", "Piscis"};

// "15°-20° Tauro" for the five degrees of a genius.
std::string degreesOf(int genius) {
    const int from = genius * 5;
    return std::to_string(from % 30) + "°-" + std::to_string(from % 30 + 5) + "° " +
           std::string(signNames[static_cast<std::size_t>(from / 30)]);
}

}  // namespace

bool Operations::genii() {
    ResidentInterface& r = resident();
    const ChartPoints chart = chartPoints(1);
    const bool houses = !(r.birthFields(1).timeError > 11.9);
    std::vector<std::string> lines = {
        r.cp437("Los 72 genios (Shem ha-Mephorash), cinco grados cada uno desde 0° Aries"), ""};
    for (const int point : pointOrder) {
        if ((point == 11 || point == 12) && !houses) continue;
        const double longitude = chart.longitudes[point];
        const int g = chart::geniusOf(longitude);
        const chart::Genius& genius = chart::genii[static_cast<std::size_t>(g)];
        char number[16];
        std::snprintf(number, sizeof number, "%2d", g + 1);
        lines.push_back(padded(pointNames[static_cast<std::size_t>(point)], 12) + astro::zodiacalText(longitude) +
                        r.cp437(" genio " + std::string(number) + " " + std::string(genius.name) + " (" +
                                degreesOf(g) + ")"));
        lines.push_back(r.cp437("            " + std::string(genius.qualities)));
        lines.emplace_back();
    }
    showInPager(r.cp437(" Genios de la Kábala de ") + r.birthFields(1).name + " ", lines);
    return true;
}

}  // namespace extended
