// "G": one sign enlarged to the whole screen: its thirty degrees along a scale, the chart's points
// in it above (chart #2's below the scale in synastry) with their degrees, the cusps that fall in
// it, and the fixed stars of the catalogue in it to the magnitude limit ("Z"), at their longitudes
// of the chart's date, below. The menu offers the Sun's sign first.
#include "extended/figures.h"
#include "extended/module.h"
#include "extended/sky.h"
#include "extended/star_catalogue.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace extended {

namespace {

constexpr std::string_view signNames[] = {"Aries", "Tauro",  "Géminis",   "Cáncer",
                                          "Leo",   "Virgo",  "Libra",     "Escorpio",
                                          "Sagitario", "Capricornio", "Acuario", "Piscis"};
constexpr std::string_view signKeys = "1234567890ab";
constexpr double left = -300, right = 300, scaleY = 40;

double xOf(double degrees) { return left + (right - left) * degrees / 30; }

std::string minutesText(double degrees) {
    const double whole = std::floor(degrees);
    char text[16];
    std::snprintf(text, sizeof text, "%d°%02d'", static_cast<int>(whole),
                  static_cast<int>(std::floor((degrees - whole) * 60)));
    return text;
}

// Labels along a row, each at the first of the levels below (or above) where it does not touch
// the one before it: the level it took, or none when every level is taken there (crowded).
class Levels {
public:
    Levels(double firstY, double step, int count)
        : y_(firstY), step_(step), ends_(static_cast<std::size_t>(count), -1e9) {}
    std::optional<double> place(double x, double width, bool crowdedTakesLast) {
        for (std::size_t k = 0; k < ends_.size(); ++k)
            if (x > ends_[k] + 4) {
                ends_[k] = x + width;
                return y_ + step_ * static_cast<double>(k);
            }
        if (!crowdedTakesLast) return std::nullopt;
        ends_.back() = x + width;
        return y_ + step_ * static_cast<double>(ends_.size() - 1);
    }

private:
    double y_, step_;
    std::vector<double> ends_;
};

void drawScale(int sign) {
    ResidentInterface& r = resident();
    const int ink = r.inkColour();
    r.drawLine(xOf(0), scaleY, xOf(30), scaleY, ink);
    for (int d = 0; d <= 30; ++d) {
        const double h = d % 5 == 0 ? 8 : 4;
        r.drawLine(xOf(d), scaleY - h, xOf(d), scaleY + h, ink);
        if (d % 5 == 0) {
            const std::string text = std::to_string(d);
            r.drawText(xOf(d) - 4.0 * static_cast<double>(text.size()), scaleY - 12, text, ink);
        }
    }
    r.drawText(-316, 236, r.cp437(std::string(signNames[sign]) + " en ampliación"), ink);
}

void drawCusps(const chart::ChartRecord& c, int sign) {
    ResidentInterface& r = resident();
    if (c.timeUncertain) return;
    for (int k = 1; k <= 12; ++k) {
        const double within = c.cusp[k] - 30.0 * sign;
        if (within < 0 || within >= 30) continue;
        const double x = xOf(within);
        for (double y = -200; y < 200; y += 8) r.drawLine(x, y, x, y + 4, r.inkColour());
        r.drawText(x + 3, 200, "Casa " + std::to_string(k), r.inkColour());
    }
}

// The points of a chart in the sign: glyphs above the scale (below for chart #2), each on its
// degree, with its position.
void drawPoints(const chart::ChartRecord& c, int sign, bool below) {
    ResidentInterface& r = resident();
    const double direction = below ? -1 : 1;
    Levels levels(scaleY + direction * 40, direction * 30, 5);
    for (const int body : meaningfulPoints(c)) {
        const double within = c.longitude[body] - 30.0 * sign;
        if (within < 0 || within >= 30) continue;
        const double x = xOf(within);
        // A point is always drawn, over another if it must.
        const double y = *levels.place(x - 24, 48, true);
        const int colour = r.pointColour(body);
        r.drawLine(x, scaleY + direction * 10, x, y - direction * 10, colour);
        r.drawPointGlyph(body, x, y, colour);
        r.drawText(x - 24, y + direction * 18 + (below ? 0 : 8), r.cp437(minutesText(within)),
                   colour);
    }
}

void drawStars(const std::vector<CatalogueStar>& stars, const chart::ChartRecord& chart, int sign,
               bool lowerHalfTaken) {
    ResidentInterface& r = resident();
    const std::array<GlyphRecord, 26> marks = readStarMarks(r.starMarksPath());
    const bool lowRes = r.graphicsScreen().lowRes;
    const double top = lowerHalfTaken ? -150 : -40;
    Levels levels(top, -10, lowerHalfTaken ? 7 : 18);
    const int ink = r.inkColour();
    for (const CatalogueStar& star : stars) {
        if (star.magnitude > module().magnitudeLimit) continue;
        const double within =
            starOfDate(star.position, chart.dayNumber, chart.ayanamsa).longitude - 30.0 * sign;
        if (within < 0 || within >= 30) continue;
        const double x = xOf(within);
        r.drawGlyphRecord(x, scaleY - 20, marks[markIndex(star.magnitude, lowRes)], ink);
        // Named stars are labelled where there is room; the others keep their mark.
        if (star.name.empty()) continue;
        const std::optional<double> y =
            levels.place(x, 8.0 * static_cast<double>(star.name.size()), false);
        if (!y) continue;
        r.drawLine(x, scaleY - 26, x, *y + 2, ink);
        r.drawText(x + 2, *y, star.name, ink);
    }
}

void drawSign(int sign, bool twoCharts, const std::vector<CatalogueStar>& stars) {
    ResidentInterface& r = resident();
    r.graphicsMode();
    r.clearGraphics();
    const chart::ChartRecord& first = r.chartRecord(1);
    drawScale(sign);
    drawCusps(first, sign);
    drawPoints(first, sign, false);
    if (twoCharts) drawPoints(r.chartRecord(2), sign, true);
    drawStars(stars, first, sign, twoCharts);
    char limit[48];
    std::snprintf(limit, sizeof limit, "Estrellas hasta la magnitud %.1f", module().magnitudeLimit);
    r.drawText(-316, -228, r.cp437(limit), r.inkColour());
}

}  // namespace

void signEnlarged(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    r.restoreScreen();
    // A Sun that could not be computed offers Aries.
    const double sun = r.chartRecord(1).longitude[chart::sun];
    const int sunSign = std::isfinite(sun) ? static_cast<int>(std::fmod(std::fabs(sun), 360) / 30) : 0;
    std::string options = "s:El del Sol (" + std::string(signNames[sunSign]) + "),";
    for (int k = 0; k < 12; ++k)
        options += std::string(1, signKeys[static_cast<std::size_t>(k)]) + ":" + std::string(signNames[k]) + ",";
    const char key = r.optionMenu(1, 1, 26, r.cp437(" Signo"), r.cp437(options));
    if (r.cancelled()) return r.restoreScreen();
    const auto chosen = signKeys.find(key);
    const int sign = chosen == std::string_view::npos ? sunSign : static_cast<int>(chosen);
    // Without the catalogue the sign is drawn with its points alone.
    const std::vector<CatalogueStar> stars = readStarCatalogue(r.starCataloguePath());
    const bool twoCharts = r.synastryShown();
    holdFigure([&] { drawSign(sign, twoCharts, stars); });
}

}  // namespace extended
