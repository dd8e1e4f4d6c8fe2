// "j": the planetary model, on and off. The solar system of chart #1's moment seen from the north
// pole of the ecliptic (chart/planetary_model.h): the Sun in the middle, the Earth and the planets
// on the circles of their present distances, drawn on a logarithmic scale so that Mercury's orbit
// and Pluto's both show, the zodiac round the edge with 0 Aries to the right and the longitudes
// counter-clockwise; from the Earth to the zodiac the line of each body's geocentric longitude,
// its glyph at the end. While it is on it is drawn wherever the wheel would be.
#include "chart/planetary_model.h"
#include "extended/chart_tools.h"
#include "extended/command_texts.h"
#include "extended/module.h"

#include "astro/angles.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace extended {

namespace {

constexpr double centreX = -98, centreY = -14;
constexpr double zodiacInner = 194, zodiacOuter = 220;
constexpr double outerOrbit = 186;  // where 50 astronomical units would be drawn
constexpr double legendLeft = 128;
constexpr int earthColour = 11;  // light cyan

chart::ModelPoint onScreen(chart::ModelPoint p) { return {centreX + p.x, centreY + p.y}; }
chart::ModelPoint polar(double radius, double longitude) {
    const double l = astro::degToRad(longitude);
    return onScreen({radius * std::cos(l), radius * std::sin(l)});
}

void drawZodiac(int ink) {
    ResidentInterface& r = resident();
    drawCircle(centreX, centreY, zodiacInner, ink);
    drawCircle(centreX, centreY, zodiacOuter, ink);
    for (int sign = 0; sign < 12; ++sign) {
        const chart::ModelPoint a = polar(zodiacInner, sign * 30.0), b = polar(zodiacOuter, sign * 30.0);
        r.drawLine(a.x, a.y, b.x, b.y, ink);
        const chart::ModelPoint label = polar((zodiacInner + zodiacOuter) / 2, sign * 30.0 + 15);
        r.drawText(label.x - 12, label.y + 4, std::string(signName(sign * 30.0)), ink);
    }
}

std::string longitudeText(double longitude) {
    char text[16];
    const double l = astro::normalize360(longitude);
    std::snprintf(text, sizeof text, "%2d %s", static_cast<int>(std::fmod(l, 30.0)), std::string(signName(l)).c_str());
    return text;
}

}  // namespace

void planetaryModel(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    module().planetaryModel = !module().planetaryModel;
    r.graphicsMode();
    r.redraw();
}

bool Operations::drawInPlaceOfWheel() {
    if (!module().planetaryModel) return false;
    ResidentInterface& r = resident();
    const chart::ChartRecord& record = r.chartRecord(1);
    chart::PlanetaryModel model = chart::planetaryModel(record.dayNumber, record.simplified);
    // In the chart's zodiac, like the Moon's line, which comes from the chart.
    if (record.ayanamsa != 0)
        for (chart::ModelBody& body : model) {
            body.helioLongitude = astro::normalize360(body.helioLongitude - record.ayanamsa);
            body.geoLongitude = astro::normalize360(body.geoLongitude - record.ayanamsa);
        }
    const bool mono = r.graphicsScreen().mono;
    const int ink = r.inkColour();
    r.graphicsMode();
    r.clearGraphics();
    const BirthFields moment = localMoment(record.dayNumber);
    r.drawText(-316, 236, r.cp437("Modelo planetario " + dateText(moment) + " " + clockText(moment) +
                                  " (polo norte de la eclíptica)"),
               ink);
    const double line = textLineHeight();
    r.drawText(-316, 236 - line,
               r.cp437("Distancias al Sol en escala logarítmica") + chart::siderealNote(record.zodiac),
               ink);
    drawZodiac(ink);

    // The orbits, the Sun, the bodies; then the lines from the Earth.
    r.drawPointGlyph(1, centreX, centreY, mono ? ink : r.pointColour(1));
    for (const chart::ModelBody& body : model) {
        const int colour = mono ? ink : body.body < 0 ? earthColour : r.pointColour(body.body);
        const double radius = chart::modelRadius(body.distance, outerOrbit);
        for (int k = 0; k < 90; k += 2) {  // dotted
            const chart::ModelPoint a = polar(radius, k * 4.0), b = polar(radius, k * 4.0 + 4);
            r.drawLine(a.x, a.y, b.x, b.y, colour);
        }
        const chart::ModelPoint p = onScreen(chart::drawnPlace(body, outerOrbit));
        for (const double d : {-1.5, 0.0, 1.5}) r.drawLine(p.x - 2, p.y + d, p.x + 2, p.y + d, colour);
    }
    const chart::ModelPoint earth = chart::drawnPlace(model[0], outerOrbit);
    r.drawText(centreX + earth.x + 4, centreY + earth.y - 4, "T", mono ? ink : earthColour);
    const auto lineTo = [&](int body, double geoLongitude) {
        const int colour = mono ? ink : r.pointColour(body);
        const chart::ModelPoint from = onScreen(earth);
        const chart::ModelPoint end = onScreen(chart::rayToCircle(earth, geoLongitude, zodiacInner));
        r.drawLine(from.x, from.y, end.x, end.y, colour);
        const chart::ModelPoint glyph = onScreen(chart::rayToCircle(earth, geoLongitude, zodiacInner - 12));
        r.drawPointGlyph(body, glyph.x, glyph.y, colour);
    };
    lineTo(1, model[0].geoLongitude);
    lineTo(2, record.longitude[2]);
    for (std::size_t i = 1; i < model.size(); ++i) lineTo(model[i].body, model[i].geoLongitude);

    // The legend: each body's heliocentric longitude, distance and geocentric longitude.
    r.drawText(legendLeft, 190, r.cp437("    helioc. dist. geoc."), ink);
    double y = 190 - line;
    for (const chart::ModelBody& body : model) {
        static constexpr const char* names[] = {"Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu"};
        char text[64];
        std::snprintf(text, sizeof text, "%-3s %s %5.1f %s", body.body < 0 ? "Tie" : names[body.body - 3],
                      longitudeText(body.helioLongitude).c_str(), body.distance,
                      body.body < 0 ? "" : longitudeText(body.geoLongitude).c_str());
        r.drawText(legendLeft, y, text, mono ? ink : body.body < 0 ? earthColour : r.pointColour(body.body));
        y -= line;
    }
    const std::string notes[] = {"Sol geoc.      " + longitudeText(model[0].geoLongitude),
                                 "Luna geoc.     " + longitudeText(record.longitude[2]), "",
                                 r.cp437("dist.: al Sol, en UA"), "T: la Tierra"};
    for (const std::string& note : notes) {
        y -= line;
        r.drawText(legendLeft, y, note, ink);
    }
    return true;
}

}  // namespace extended
