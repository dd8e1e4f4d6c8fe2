// "H": the count of conjunctions in the harmonics 1 to N of chart #1 (N asked, 32 offered, and
// the orb in the harmonic chart, 6 degrees offered): the pairs of points, of the Sun to Pluto and
// the two angles, that fall within the orb of each other in each harmonic chart
// (chart/harmonic_conjunctions.h); in synastry the pairs of a point of chart #1 and one of chart
// #2. Listed in the pager with the pairs, then drawn as a bar chart, the strongest marked.
#include "chart/harmonic_conjunctions.h"
#include "extended/chart_tools.h"
#include "extended/command_texts.h"
#include "extended/module.h"
#include "extended/sky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace extended {

namespace {

// Asks for a highest harmonic and an orb, collects the longitudes, and shows the conjunctions
// found first as text and then as bars. Longitudes and short names are gathered as parallel lists,
// because each pair found is given as positions in those lists, not as point numbers. Position h
// in the results belongs to harmonic h + 1, while the list of the strongest holds harmonic numbers
// themselves. Both choices come before any calculation, so leaving either one ends the command
// with nothing computed.
constexpr int firstPoint = 1, lastPoint = 12;  // the Sun .. the Midheaven
constexpr std::array<std::string_view, 13> shortNames = {
    "Nod", "Sol", "Lun", "Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu", "Asc", "MC"};
constexpr int mostHarmonics = 64;

// The Sun to Pluto and, when the birth time is known, the angles.
std::vector<double> pointsOf(int slot, std::vector<std::string_view>& names) {
    ResidentInterface& r = resident();
    const ChartPoints chart = chartPoints(slot);
    const bool houses = !(r.birthFields(slot).timeError > 11.9);
    std::vector<double> points;
    for (int p = firstPoint; p <= lastPoint; ++p) {
        // Stopping here is enough because the angles, 11 and 12, come last; the lists then gain
        // ten entries instead of twelve.
        if (p > 10 && !houses) break;
        points.push_back(chart.longitudes[p]);
        names.push_back(shortNames[static_cast<std::size_t>(p)]);
    }
    return points;
}

bool chooseNumber(std::string_view title, double initial, double least, double most, double& value) {
    ResidentInterface& r = resident();
    const double chosen = r.numericChooser(1, 1, 20, r.cp437(title), initial, 1, 10, 0.5);
    if (r.cancelled() || !std::isfinite(chosen)) return false;
    // A number outside the range moves to its nearest end: 500 harmonics become 64, an orb of 0
    // becomes 0.1. When the function returns false, value keeps what it held.
    value = std::clamp(chosen, least, most);
    return true;
}

void drawBars(const std::vector<int>& counts, const std::vector<int>& strongest, double orb, bool synastry) {
    ResidentInterface& r = resident();
    const int ink = r.inkColour();
    const int marked = r.graphicsScreen().mono ? ink : 14;
    // counts must not be empty, here or in the width below. The floor of 1 keeps the divisions by
    // most valid when no harmonic has a conjunction.
    const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));
    constexpr double left = -300, right = 300, bottom = -190, top = 190;
    const double width = (right - left) / static_cast<double>(counts.size());
    r.graphicsMode();
    r.clearGraphics();
    char title[96];
    std::snprintf(title, sizeof title, "Conjunciones en los armónicos 1 a %zu, orbe %.1f°%s", counts.size(), orb,
                  synastry ? ", entre las dos cartas" : "");
    r.drawText(-316, 236, r.cp437(title), ink);
    r.drawLine(left, bottom, right, bottom, ink);
    r.drawLine(left, bottom, left, top, ink);
    // A highest count of 25 gives a mark every 2. Below 10 the integer division yields 0, and the
    // floor of 1 keeps the loop moving.
    for (int c = 0; c <= most; c += std::max(1, most / 10)) {
        const double y = bottom + (top - bottom) * c / most;
        r.drawLine(left - 4, y, left, y, ink);
        r.drawText(left - 12 - 8 * (c > 9), y + 4, std::to_string(c), ink);
    }
    for (std::size_t h = 0; h < counts.size(); ++h) {
        const int harmonic = static_cast<int>(h) + 1;
        const bool strong = std::find(strongest.begin(), strongest.end(), harmonic) != strongest.end();
        const int colour = strong ? marked : ink;
        // One unit stays free at each side of a bar: 32 harmonics give a width of 18.75, so the
        // first bar runs from -299 to -282.25.
        const double x0 = left + width * static_cast<double>(h) + 1, x1 = x0 + width - 2;
        const double y1 = bottom + (top - bottom) * counts[h] / most;
        // Lines half a unit apart fill a strong bar, while the others are hatched every 3 units;
        // this still tells them apart on a mono screen, where both colours are the same.
        for (double x = x0; x <= x1; x += strong ? 0.5 : 3) r.drawLine(x, bottom, x, y1, colour);
        // Above 32 harmonics the even ones go without a figure, since 64 bars are each less than
        // 10 units wide.
        if (counts.size() <= 32 || harmonic % 2 == 1)
            r.drawText((x0 + x1) / 2 - 4 * (harmonic > 9 ? 2 : 1), bottom - 6, std::to_string(harmonic), ink);
        if (strong) r.drawText((x0 + x1) / 2 - 4, y1 + 12, "*", marked);
    }
    r.drawText(-316, -222, r.cp437("* los armónicos más fuertes (los tres recuentos mayores)"), ink);
}

}  // namespace

void harmonicConjunctions(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    r.restoreScreen();
    double highest = 32, orb = 6;
    if (!chooseNumber(" Armónicos hasta el", 32, 1, mostHarmonics, highest)) return r.restoreScreen();
    if (!chooseNumber(" Orbe (grados)", 6, 0.1, 30, orb)) return r.restoreScreen();
    // The chooser can return a fraction, so 12.4 searches 12 harmonics; the limits 1 and 64
    // survive the rounding.
    const int n = static_cast<int>(std::lround(highest));
    const bool synastry = r.synastryShown();
    std::vector<std::string_view> names1, names2;
    const std::vector<double> points1 = pointsOf(1, names1);
    const std::vector<double> points2 = synastry ? pointsOf(2, names2) : points1;
    // Within one chart both members of a pair are positions in the same list, so the second name
    // is looked up there too.
    if (!synastry) names2 = names1;
    const chart::HarmonicConjunctions found = synastry ? chart::harmonicConjunctions(points1, points2, n, orb)
                                                       : chart::harmonicConjunctions(points1, n, orb);
    const std::vector<int> counts = chart::conjunctionCounts(found);
    const std::vector<int> strongest = chart::strongestHarmonics(counts);

    std::vector<std::string> lines = {padded("Armónico  Pares  Pares conjuntos en la carta del armónico", 79), ""};
    for (std::size_t h = 0; h < found.size(); ++h) {
        const bool strong = std::find(strongest.begin(), strongest.end(), static_cast<int>(h) + 1) != strongest.end();
        char head[32];
        std::snprintf(head, sizeof head, "%6zu %s %5d   ", h + 1, strong ? "*" : " ", counts[h]);
        std::string line = head;
        for (const chart::PointPair& pair : found[h])
            line += std::string(names1[static_cast<std::size_t>(pair.first)]) + "-" +
                    std::string(names2[static_cast<std::size_t>(pair.second)]) + " ";
        lines.push_back(line);
    }
    showInPager(r.cp437(synastry ? " Conjunciones en armónicos entre las cartas " : " Conjunciones en armónicos "), lines);
    drawBars(counts, strongest, orb, synastry);
}

}  // namespace extended
