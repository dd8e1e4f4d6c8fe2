// "L": longitude against declination. Every point of the chart at its longitude (across, 0 Aries
// at the left) and declination (up, north), the ecliptic's own declination as a dotted curve, the
// bands beyond the obliquity (out of bounds) hatched, and the parallels (the same declination,
// a solid line) and contraparallels (the same declination across the equator, dashed) within the
// orb joined. In synastry the points of both charts are shown (chart #2's marked "2") and the
// pairs joined are those between the charts.
#include "chart/declinations.h"
#include "extended/figures.h"
#include "extended/module.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace extended {

namespace {

constexpr double left = -296, right = 304, scale = 6.5;  // pixels a degree of declination
constexpr double limit = 32;                             // the declinations the frame holds

double xOf(double longitude) { return left + (right - left) * longitude / 360; }
double yOf(double declination) { return std::clamp(declination, -limit, limit) * scale; }

struct GraphPoint {
    int slot, body;
    double longitude, declination;
};

std::vector<GraphPoint> pointsOf(int slot) {
    const chart::ChartRecord& c = resident().chartRecord(slot);
    std::vector<GraphPoint> points;
    for (const int body : meaningfulPoints(c))
        points.push_back({slot, body, c.longitude[body], c.declination[body]});
    return points;
}

std::vector<double> declinationsOf(const std::vector<GraphPoint>& points) {
    std::vector<double> d;
    for (const GraphPoint& p : points) d.push_back(p.declination);
    return d;
}

// The ecliptic's curve is drawn in the chart's zodiac, ayanamsa degrees behind the sky's.
void drawFrame(double obliquity, double ayanamsa) {
    ResidentInterface& r = resident();
    const int ink = r.inkColour();
    const double top = yOf(limit), bottom = yOf(-limit);
    r.drawLine(left, top, right, top, ink);
    r.drawLine(left, bottom, right, bottom, ink);
    r.drawLine(left, bottom, left, top, ink);
    r.drawLine(right, bottom, right, top, ink);
    r.drawLine(left, 0, right, 0, ink);
    // Out of bounds: hatched from the obliquity to the frame, north and south.
    for (double x = left; x < right; x += 12) {
        r.drawLine(x, yOf(obliquity), std::min(x + 12, right), top, ink);
        r.drawLine(x, yOf(-obliquity), std::min(x + 12, right), bottom, ink);
    }
    r.drawLine(left, yOf(obliquity), right, yOf(obliquity), ink);
    r.drawLine(left, yOf(-obliquity), right, yOf(-obliquity), ink);
    constexpr const char* signs[] = {"Ari", "Tau", "Gem", "Can", "Leo", "Vir",
                                     "Lib", "Esc", "Sag", "Cap", "Acu", "Pis"};
    for (int k = 0; k < 12; ++k) {
        const double x = xOf(30.0 * k);
        r.drawLine(x, bottom, x, bottom - 5, ink);
        r.drawText(x + 8, bottom - 8, signs[k], ink);
    }
    for (int d = -30; d <= 30; d += 10) {
        r.drawLine(left - 4, yOf(d), left, yOf(d), ink);
        const std::string text = std::to_string(std::abs(d));
        r.drawText(left - 24, yOf(d) + 4, text, ink);
    }
    for (int lambda = 0; lambda < 360; lambda += 3) {
        const double y = yOf(chart::eclipticDeclination(lambda + ayanamsa, obliquity));
        r.drawLine(xOf(lambda), y, xOf(lambda) + 1, y, ink);
    }
}

void drawPair(const GraphPoint& a, const GraphPoint& b, bool contraparallel, int colour) {
    ResidentInterface& r = resident();
    const double x0 = xOf(a.longitude), y0 = yOf(a.declination);
    const double x1 = xOf(b.longitude), y1 = yOf(b.declination);
    if (!contraparallel) return r.drawLine(x0, y0, x1, y1, colour);
    constexpr int dashes = 24;
    for (int k = 0; k < dashes; k += 2) {
        const double t0 = double(k) / dashes, t1 = double(k + 1) / dashes;
        r.drawLine(x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0, x0 + (x1 - x0) * t1,
                   y0 + (y1 - y0) * t1, colour);
    }
}

struct Graph {
    std::vector<GraphPoint> first, second;
    std::vector<chart::DeclinationPair> pairs;
    double orb = 1, obliquity = 23.44, ayanamsa = 0;
    bool twoCharts = false;
};

void drawGraph(const Graph& g) {
    ResidentInterface& r = resident();
    r.graphicsMode();
    r.clearGraphics();
    drawFrame(g.obliquity, g.ayanamsa);
    const std::vector<GraphPoint>& other = g.twoCharts ? g.second : g.first;
    for (const chart::DeclinationPair& p : g.pairs) {
        const GraphPoint& a = g.first[static_cast<std::size_t>(p.first)];
        drawPair(a, other[static_cast<std::size_t>(p.second)], p.contraparallel,
                 r.pointColour(a.body));
    }
    for (const std::vector<GraphPoint>* points : {&g.first, &g.second})
        for (const GraphPoint& p : *points) {
            const double x = xOf(p.longitude), y = yOf(p.declination);
            r.drawPointGlyph(p.body, x, y, r.pointColour(p.body));
            if (p.slot == 2) r.drawText(x + 7, y - 2, "2", r.pointColour(p.body));
        }
    char title[120];
    std::snprintf(title, sizeof title,
                  "Longitud/Declinación: paralelos (línea) y contraparalelos (trazos) a %.2f°",
                  g.orb);
    r.drawText(-316, 236, r.cp437(title), r.inkColour());
    r.drawText(-316, -228, r.cp437("Rayado: fuera de límites (más allá de la oblicuidad)"),
               r.inkColour());
}

}  // namespace

void declinationGraph(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    r.restoreScreen();
    Graph g;
    g.orb = r.numericChooser(1, 1, 17, r.cp437(" Orbe"), 1, 0.1, 1, 0.1, {0, 30});
    if (r.cancelled()) return r.restoreScreen();
    g.twoCharts = r.synastryShown();
    g.obliquity = r.chartRecord(1).obliquity;
    g.ayanamsa = r.chartRecord(1).ayanamsa;
    g.first = pointsOf(1);
    if (g.twoCharts) g.second = pointsOf(2);
    g.pairs = chart::declinationPairs(declinationsOf(g.first),
                                      declinationsOf(g.twoCharts ? g.second : g.first),
                                      !g.twoCharts, g.orb);
    holdFigure([&] { drawGraph(g); });
}

}  // namespace extended
