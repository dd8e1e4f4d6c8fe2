// "<": a cusp adjusted to a longitude. The cusp (an angle or a house cusp of the chart's system)
// and the longitude it should have; the birth moment nearest the chart's at which the house formula
// gives it (chart/cusp_adjustment.h) is drawn with the change of time, and the birth record keeps
// it only when the user accepts it.
#include "astro/time.h"
#include "chart/cusp_adjustment.h"
#include "extended/command_texts.h"
#include "extended/module.h"
#include "extended/sky.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace extended {

namespace {

// The menu's keys: the two angles, then the cusps I to XII.
constexpr std::string_view cuspKeys = "123456789xod";
constexpr std::string_view cuspMenu =
    "a:Ascendente,c:Medio Cielo,1:casa I,2:casa II,3:casa III,4:casa IV,5:casa V,6:casa VI,"
    "7:casa VII,8:casa VIII,9:casa IX,x:casa X,o:casa XI,d:casa XII,";

chart::CuspTarget targetOfKey(char key) {
    if (key == 'a') return {chart::AdjustedPoint::ascendant, 1, 0};
    if (key == 'c') return {chart::AdjustedPoint::midheaven, 10, 0};
    return {chart::AdjustedPoint::cusp, static_cast<int>(cuspKeys.find(key)) + 1, 0};
}

std::string pointName(const chart::CuspTarget& target) {
    if (target.point == chart::AdjustedPoint::ascendant) return "Asc";
    if (target.point == chart::AdjustedPoint::midheaven) return "MC";
    return "Casa " + std::to_string(target.cusp);
}

// "(+1h 05m 07s)" between two moments.
std::string changeText(double days) {
    const long seconds = std::lround(std::fabs(days) * 86400);
    char text[48];
    std::snprintf(text, sizeof text, "(%c%ldh %02ldm %02lds)", days < 0 ? '-' : '+',
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace

void adjustCusp(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    r.restoreScreen();
    const char key = r.optionMenu(1, 2, 18, r.cp437(" Elija la cúspide"), r.cp437(cuspMenu));
    if (r.cancelled() || (key != 'a' && key != 'c' && cuspKeys.find(key) == std::string_view::npos))
        return r.restoreScreen();
    chart::CuspTarget target = targetOfKey(key);
    target.longitude = r.askAngle(1, 16, r.cp437(" Escriba la nueva posicion"));
    if (r.cancelled()) return r.restoreScreen();

    const ChartPoints natal = chartPoints(1);
    astro::HouseSystem system = astro::HouseSystem::placidus;
    astro::houseSystemOfNumber(r.chartOptions().houseSystem, system);
    const auto found = chart::momentOfCusp(system, target, natal.dayNumber, natal.latitude, natal.longitude,
                                          r.chartRecord(1).simplified, r.chartRecord(1).zodiac);
    if (!found) {
        r.restoreScreen();
        return r.showStatus(r.cp437("La cúspide no llega a esa posición en un día"));
    }
    const BirthFields before = r.birthFields(1);
    BirthFields after = before;
    // The birth data keep whole seconds: the nearest one.
    setMoment(after, std::round(*found * 86400) / 86400);
    r.setBirthFields(1, after);
    r.computeChart(1);
    r.graphicsMode();
    r.redraw();
    // In the corner below the wheel's ring: the new moment, the change, and the cusp.
    const int ink = r.inkColour();
    const std::string lines[] = {
        r.cp437("Nueva hora:"), dateText(after) + " " + clockText(after),
        changeText(*found - natal.dayNumber),
        r.cp437(pointName(target) + " ") + astro::zodiacalText(target.longitude)};
    double y = -232 + 4 * textLineHeight();
    for (const std::string& line : lines) {
        r.drawText(-316, y, line, ink);
        y -= textLineHeight();
    }
    const char answer = r.optionMenu(1, 2, 30, r.cp437(" ¿Aceptar la nueva hora?"),
                                     r.cp437("s:Sí,n:No (la hora de antes),"));
    if (answer != 's' || r.cancelled()) {
        r.setBirthFields(1, before);
        r.computeChart(1);
        r.redraw();
    }
}

}  // namespace extended
