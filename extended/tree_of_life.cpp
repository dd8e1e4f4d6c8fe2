// "q": the tree of life with chart #1 (chart/tree_of_life.h). Each sephirah holds its planet's
// glyph with the planet's sign and its essential dignity (+5 domicile, +4 exaltation, -4 fall,
// -5 detriment); Malkuth holds the Ascendant for the Earth, and the hidden Daath, dashed, Pluto.
// Each path carries its Hebrew letter and its attribution; a sign's path is drawn bright with the
// number of the chart's planets in that sign, a planet's path with that planet's dignity.
#include "astro/angles.h"
#include "chart/tree_of_life.h"
#include "extended/command_texts.h"
#include "extended/module.h"
#include "extended/sky.h"

#include <array>
#include <cmath>
#include <string>

namespace extended {

namespace {

struct Place {
    double x, y;
};
// Sephiroth 1..10 and Daath, as the tree is drawn: the pillar of mercy on the right; the lists
// of the paths and the sephiroth to the right of the tree.
constexpr double middle = -110, pillar = 120;
constexpr std::array<Place, 11> places = {{
    {middle, 180}, {middle + pillar, 130}, {middle - pillar, 130}, {middle + pillar, 30},
    {middle - pillar, 30}, {middle, -10}, {middle + pillar, -100}, {middle - pillar, -100},
    {middle, -145}, {middle, -200}, {middle, 90},
}};
constexpr double radius = 22;
constexpr double listLeft = 60;
constexpr std::array<std::string_view, 3> elementNames = {"Aire", "Agua", "Fuego"};
constexpr std::array<std::string_view, 11> bodyNames = {
    "Tierra", "Sol", "Luna", "Mercurio", "Venus", "Marte", "Júpiter", "Saturno", "Urano", "Neptuno", "Plutón"};

std::string signedNumber(int n) {
    std::string text = n > 0 ? "+" : "";
    return text += std::to_string(n);
}

void centredText(double x, double y, const std::string& cp437Text, int colour) {
    resident().drawText(x - 4.0 * static_cast<double>(cp437Text.size()), y, cp437Text, colour);
}

// The circle, the name above it (beside it for Malkuth), the planet's glyph, sign and dignity.
void drawSephirah(const ChartPoints& chart, std::size_t s, int ink, int bright) {
    ResidentInterface& r = resident();
    const Place p = places[s];
    const chart::Sephirah& sephirah = chart::sephiroth[s];
    if (s == chart::daath) {
        for (int k = 0; k < 24; k += 2) {
            const double a = k * astro::pi / 12, b = (k + 1) * astro::pi / 12;
            r.drawLine(p.x + radius * std::cos(a), p.y + radius * std::sin(a), p.x + radius * std::cos(b),
                       p.y + radius * std::sin(b), ink);
        }
    } else {
        drawCircle(p.x, p.y, radius, ink);
    }
    if (s + 1 == chart::sephirothCount)
        r.drawText(p.x + radius + 6, p.y + 4, std::string(sephirah.name), bright);
    else
        centredText(p.x, p.y + radius + 11, std::string(sephirah.name), bright);
    const int body = sephirah.body;
    if (body < 0) {
        // The Earth: the Ascendant's sign, when the birth time is known.
        centredText(p.x, p.y + 12, "Asc", ink);
        if (!(r.birthFields(1).timeError > 11.9)) centredText(p.x, p.y - 6, std::string(signName(chart.longitudes[11])), ink);
        return;
    }
    const double longitude = chart.longitudes[body];
    r.drawPointGlyph(body, p.x, p.y + 6, r.pointColour(body));
    centredText(p.x, p.y - 6, std::string(signName(longitude)) + signedNumber(chart::essentialDignity(body, longitude)),
                ink);
}

}  // namespace

bool Operations::treeOfLife() {
    ResidentInterface& r = resident();
    const ChartPoints chart = chartPoints(1);
    const int ink = r.inkColour();
    const int bright = r.graphicsScreen().mono ? ink : 14;
    r.graphicsMode();
    r.clearGraphics();
    r.drawText(-316, 236, r.cp437("Arbol de la Vida de ") + r.birthFields(1).name, ink);

    int inSign[12] = {};
    for (int body = 1; body <= 10; ++body)
        ++inSign[static_cast<int>(astro::normalize360(chart.longitudes[body]) / 30) % 12];
    r.drawText(listLeft, 226, r.cp437("Senderos (planetas en el signo)"), ink);
    double row = 212;
    for (const chart::TreePath& path : chart::treePaths) {
        std::string figure;
        bool lit = false;
        switch (path.kind) {
            case chart::PathKind::element: figure = elementNames[static_cast<std::size_t>(path.attribution)]; break;
            case chart::PathKind::planet: {
                const int dignity = chart::essentialDignity(path.attribution, chart.longitudes[path.attribution]);
                figure = std::string(bodyNames[static_cast<std::size_t>(path.attribution)]) + " " + signedNumber(dignity);
                lit = dignity > 0;
                break;
            }
            case chart::PathKind::sign: {
                const int count = inSign[path.attribution];
                figure = std::string(signName(path.attribution * 30.0)) + (count ? " " + std::to_string(count) : "");
                lit = count > 0;
                break;
            }
        }
        const int colour = lit ? bright : ink;
        r.drawText(listLeft, row, std::to_string(path.number) + " " + padded(path.letter, 7) + r.cp437(figure), colour);
        row -= 10;
        const Place a = places[static_cast<std::size_t>(path.from - 1)];
        const Place b = places[static_cast<std::size_t>(path.to - 1)];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        r.drawLine(a.x + radius * ux, a.y + radius * uy, b.x - radius * ux, b.y - radius * uy, colour);
        // The number beside the path: off the middle pillar where the crossing paths meet it, and
        // clear of Daath on the path that passes behind it.
        double t = a.y == b.y ? 0.3 : 0.5;
        const Place d = places[chart::daath];
        if (std::hypot(a.x + (b.x - a.x) * t - d.x, a.y + (b.y - a.y) * t - d.y) < radius + 8) t = 0.75;
        centredText(a.x + (b.x - a.x) * t + 8, a.y + (b.y - a.y) * t + 4, std::to_string(path.number), colour);
    }
    row -= 8;
    r.drawText(listLeft, row, r.cp437("Séfiras y sus planetas"), ink);
    for (std::size_t s = 0; s < chart::sephiroth.size(); ++s) {
        const chart::Sephirah& sephirah = chart::sephiroth[s];
        row -= 10;
        r.drawText(listLeft, row,
                   padded(sephirah.name, 10) + padded(sephirah.meaning, 14) +
                       r.cp437(bodyNames[static_cast<std::size_t>(std::max(sephirah.body, 0))]),
                   ink);
        drawSephirah(chart, s, ink, bright);
    }
    r.drawText(-316, -226, r.cp437("Dignidad: +5 domicilio, +4 exaltación, -4 caída, -5 exilio; Asc por la Tierra"),
               ink);
    return true;
}

}  // namespace extended
