// The fixed stars: the stars near a point of the chart ("e"), every star to the magnitude limit
// by longitude ("E"), the limit itself ("Z"), and the sky of the birth as seen from the birth place
// ("z", azimuth and altitude) and on the equator ("l", right ascension and declination).
#include "astro/time.h"
#include "chartdata/orb_table.h"
#include "chartdata/point_names.h"
#include "chartdata/text_functions.h"
#include "extended/command_texts.h"
#include "extended/module.h"
#include "extended/sky.h"
#include "extended/star_catalogue.h"
#include "extended/star_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace extended {

namespace {

constexpr double degree = std::numbers::pi / 180;

// The cusps of the ruler's choice, by key, as its menu names them.
constexpr std::string_view cuspKeys = "1234567890od";
constexpr const char* cuspNames[] = {"Asc", "II", "III", "F.C.", "V", "VI",
                                     "Desc", "VIII", "IX", "M.C.", "XI", "XII"};

// The extra points chart #1 shows, offered by the point chooser after the sixteen under their
// keys.
using chartdata::extraPointKeys;

std::string extraPointEntries(const chart::ChartRecord& chart) {
    std::string entries;
    for (const int p : chart::shownExtraPoints(chart))
        entries += std::string(1, extraPointKeys[p]) + ":" +
                   chartdata::padded(resident().cp437(chartdata::extraPointNames[p]), 11) + ",";
    return entries;
}

// The extra point a chooser's answer names, if it names one the chart shows.
std::optional<int> extraPointOf(const chart::ChartRecord& chart, const std::string& code) {
    const auto p = extraPointKeys.find(code.front());
    if (code.size() != 1 || p == std::string_view::npos || !chart.extra[p].shown) return std::nullopt;
    return static_cast<int>(p);
}

std::string pointName(const std::string& code) {
    const auto letter = chartdata::bodyLetters.find(code.front());
    if (letter != std::string_view::npos) return std::string(chartdata::chooserPointNames[letter]);
    const auto cusp = code.size() > 1 ? cuspKeys.find(code[1]) : std::string_view::npos;
    return std::string("Regente de ") + (cusp == std::string_view::npos ? "?" : cuspNames[cusp]);
}

// The value with the decimals, right-aligned in at least width columns.
std::string number(double value, int width, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

struct StarLine {
    double longitude, latitude;
    std::string text;
};

// A star's line of the lists: name, designation, magnitude, longitude (in the chart's zodiac) and
// latitude of the chart's date.
StarLine starLine(const CatalogueStar& star, const ChartPoints& chart) {
    const StarOfDate of = starOfDate(star.position, chart.dayNumber, chart.ayanamsa);
    return {of.longitude, of.latitude,
            chartdata::padded(star.name, 20) + " " + chartdata::padded(star.designation, 11) +
                number(star.magnitude, 6, 2) + "  " + astro::zodiacalText(of.longitude) +
                astro::latitudeText(of.latitude)};
}

// The list in the text pager under its title, and when it is left the screen it was asked over.
// A list longer than the pager holds ends with a line that says how many stars did not fit.
void showList(const std::string& cp437Title, const std::vector<std::string>& cp437Lines) {
    ResidentInterface& r = resident();
    r.clearText();
    const std::size_t room = static_cast<std::size_t>(std::max(2, r.maxPagerLines()));
    for (std::size_t i = 0; i < cp437Lines.size(); ++i) {
        if (i + 1 == room && cp437Lines.size() > room) {
            r.appendLine(r.cp437("... y " + std::to_string(cp437Lines.size() - i) +
                                 " estrellas más"));
            break;
        }
        r.appendLine(cp437Lines[i]);
    }
    r.showText(cp437Title);
    r.restoreScreen();
}

// The catalogue, or a word on the screen that was showing when it cannot be read.
std::vector<CatalogueStar> catalogueOrMessage() {
    ResidentInterface& r = resident();
    std::vector<CatalogueStar> stars = readStarCatalogue(r.starCataloguePath());
    if (stars.empty()) {
        r.restoreScreen();
        r.showStatus(r.cp437("Sin datos de estrellas : ") + r.starCataloguePath());
    }
    return stars;
}

// A sidereal chart's lists say their zodiac on a line of their own, before the columns' heads.
void nameTheZodiac(std::vector<std::string>& lines) {
    const astro::Zodiac& zodiac = resident().chartRecord(1).zodiac;
    if (zodiac.sidereal()) lines.insert(lines.begin(), "Zodiaco: " + chart::zodiacLabel(zodiac));
}

// The heads over the columns of starLine.
std::string columnHeads() {
    ResidentInterface& r = resident();
    return chartdata::padded("Estrella", 21) + chartdata::padded(r.cp437("Designación"), 11) + "  Mag." +
           chartdata::padded("    Longitud", 15) + "  Latitud";
}

// "e": the stars near a point of chart #1, nearest first. By default only the principal stars,
// each within an orb that grows with its brightness; "t" takes every star within one orb. The
// choice and the orb are offered again the next time.
void nearPoint() {
    ResidentInterface& r = resident();
    ModuleState& state = module();
    const chart::ChartRecord& natal = r.chartRecord(1);
    const std::string code = chooseChartPoint(1, 2, "el punto", extraPointEntries(natal));
    if (r.cancelled() || code.empty()) return r.restoreScreen();
    const std::optional<int> extra = extraPointOf(natal, code);
    const char which = r.optionMenu(1, 2, 40, r.cp437(" Estrellas "),
                                    r.cp437("p:las principales, orbe según el brillo,"
                                            "t:todas, un mismo orbe,"));
    if (r.cancelled()) return r.restoreScreen();
    const bool principal = which == 'p';
    state.starOrb = r.numericChooser(1, 2, 17, r.cp437(principal ? " Orbe a mag. 4" : " Orbe"),
                                     state.starOrb, 0.5, 5, 0.1, {0, 30});
    if (r.cancelled()) return r.restoreScreen();
    const double orb = state.starOrb;
    const std::vector<CatalogueStar> stars = catalogueOrMessage();
    if (stars.empty()) return;
    const ChartPoints chart = chartPoints(1);
    const double pointLongitude =
        extra ? natal.extra[*extra].longitude
              : r.pointLongitude(code, chart.dayNumber, chart.latitude, chart.longitude);
    std::vector<std::pair<double, std::string>> near;
    for (const CatalogueStar& star : stars) {
        if (principal && !isPrincipalStar(star, state.magnitudeLimit)) continue;
        const StarLine line = starLine(star, chart);
        const double distance = std::fabs(std::remainder(line.longitude - pointLongitude, 360));
        if (distance <= (principal ? brightnessOrb(orb, star.magnitude) : orb))
            near.emplace_back(distance, line.text + number(distance, 7, 2));
    }
    std::sort(near.begin(), near.end());
    std::vector<std::string> lines{columnHeads() + "   Dist."};
    if (principal)
        lines.insert(lines.begin(),
                     r.cp437("Mag. hasta " + number(state.magnitudeLimit, 0, 1) +
                             " o con nombre; orbe " + number(brightnessOrb(orb, 1), 0, 2) +
                             "° a mag. 1, " + number(orb, 0, 2) + "° a mag. 4"));
    for (const auto& [distance, text] : near) lines.push_back(text);
    if (near.empty()) lines.push_back(r.cp437("Ninguna estrella dentro del orbe"));
    nameTheZodiac(lines);
    const std::string name =
        extra ? std::string(chartdata::extraPointNames[*extra]) : pointName(code);
    const std::string point = name + " (" + astro::zodiacalText(pointLongitude) + ")";
    showList(r.cp437(principal ? "Estrellas principales cerca de " + point
                               : "Estrellas a menos de " + number(orb, 0, 2) + "° de " + point),
             lines);
}

void allStars() {
    ResidentInterface& r = resident();
    const std::vector<CatalogueStar> stars = catalogueOrMessage();
    if (stars.empty()) return;
    const double limit = module().magnitudeLimit;
    const ChartPoints chart = chartPoints(1);
    std::vector<StarLine> chosen;
    for (const CatalogueStar& star : stars)
        if (star.magnitude <= limit) chosen.push_back(starLine(star, chart));
    std::sort(chosen.begin(), chosen.end(),
              [](const StarLine& a, const StarLine& b) { return a.longitude < b.longitude; });
    std::vector<std::string> lines{columnHeads()};
    for (const StarLine& line : chosen) lines.push_back(line.text);
    nameTheZodiac(lines);
    showList(r.cp437("Estrellas hasta la magnitud " + number(limit, 0, 1) + ", por longitud"),
             lines);
}

void chooseMagnitudeLimit() {
    ResidentInterface& r = resident();
    const double chosen = r.numericChooser(1, 1, 24, r.cp437(" Magnitud límite"),
                                           module().magnitudeLimit, 0.5, 1, 0.1, {-1.5, 6.5});
    r.restoreScreen();
    if (r.cancelled()) return;
    module().magnitudeLimit = std::clamp(chosen, -1.5, 6.5);
}

// Where a sky drawing puts a point, or nothing when the point is not shown.
struct Placed {
    bool shown = false;
    double x = 0, y = 0;
};

class SkyDrawing {
public:
    virtual ~SkyDrawing() = default;
    virtual Placed place(const SkyPoint& point) const = 0;
    virtual void frame() const = 0;
};

// The sky from the birth place: the zenith in the middle, the horizon the circle around it,
// altitude proportional to the distance from it; north up and east to the left, as a map of the
// sky held overhead.
class HorizonSky final : public SkyDrawing {
public:
    explicit HorizonSky(const ChartPoints& chart) : chart_(chart) {}
    Placed place(const SkyPoint& point) const override {
        const HorizonPlace h =
            horizonPlace(point, chart_.dayNumber, chart_.latitude, chart_.longitude);
        if (h.altitude < 0) return {};
        const double r = radius * (90 - h.altitude) / 90;
        return {true, centreX - r * std::sin(h.azimuth * degree),
                centreY + r * std::cos(h.azimuth * degree)};
    }
    void frame() const override {
        ResidentInterface& r = resident();
        const int ink = r.inkColour();
        for (int k = 0; k < 120; ++k) {
            const double a = k * 3 * degree, b = (k + 1) * 3 * degree;
            r.drawLine(centreX + radius * std::cos(a), centreY + radius * std::sin(a),
                       centreX + radius * std::cos(b), centreY + radius * std::sin(b), ink);
        }
        r.drawText(centreX - 4, centreY + radius + 14, "N", ink);
        r.drawText(centreX - 4, centreY - radius - 4, "S", ink);
        r.drawText(centreX - radius - 14, centreY + 4, "E", ink);
        r.drawText(centreX + radius + 6, centreY + 4, "O", ink);
        r.drawText(-316, 236, r.cp437("El cielo (Azimut/Altura)"), ink);
    }

private:
    static constexpr double centreX = 0, centreY = -8, radius = 212;
    ChartPoints chart_;
};

// The whole sky on the equator: right ascension growing to the left from 0h at the right edge,
// declination up; the place's horizon as a curve.
class EquatorialSky final : public SkyDrawing {
public:
    explicit EquatorialSky(const ChartPoints& chart) : chart_(chart) {}
    Placed place(const SkyPoint& point) const override {
        return {true, right - point.rightAscension * width / 360, point.declination * height / 180};
    }
    void frame() const override {
        ResidentInterface& r = resident();
        const int ink = r.inkColour();
        const double top = height / 2, left = right - width;
        r.drawLine(left, -top, right, -top, ink);
        r.drawLine(left, top, right, top, ink);
        r.drawLine(left, -top, left, top, ink);
        r.drawLine(right, -top, right, top, ink);
        r.drawLine(left, 0, right, 0, ink);
        for (int hour = 0; hour < 24; hour += 2) {
            const double x = right - hour * width / 24;
            r.drawLine(x, -top, x, -top - 4, ink);
            r.drawText(x - 8, -top - 8, number(hour, 0, 0) + "h", ink);
        }
        // The horizon: where the altitude is 0, tan(dec) = -cos(H) / tan(latitude), H the hour
        // angle from the Midheaven's right ascension.
        const double ramc = chart_.equatorial[12].rightAscension;
        const double tanPhi = std::tan(std::clamp(chart_.latitude, -89.9, 89.9) * degree);
        if (std::fabs(tanPhi) < 1e-6) return;  // at the equator the horizon is two meridians
        Placed last;
        for (int k = 0; k <= 360; k += 2) {
            const double H = (ramc - k) * degree;
            const double dec = std::atan(-std::cos(H) / tanPhi) / degree;
            const Placed p = place({static_cast<double>(k % 360), dec});
            if (last.shown && std::fabs(p.x - last.x) < width / 2)
                r.drawLine(last.x, last.y, p.x, p.y, r.pointColour(11));
            last = p;
        }
        r.drawText(-316, 236, r.cp437("Proyección ecuatorial (A. recta/Declinación)"), ink);
    }

private:
    static constexpr double right = 310, width = 620, height = 400;
    ChartPoints chart_;
};

void drawSky(const SkyDrawing& drawing) {
    ResidentInterface& r = resident();
    const std::vector<CatalogueStar> stars = catalogueOrMessage();
    if (stars.empty()) return;
    const std::array<GlyphRecord, 26> marks = readStarMarks(r.starMarksPath());
    const ChartPoints chart = chartPoints(1);
    const bool lowRes = r.graphicsScreen().lowRes;
    r.graphicsMode();
    r.clearGraphics();
    drawing.frame();
    const int ink = r.inkColour();
    for (const CatalogueStar& star : stars) {
        if (star.magnitude > module().magnitudeLimit) continue;
        const Placed p = drawing.place(starOfDate(star.position, chart.dayNumber).equatorial);
        if (p.shown) r.drawGlyphRecord(p.x, p.y, marks[markIndex(star.magnitude, lowRes)], ink);
    }
    for (int body = 1; body <= 10; ++body) {
        const Placed p = drawing.place(chart.equatorial[body]);
        if (p.shown) r.drawPointGlyph(body, p.x, p.y, r.pointColour(body));
    }
    r.drawText(200, 236, r.cp437("Mag. ≤ " + number(module().magnitudeLimit, 0, 1)), ink);
}

}  // namespace

bool starCommand(char key) {
    switch (key) {
        case 'e': nearPoint(); return true;
        case 'E': allStars(); return true;
        case 'Z': chooseMagnitudeLimit(); return true;
        case 'z': drawSky(HorizonSky(chartPoints(1))); return true;
        case 'l': drawSky(EquatorialSky(chartPoints(1))); return true;
        default: return false;
    }
}

}  // namespace extended
