// "M": the midpoint dial. The chart's points on a dial of 90 degrees (or 45, 22.5, 360), 0 at the
// top and counting anticlockwise, with the midpoint trees of the point chosen (or of every point):
// every pair of two other points whose midpoint axis falls within the orb of it on the dial. A
// branch is drawn as the chord between its two points, which the pointer of the focus crosses at
// right angles when the midpoint is exact; the trees are listed beside the dial and, whole, in the
// pager with "d". In synastry the points of both charts take part.
#include "chart/midpoints.h"
#include "extended/figures.h"
#include "extended/command_texts.h"
#include "extended/module.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace extended {

namespace {

// Asks for a focus, an orb and a dial size, fills one Dial with the points and the branches found,
// and then draws or lists it on demand. The Dial is only read once it is filled, and its branches
// refer to points by position, so the points must not be reordered or removed afterwards.
// Everything placed on the circle goes through the same conversion from longitude to screen, which
// keeps ticks, glyphs, pointers and chords in line with each other. The figure and the text list
// share the wording of a branch.
constexpr double degree = std::numbers::pi / 180;
constexpr double centreX = -150, centreY = -10, radius = 135;
constexpr double listX = 50, listTop = 214, lineHeight = 10;
// Rows ten units apart run from 214 down to -204.
constexpr int listRows = 42;

// The focus, first and second of a branch are positions in points. The modulus is the span of the
// whole dial in degrees and must be above zero, since positions are divided by it.
struct Dial {
    std::vector<chart::FigurePoint> points;
    std::vector<chart::TreeBranch> branches;
    double modulus = 90, orb = 1.5;
    bool twoCharts = false;
};

struct Place {
    double x, y;
};

// The position is stretched to a full turn and added to 90, which puts 0 at the top. On the
// 90-degree dial, position 10 becomes 40 degrees of turn and an angle of 130, to the left of the
// top because y grows upwards.
Place onDial(double longitude, double modulus, double r) {
    const double angle = (90 + chart::dialPosition(longitude, modulus) / modulus * 360) * degree;
    return {centreX + r * std::cos(angle), centreY + r * std::sin(angle)};
}

std::string number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "90", "45", "22.5", "360".
std::string spanText(double modulus) { return number(modulus, modulus == std::floor(modulus) ? 0 : 1); }

// The index is a position in the dial's points, not a body number; the same body can stand there
// twice, once for each chart.
std::string label(const Dial& dial, int index) {
    const chart::FigurePoint& p = dial.points[static_cast<std::size_t>(index)];
    return pointLabel(p.chart, p.body, dial.twoCharts);
}

// "Sol = Luna/Marte 0.3", UTF-8.
std::string branchText(const Dial& dial, const chart::TreeBranch& b) {
    return label(dial, b.focus) + " = " + label(dial, b.first) + "/" + label(dial, b.second) +
           " " + number(b.distance, 2);
}

void drawFrame(const Dial& dial) {
    ResidentInterface& r = resident();
    const int ink = r.inkColour();
    constexpr int steps = 180;
    for (int k = 0; k < steps; ++k) {
        const double a = k * 2 * std::numbers::pi / steps, b = (k + 1) * 2 * std::numbers::pi / steps;
        r.drawLine(centreX + radius * std::cos(a), centreY + radius * std::sin(a),
                   centreX + radius * std::cos(b), centreY + radius * std::sin(b), ink);
    }
    // A tick every ninetieth of the dial, longer every fifth; figures every sixth of it.
    for (int k = 0; k < 90; ++k) {
        const double at = dial.modulus * k / 90;
        // Ticks follow the dial's size: they are 1 degree apart at 90, 4 at 360 and a quarter of a
        // degree at 22.5.
        const Place in = onDial(at, dial.modulus, radius - (k % 5 == 0 ? 8 : 4));
        const Place out = onDial(at, dial.modulus, radius);
        r.drawLine(in.x, in.y, out.x, out.y, ink);
    }
    for (int k = 0; k < 6; ++k) {
        const double at = dial.modulus * k / 6;
        const Place p = onDial(at, dial.modulus, radius - 22);
        // Two decimals are enough for the sixths of each dial: 15 at 90, 7.50 at 45, 3.75 at 22.5.
        const std::string text = number(at, at == std::floor(at) ? 0 : 2);
        r.drawText(p.x - 4.0 * static_cast<double>(text.size()), p.y + 4, text, ink);
    }
}

void drawPoints(const Dial& dial) {
    ResidentInterface& r = resident();
    for (const chart::FigurePoint& p : dial.points) {
        // Chart #2 gets a ring of its own further out, so that points of the two charts at the
        // same position do not cover each other.
        const double ring = p.chart == 1 ? radius + 14 : radius + 30;
        const Place tickIn = onDial(p.longitude, dial.modulus, radius);
        const Place tickOut = onDial(p.longitude, dial.modulus, radius + 5);
        const Place glyph = onDial(p.longitude, dial.modulus, ring);
        r.drawLine(tickIn.x, tickIn.y, tickOut.x, tickOut.y, r.pointColour(p.body));
        r.drawPointGlyph(p.body, glyph.x, glyph.y, r.pointColour(p.body));
    }
}

void drawTrees(const Dial& dial) {
    ResidentInterface& r = resident();
    const double inner = radius - 10;
    // A focus usually has several branches; this remembers which pointers are done, so each is
    // drawn once, and a focus without branches gets none.
    std::vector<bool> pointerDrawn(dial.points.size(), false);
    for (const chart::TreeBranch& b : dial.branches) {
        const chart::FigurePoint& focus = dial.points[static_cast<std::size_t>(b.focus)];
        const int colour = r.pointColour(focus.body);
        if (!pointerDrawn[static_cast<std::size_t>(b.focus)]) {
            pointerDrawn[static_cast<std::size_t>(b.focus)] = true;
            const Place from = onDial(focus.longitude, dial.modulus, inner);
            // Half the modulus is half a turn on the dial, so the pointer passes through the
            // centre: on the 90-degree dial a focus at 10 points across to 55. Both ends count as
            // the axis of a midpoint.
            const Place to = onDial(focus.longitude + dial.modulus / 2, dial.modulus, inner);
            r.drawLine(from.x, from.y, to.x, to.y, colour);
        }
        const Place a = onDial(dial.points[static_cast<std::size_t>(b.first)].longitude,
                               dial.modulus, inner);
        const Place c = onDial(dial.points[static_cast<std::size_t>(b.second)].longitude,
                               dial.modulus, inner);
        r.drawLine(a.x, a.y, c.x, c.y, colour);
    }
}

void drawList(const Dial& dial) {
    ResidentInterface& r = resident();
    const int ink = r.inkColour();
    const std::size_t shown = std::min<std::size_t>(dial.branches.size(), listRows);
    for (std::size_t i = 0; i < shown; ++i) {
        // When the branches do not fit, the last row gives way to a count of the rest. With 50
        // branches, 41 are written and row 42 reports 9 more, the one it displaced included.
        const bool last = i + 1 == shown && dial.branches.size() > shown;
        const std::string text =
            last ? "... y " + std::to_string(dial.branches.size() - i) + " más (d: lista)"
                 : branchText(dial, dial.branches[i]);
        r.drawText(listX, listTop - lineHeight * static_cast<double>(i), r.cp437(text), ink);
    }
    if (dial.branches.empty())
        r.drawText(listX, listTop, r.cp437("Ningún punto medio en el orbe"), ink);
}

// Sets graphics mode and clears the screen itself on each call, because it also runs again after
// the text list has been shown.
void drawDial(const Dial& dial) {
    ResidentInterface& r = resident();
    r.graphicsMode();
    r.clearGraphics();
    drawFrame(dial);
    drawTrees(dial);
    drawPoints(dial);
    drawList(dial);
    r.drawText(-316, 236,
               r.cp437("Puntos medios, dial de " + spanText(dial.modulus) +
                       "°, orbe " + number(dial.orb, 2) + "°"),
               r.inkColour());
}

// Writes out all the branches, without the row limit of the figure.
void listTrees(const Dial& dial) {
    ResidentInterface& r = resident();
    r.clearText();
    for (const chart::TreeBranch& b : dial.branches) r.appendLine(r.cp437(branchText(dial, b)));
    if (dial.branches.empty()) r.appendLine(r.cp437("Ningún punto medio en el orbe"));
    r.showText(r.cp437("ARBOLES DE PUNTOS MEDIOS, DIAL DE " + spanText(dial.modulus) + "°"));
}

// The dial's modulus of a key of its menu.
double modulusOfKey(char key) {
    switch (key) {
        case '4': return 45;
        case '2': return 22.5;
        case '3': return 360;
        // Takes in '9' and also whatever the menu returns when it is left; the caller checks for
        // that before going on.
        default: return 90;
    }
}

}  // namespace

void midpointDial(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    r.restoreScreen();
    const std::string chosen = chooseChartPoint(1, 2, "\\tel punto");
    if (r.cancelled() || chosen.empty()) return r.restoreScreen();
    const char letter = chosen.front();
    const int focusBody = chart::bodyIndex(letter);
    // 't' stands for all points and is let through whatever body index it yields. Any other letter
    // must name a body from 0 to the Midheaven.
    if (letter != 't' && (focusBody < 0 || focusBody > chart::midheaven)) {
        r.restoreScreen();
        return r.showStatus(r.cp437("Elija un planeta, el Nodo, el Asc o el MC"));
    }
    Dial dial;
    dial.orb = r.numericChooser(1, 2, 17, r.cp437(" Orbe"), 1.5, 0.1, 1, 0.1, {0, 30});
    if (r.cancelled()) return r.restoreScreen();
    dial.modulus = modulusOfKey(
        r.optionMenu(1, 2, 14, r.cp437(" Dial"), r.cp437("9:90°,4:45°,2:22.5°,3:360°,")));
    // The modulus has already been set from the menu's key here, but it goes unused when the menu
    // was cancelled.
    if (r.cancelled()) return r.restoreScreen();

    dial.twoCharts = r.synastryShown();
    std::vector<int> foci;
    for (int slot = 1; slot <= (dial.twoCharts ? 2 : 1); ++slot) {
        const chart::ChartRecord& c = r.chartRecord(slot);
        for (const int body : meaningfulPoints(c)) {
            // The size before the push is the position the point is about to take, so this line
            // must stay ahead of the next one. In synastry a chosen body can become a focus in
            // each chart, and if neither chart offers it, foci stays empty.
            if (letter == 't' || body == focusBody) foci.push_back(static_cast<int>(dial.points.size()));
            dial.points.push_back({slot, body, c.longitude[body]});
        }
    }
    dial.branches = chart::midpointTrees(dial.points, foci, dial.modulus, dial.orb);
    // Both callbacks refer to the local dial, so they may run only while this function is still
    // active.
    holdFigure([&] { drawDial(dial); },
               [&](char key) {
                   if (key != 'd') return FigureKey::ignored;
                   listTrees(dial);
                   // The list has replaced the figure on the screen, so the dial has to be drawn
                   // anew.
                   return FigureKey::drawAgain;
               });
}

}  // namespace extended
