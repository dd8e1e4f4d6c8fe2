// "D": the astrodynes of chart #1, or of its secondary progression for a year ("C60"): the power
// and the harmony of each planet, house and sign (chart/astrodynes.h), listed in the pager and
// then drawn as bars, power up and harmony up or down from the line.
#include "chart/astrodynes.h"
#include "chartdata/point_names.h"
#include "extended/chart_tools.h"
#include "extended/command_texts.h"
#include "extended/module.h"
#include "extended/prognosis_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace extended {

namespace {

// Counted from 0, while the house figures and cusps are counted from 1, so house h takes the name
// at h - 1.
constexpr std::array<std::string_view, 12> houseNames = {
    "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
constexpr std::array<std::string_view, 12> signNames = {
    "Aries", "Tauro", "Géminis", "Cáncer", "Leo", "Virgo", "Libra", "Escorpio", "Sagitario", "Capricornio",
    "Acuario", "Piscis"};

// Serves both outputs: the pager prints the figures beside the full label, then the label alone is
// swapped for a short one before the bars are drawn.
struct Row {
    std::string label;  // UTF-8
    chart::Dynes dynes;
};

// The label takes 14 columns, then power ends at column 22 and harmony at column 32, which is
// where the words of the pager's heading end too.
std::string figures(const Row& row) {
    char text[48];
    std::snprintf(text, sizeof text, "%8.1f %9.1f", row.dynes.power, row.dynes.harmony);
    return padded(row.label, 14) + text;
}

// One panel of bars: a pair for each row, power (solid) and harmony (hatched), on a shared scale.
void drawPanel(const std::string& title, const std::vector<Row>& rows, double top, double bottom, int powerColour,
               int harmonyColour) {
    ResidentInterface& r = resident();
    const int ink = r.inkColour();
    // Starting from 1 keeps the division for the scale away from zero when all the figures are
    // zero, and keeps figures below 1 from being stretched to the full height.
    double most = 1;
    for (const Row& row : rows) most = std::max({most, row.dynes.power, std::fabs(row.dynes.harmony)});
    constexpr double left = -250, right = 310;
    // Two thirds of the height lie above the line: for a panel from 200 down to 80 it falls at 140
    // - 20 = 120, leaving 80 above and 40 below.
    const double zero = (top + bottom) / 2 - (top - bottom) / 6;  // power reaches higher than harmony falls
    const double scale = (top - zero) / most;
    r.drawText(-316, top + 10, r.cp437(title), ink);
    r.drawLine(left, zero, right, zero, ink);
    const double width = (right - left) / static_cast<double>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double x0 = left + width * static_cast<double>(i) + 2;
        const double power = zero + rows[i].dynes.power * scale;
        // The scale is fitted to the space above the line, so a harmony below minus half of the
        // largest figure would leave the panel; it is cut at the bottom edge, and its full value
        // is read in the pager.
        const double harmony = std::clamp(zero + rows[i].dynes.harmony * scale, bottom, top);
        for (double x = x0; x < x0 + width / 2 - 2; x += 0.5) r.drawLine(x, zero, x, power, powerColour);
        // Strokes 2 apart leave gaps where the power's, 0.5 apart, fill in; on a mono screen,
        // where both bars have the ink colour, this alone tells them apart.
        for (double x = x0 + width / 2 - 2; x < x0 + width - 4; x += 2) r.drawLine(x, zero, x, harmony, harmonyColour);
        std::string label = r.cp437(rows[i].label);
        // Cut after the conversion to code page 437, where a character is one byte, so none is
        // split: ten rows leave 56 / 8 = 7 characters each, twelve leave 5.
        label.resize(std::min<std::size_t>(label.size(), static_cast<std::size_t>(width / 8)));
        r.drawText(x0, bottom - 2, label, ink);
    }
}

}  // namespace

// Gathers ten longitudes and twelve cusps from the natal chart or the progression, reckons the
// dynes once, and shows the same rows as text and then as bars. Leaving either question restores
// the screen; the normal end leaves the drawing on it.
void astrodynes(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    r.restoreScreen();
    const char kind = r.optionMenu(1, 1, 34, r.cp437(" Astrodinas"),
                                   r.cp437("n:Carta natal,p:Progresión del C60 de un año,"));
    if (r.cancelled() || (kind != 'n' && kind != 'p')) return r.restoreScreen();
    const BirthFields birth = r.birthFields(1);
    std::vector<chart::PlacedPlanet> planets;
    // Slot 0 is unused: cusps go from 1 to 12.
    std::array<double, 13> cusps{};
    std::string title = " Astrodinas de " + birth.name + " ";
    if (kind == 'n') {
        const chart::ChartRecord& natal = r.chartRecord(1);
        for (int body = 1; body <= 10; ++body) planets.push_back({body, natal.longitude[static_cast<std::size_t>(body)]});
        cusps = natal.cusp;
    } else {
        BirthFields today;
        r.defaultChart(today);
        int year = today.year;
        if (!chooseWhole(" Año", year, -4000, 9999, year)) return r.restoreScreen();
        // The year's birthday, progressed a day for a year of life.
        const PrognosisPositions p =
            prognosisChart(PrognosisChart::progressed, localMidnight(year, birth.month, birth.day));
        for (int body = 1; body <= 10; ++body) planets.push_back({body, p.longitude[static_cast<std::size_t>(body)]});
        // The progression counts its cusps from 0, so its first goes to slot 1; the second bound
        // guards against a shorter list, whose missing cusps stay 0.
        for (std::size_t h = 0; h < 12 && h < p.cusp.size(); ++h) cusps[h + 1] = p.cusp[h];
        title = " Astrodinas de la progresión del C60 (" + std::to_string(year) + ") de " + birth.name + " ";
    }
    const chart::Astrodynes a = chart::astrodynes(planets, cusps);

    std::vector<Row> planetRows, houseRows, signRows;
    for (int body = 1; body <= 10; ++body)
        planetRows.push_back({std::string(chartdata::pointNames[static_cast<std::size_t>(body)]), a.planet[static_cast<std::size_t>(body)]});
    for (int h = 1; h <= 12; ++h)
        houseRows.push_back({"Casa " + std::string(houseNames[static_cast<std::size_t>(h - 1)]), a.house[static_cast<std::size_t>(h)]});
    // Signs are counted from 0 in both arrays, unlike the planets and houses above.
    for (int s = 0; s < 12; ++s) signRows.push_back({std::string(signNames[static_cast<std::size_t>(s)]), a.sign[static_cast<std::size_t>(s)]});
    std::vector<std::string> lines = {
        r.cp437("Poder y armonía por la casa, el signo y los aspectos (tablas de este programa)"), "",
        padded("                 Poder   Armonía", 40)};
    for (const std::vector<Row>* table : {&planetRows, &houseRows, &signRows}) {
        for (const Row& row : *table) lines.push_back(figures(row));
        lines.emplace_back();
    }
    showInPager(r.cp437(title), lines);

    const bool mono = r.graphicsScreen().mono;
    const int power = mono ? r.inkColour() : 14, harmony = mono ? r.inkColour() : 11;
    r.graphicsMode();
    r.clearGraphics();
    r.drawText(-316, 236, r.cp437(title), r.inkColour());
    r.drawText(96, 210, r.cp437("poder lleno, armonía rayada"), r.inkColour());
    // Short labels under the bars.
    constexpr std::array<std::string_view, 10> shortPlanets = {"Sol", "Lun", "Mer", "Ven", "Mar",
                                                               "Jup", "Sat", "Ura", "Nep", "Plu"};
    // Only now, with the pager done, may the full labels be replaced.
    for (std::size_t i = 0; i < planetRows.size(); ++i) planetRows[i].label = shortPlanets[i];
    for (std::size_t h = 0; h < houseRows.size(); ++h) houseRows[h].label = houseNames[h];
    // The sign is asked for by the longitude where it begins: s = 3 gives 90 degrees, Cancer.
    for (std::size_t s = 0; s < signRows.size(); ++s) signRows[s].label = signName(30.0 * static_cast<double>(s));
    // Each panel finds its own largest figure, so bar heights compare within a panel but not
    // between panels. The panels are 120 high and 30 apart, which leaves room for one's labels and
    // the next one's title.
    drawPanel("Planetas", planetRows, 200, 80, power, harmony);
    drawPanel("Casas", houseRows, 50, -70, power, harmony);
    drawPanel("Signos", signRows, -100, -220, power, harmony);
}

}  // namespace extended
