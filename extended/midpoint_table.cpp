// "@": the table of the chart's midpoints in a harmonic. Row i and column j hold the midpoint of
// points i and j (the shorter arc) multiplied by the harmonic, as its harmonic chart shows it; the
// diagonal holds the point itself in that chart. A cell is framed, in the colour of the point,
// when a chart point other than the two stands within the orb of the midpoint's axis in the
// harmonic chart (the orb in that chart's degrees). One chart: the lower half; in synastry the rows
// are chart #1's points, the columns chart #2's, and the points of both are looked for.
#include "astro/time.h"
#include "chart/midpoints.h"
#include "chart/point_codes.h"
#include "extended/figures.h"
#include "extended/module.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace extended {

namespace {

constexpr double left = -312, top = 222, cellWidth = 44, cellHeight = 30;

struct TablePoint {
    int slot, body;
    double longitude;
};

struct Table {
    std::vector<TablePoint> rows, columns, all;
    double harmonic = 4, orb = 1.5;
    bool twoCharts = false;
};

// "14Cap" and "52'" of a longitude.
void drawPosition(double x, double y, double longitude, int colour) {
    ResidentInterface& r = resident();
    const std::string text = astro::zodiacalText(longitude);  // "ddd Sss mm.m "
    std::string degrees = text.substr(0, 3);
    degrees.erase(0, degrees.find_first_not_of(' '));
    r.drawText(x + 2, y - 4, degrees + text.substr(4, 3), colour);
    r.drawText(x + 10, y - 15, text.substr(8, 2) + "'", colour);
}

void frameCell(double x, double y, int colour) {
    ResidentInterface& r = resident();
    const double x1 = x + cellWidth - 2, y1 = y - cellHeight + 2;
    r.drawLine(x, y, x1, y, colour);
    r.drawLine(x1, y, x1, y1, colour);
    r.drawLine(x1, y1, x, y1, colour);
    r.drawLine(x, y1, x, y, colour);
}

// The point nearest the midpoint's axis within the orb, other than the pair's own; -1 if none.
int pointOnMidpoint(const Table& t, const TablePoint& a, const TablePoint& b) {
    int found = -1;
    double best = t.orb;
    for (std::size_t k = 0; k < t.all.size(); ++k) {
        const TablePoint& p = t.all[k];
        const bool own = (p.slot == a.slot && p.body == a.body) || (p.slot == b.slot && p.body == b.body);
        if (own) continue;
        const double d = chart::harmonicDistance(a.longitude, b.longitude, p.longitude, t.harmonic);
        if (d <= best) {
            best = d;
            found = static_cast<int>(k);
        }
    }
    return found;
}

void drawTable(const Table& t) {
    ResidentInterface& r = resident();
    r.graphicsMode();
    r.clearGraphics();
    const int ink = r.inkColour();
    for (std::size_t j = 0; j < t.columns.size(); ++j) {
        const double x = left + cellWidth * static_cast<double>(j + 1);
        r.drawPointGlyph(t.columns[j].body, x + cellWidth / 2, top - cellHeight / 2,
                         r.pointColour(t.columns[j].body));
    }
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const double y = top - cellHeight * static_cast<double>(i + 1);
        r.drawPointGlyph(t.rows[i].body, left + cellWidth / 2, y - cellHeight / 2,
                         r.pointColour(t.rows[i].body));
        const std::size_t last = t.twoCharts ? t.columns.size() : i + 1;
        for (std::size_t j = 0; j < last; ++j) {
            const double x = left + cellWidth * static_cast<double>(j + 1);
            const TablePoint& a = t.rows[i];
            const TablePoint& b = t.columns[j];
            if (!t.twoCharts && i == j) {
                drawPosition(x, y, std::fmod(t.harmonic * a.longitude, 360), r.pointColour(a.body));
                continue;
            }
            drawPosition(x, y, chart::harmonicMidpoint(a.longitude, b.longitude, t.harmonic), ink);
            const int on = pointOnMidpoint(t, a, b);
            if (on >= 0) frameCell(x, y, r.pointColour(t.all[static_cast<std::size_t>(on)].body));
        }
    }
    char title[120];
    std::snprintf(title, sizeof title, "Puntos medios en el armónico %g, orbe %.2f° (recuadro: sobre un punto)",
                  t.harmonic, t.orb);
    r.drawText(-316, 236, r.cp437(title), ink);
    if (t.twoCharts)
        r.drawText(-316, -228, r.cp437("Filas: carta #1, columnas: carta #2"), ink);
}

std::vector<TablePoint> pointsOf(int slot) {
    const chart::ChartRecord& c = resident().chartRecord(slot);
    std::vector<TablePoint> points;
    for (const int body : meaningfulPoints(c)) points.push_back({slot, body, c.longitude[body]});
    return points;
}

}  // namespace

void harmonicMidpointTable(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    r.restoreScreen();
    Table t;
    t.harmonic = r.numericChooser(1, 1, 17, r.cp437(" Armónico"), 4, 1, 10, 1);
    if (r.cancelled() || !(t.harmonic > 0)) return r.restoreScreen();
    t.orb = std::fabs(r.numericChooser(1, 1, 17, r.cp437(" Orbe"), 1.5, 0.1, 1, 0.1));
    if (r.cancelled()) return r.restoreScreen();
    t.twoCharts = r.synastryShown();
    t.rows = pointsOf(1);
    t.columns = t.twoCharts ? pointsOf(2) : t.rows;
    t.all = t.rows;
    if (t.twoCharts) t.all.insert(t.all.end(), t.columns.begin(), t.columns.end());
    holdFigure([&] { drawTable(t); });
}

}  // namespace extended
