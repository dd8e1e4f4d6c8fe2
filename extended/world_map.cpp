// The world map ("t"): the coastlines and borders at the chosen detail, and for each planet of
// the chart the meridians where it culminates and anticulminates and the curves where it rises
// and sets at the moment of the birth; in synastry the second chart's too.
#include "extended/world_map.h"

#include "extended/module.h"
#include "extended/sky.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace extended {

namespace {

using Bytes = std::vector<unsigned char>;

// The whole file, or as much of it as could be read: a stream iterator would throw on a read
// that fails (a directory in place of the file), where the stream's own copy stops.
Bytes fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string bytes = text.str();
    return {bytes.begin(), bytes.end()};
}

bool readWord(const Bytes& b, std::size_t at, int size, std::uint32_t& value) {
    if (at + static_cast<std::size_t>(size) > b.size()) return false;
    value = 0;
    for (int k = size - 1; k >= 0; --k) value = value << 8 | b[at + static_cast<std::size_t>(k)];
    return true;
}

}  // namespace

std::vector<MapLine> readMapLevel(const std::string& path, int level) {
    const Bytes b = fileBytes(path);
    std::vector<MapLine> lines;
    std::uint32_t levels = 0, at = 0, count = 0;
    if (b.size() < 6 || std::string(b.begin(), b.begin() + 4) != "RLB1" ||
        !readWord(b, 4, 2, levels) || level < 0 || static_cast<std::uint32_t>(level) >= levels ||
        !readWord(b, 6 + 8 * static_cast<std::size_t>(level), 4, at) ||
        !readWord(b, 10 + 8 * static_cast<std::size_t>(level), 4, count))
        return lines;
    std::size_t p = at;
    for (std::uint32_t line = 0; line < count; ++line) {
        std::uint32_t kind = 0, points = 0;
        if (!readWord(b, p, 1, kind) || !readWord(b, p + 1, 2, points)) break;
        p += 3;
        if (p + 4 * static_cast<std::size_t>(points) > b.size()) break;
        MapLine m;
        m.border = kind == 1;
        m.coordinates.reserve(2 * points);
        for (std::uint32_t k = 0; k < 2 * points; ++k, p += 2)
            m.coordinates.push_back(static_cast<std::int16_t>(b[p] | b[p + 1] << 8));
        lines.push_back(std::move(m));
    }
    return lines;
}

MapDetail mapDetail(char letter) {
    const int d = std::clamp(letter - '0', 0, 5);
    return {d / 2, d % 2 == 0};
}

namespace {

// Plate carree: longitude -180..180 across, latitude -90..90 up.
constexpr double mapHalfWidth = 310, mapHalfHeight = 155;
constexpr double mapX(double longitude) { return longitude * mapHalfWidth / 180; }
constexpr double mapY(double latitude) { return latitude * mapHalfHeight / 90 + 40; }

void drawCoasts(const std::vector<MapLine>& lines, bool borders, int coastColour,
                int borderColour) {
    ResidentInterface& r = resident();
    for (const MapLine& line : lines) {
        if (line.border && !borders) continue;
        const std::vector<std::int16_t>& c = line.coordinates;
        for (std::size_t k = 2; k + 1 < c.size(); k += 2) {
            const double lon0 = c[k - 2] / 100.0, lon1 = c[k] / 100.0;
            if (std::fabs(lon1 - lon0) > 180) continue;  // across the date line
            r.drawLine(mapX(lon0), mapY(c[k - 1] / 100.0), mapX(lon1), mapY(c[k + 1] / 100.0),
                       line.border ? borderColour : coastColour);
        }
    }
}

void drawFrame(int colour) {
    ResidentInterface& r = resident();
    const double top = mapY(90), bottom = mapY(-90);
    r.drawLine(-mapHalfWidth, top, mapHalfWidth, top, colour);
    r.drawLine(-mapHalfWidth, bottom, mapHalfWidth, bottom, colour);
    r.drawLine(-mapHalfWidth, top, -mapHalfWidth, bottom, colour);
    r.drawLine(mapHalfWidth, top, mapHalfWidth, bottom, colour);
}

// The lines of one chart's planets (Sun to Pluto). The glyph stands at the top of a
// culmination meridian for the first chart, at its foot for the second.
void drawPlanetLines(const ChartPoints& chart, char mode, bool second) {
    ResidentInterface& r = resident();
    const double top = mapY(90), bottom = mapY(-90);
    for (int body = 1; body <= 10; ++body) {
        const SkyPoint& point = chart.equatorial[body];
        const int colour = r.pointColour(body);
        if (mode != 'h') {
            const double mc = mapX(meridianLongitude(point, chart.dayNumber, true));
            const double ic = mapX(meridianLongitude(point, chart.dayNumber, false));
            r.drawLine(mc, top, mc, bottom, colour);
            for (double y = top; y > bottom; y -= 8) r.drawLine(ic, y, ic, y - 4, colour);
            r.drawPointGlyph(body, mc, second ? bottom - 10 : top + 10, colour);
        }
        if (mode != 'z') {
            for (const bool rising : {true, false}) {
                bool lastShown = false;
                double lastLon = 0, lastLat = 0;
                for (double lat = -84; lat <= 84; lat += 1) {
                    double lon = 0;
                    const bool shown = horizonLongitude(point, chart.dayNumber, lat, rising, lon);
                    if (shown && lastShown && std::fabs(lon - lastLon) < 90)
                        r.drawLine(mapX(lastLon), mapY(lastLat), mapX(lon), mapY(lat), colour);
                    lastShown = shown;
                    lastLon = lon;
                    lastLat = lat;
                }
            }
        }
    }
    // The birth place: a small cross.
    const double x = mapX(chart.longitude), y = mapY(chart.latitude);
    const int ink = r.inkColour();
    r.drawLine(x - 5, y, x + 5, y, ink);
    r.drawLine(x, y - 5, x, y + 5, ink);
}

}  // namespace

bool Operations::worldMap(char, char choice, bool secondChart) {
    ResidentInterface& r = resident();
    if (r.cancelled()) return true;
    ModuleState& state = module();
    if (choice == 'h' || choice == 'z' || choice == 'a') state.mapLines = choice;
    if (choice >= '0' && choice <= '5') state.mapDetail = choice;
    const MapDetail detail = mapDetail(state.mapDetail);
    const std::vector<MapLine> lines = readMapLevel(r.worldMapPath(), detail.level);
    if (lines.empty()) {
        r.restoreScreen();
        r.showStatus(r.cp437("Sin datos del mapa : ") + r.worldMapPath());
        return true;
    }
    r.graphicsMode();
    r.clearGraphics();
    const int ink = r.inkColour();
    drawFrame(ink);
    drawCoasts(lines, detail.borders, ink, r.graphicsScreen().mono ? ink : 8);
    drawPlanetLines(chartPoints(1), state.mapLines, false);
    if (secondChart) drawPlanetLines(chartPoints(2), state.mapLines, true);
    const char* what = state.mapLines == 'h' ? "horizonte" : state.mapLines == 'z' ? "meridianos"
                                                                                   : "horizonte y meridianos";
    r.drawText(-316, 236, r.cp437(std::string("Mapa terrestre: ") + what), ink);
    return true;
}

}  // namespace extended
