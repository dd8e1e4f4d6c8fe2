/*
 * Draws the small figure of a grouping's aspects and prints the dial analysis as text. For the
 * figure, each member's longitude becomes an angle from the Ascendant, then a pixel, and every
 * pair is joined by a line styled by its angle once snapped to a step of the code's harmonic. The
 * trace prints the recorded steps in the order they were made and then waits for a key. The two
 * paths share only the console and angle helpers and keep no state between calls.
 */
#include "harmonics/dial_screen.h"

#include "astro/angles.h"
#include "astro/time.h"
#include "chartdata/number_texts.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "ui/console_io.h"

#include <cmath>
#include <vector>

namespace harmonics {

namespace {

namespace linestyle = platform::linestyle;

// The angles of the figure and how their lines look; the colour is an entry of aspectColour.
struct AngleLine {
    int degrees;
    int style;
    // Index into the twelve-entry aspectColour table, so it must stay within 0 to 11.
    int colourEntry;
};
// Matching is on whole degrees, so an angle that is not whole needs its rounded value here:
// sevenths of the circle, 51.43, 102.86 and 154.29, are found as 51, 103 and 154.
constexpr AngleLine angleLines[] = {
    { 30, linestyle::solid,   5},  // semi-sextile
    { 45, linestyle::dashed,  9},  // semi-square
    { 51, linestyle::dotted,  0},  // septile family
    { 52, linestyle::dotted,  0},
    { 60, linestyle::solid,   2},  // sextile
    { 72, linestyle::solid,   3},  // quintile
    { 90, linestyle::dashed,  7},  // square
    {102, linestyle::dotted,  0},
    {103, linestyle::dotted,  0},
    {120, linestyle::solid,   1},  // trine
    {135, linestyle::dashed,  8},  // sesquiquadrate
    {144, linestyle::solid,   4},  // biquintile
    {150, linestyle::dotted, 10},  // quincunx
    {154, linestyle::dotted,  0},
    {155, linestyle::dotted,  0},
    {180, linestyle::dashed,  6},  // opposition
};

// The letter must occur in dialLetters, since a failed search would index far outside the table;
// drawDialFigure filters its letters first.
double longitudeOf(char letter, const chart::PointTable& longitude) {
    return longitude[dialLetters.find(letter)];
}

// Angle 0 lies left of the centre and angles grow counter-clockwise on the screen.
platform::Point figurePoint(const DialFigure& figure, double theta) {
    // The half turn puts angle 0 on the left, and subtracting the sine term below makes 90 land at
    // the bottom, as screen y grows downward.
    const double a = astro::degToRad(theta + 180);
    const auto pixels = [](double x) { return static_cast<int>(astro::roundHalfEven(x)); };
    return {figure.centreX + pixels(figure.lineRadius * std::cos(a)),
            figure.centreY - pixels(figure.lineRadius * figure.yscale * std::sin(a))};
}

platform::Console& console() { return platform::host().console(); }
void write(std::string_view utf8) { console().write(platform::cp437(utf8)); }

void writeCuts(const std::vector<DialTrace::Cut>& cuts) {
    for (const DialTrace::Cut& cut : cuts)
        write(chartdata::integerText(cut.position, 4) + chartdata::realText(cut.span, 6, 1));
    console().writeLine();
    console().writeLine();
}

void writeRuns(const DialTrace& trace) {
    for (std::size_t g = 0; g < trace.runs.size(); ++g) {
        const DialTrace::Run& run = trace.runs[g];
        write("Corte " + std::to_string(g + 1) + " ");
        // A run has one weight fewer than positions, so the weight at j - 1 belongs to the step
        // that leads to position j; the first position has none.
        for (std::size_t j = 0; j < run.positions.size(); ++j) {
            write(chartdata::realText(run.positions[j], 6, 1));
            if (j == 0) continue;
            ui::inverseVideo();
            write(chartdata::realText(run.weights[j - 1], 6, 2));
            ui::normalVideo();
        }
        write(chartdata::realText(run.sharpness, 6, 2));
        console().writeLine();
    }
}

}  // namespace

HarmonicLine harmonicLineStyle(double angle, const std::array<std::uint8_t, 12>& aspectColour,
                               int ink) {
    // Folding makes both ways round equal: 240 becomes 120 and gets the trine's line.
    const double folded = angle > 180 ? 360 - angle : angle;
    const long degrees = astro::roundHalfEven(folded);
    for (const AngleLine& line : angleLines)
        if (line.degrees == degrees) return {line.style, aspectColour[line.colourEntry]};
    // Angles without an entry, such as 0 or 40, get a solid line in the ink colour.
    return {linestyle::solid, ink};
}

void drawDialFigure(const DialFigure& figure, const chart::PointTable& longitude,
                    std::string_view zodiacLetters, std::string_view code,
                    const std::array<std::uint8_t, 12>& aspectColour) {
    platform::Graph& graph = graphics::kernel();
    const graphics::ColourSlots& slots = graphics::layer().slots;
    if (figure.fill) {
        graph.setFillStyle(platform::fillstyle::solid, slots.paper);
        // The ellipse's outline takes the current colour, so paper is set here too, or a rim would
        // show.
        graph.setColor(slots.paper);
        graph.fillEllipse(
            figure.centreX, figure.centreY, figure.discRadius,
            static_cast<int>(astro::roundHalfEven(figure.discRadius * figure.yscale)));
    }
    std::vector<double> theta;
    std::vector<platform::Point> points;
    for (const char letter : zodiacLetters) {
        if (dialLetters.find(letter) == std::string_view::npos) continue;
        const double t =
            astro::normalize360(figure.displayHarmonic *
                                (longitudeOf(letter, longitude) - longitude[chart::ascendant]));
        theta.push_back(t);
        points.push_back(figurePoint(figure, t));
    }
    // The first letter of the code carries the harmonic, so 'F' gives 5; an empty code gives 0,
    // which draws no lines and avoids the division below.
    const int h = code.empty() ? 0 : static_cast<unsigned char>(code.front()) - 'A';
    if (h > 0) {
        const double u = 360.0 / h;
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j) {
                // Snaps the pair to the nearest whole step: with h = 5, a difference of 140 gives
                // 1.94, so k = 2 and the line is styled as 144, though it still joins the true
                // points.
                const long k =
                    astro::roundHalfEven(h * astro::normalize360(theta[j] - theta[i]) / 360);
                const HarmonicLine line =
                    harmonicLineStyle(static_cast<double>(k) * u, aspectColour, slots.ink);
                graph.setLineStyle(line.style, 0, linestyle::normalWidth);
                graph.setColor(line.colour);
                graph.line(points[i].x, points[i].y, points[j].x, points[j].y);
            }
    }
    graph.setLineStyle(linestyle::solid, 0, linestyle::normalWidth);
}

void showDialTrace(const DialTrace& trace, GroupingRule rule, const Grouping& best,
                   double sharpness) {
    console().writeLine(platform::cp437(" Dial armónico "));
    // Runs one past the end so that the first body is printed again and closes the circle; the
    // empty test keeps the modulo from dividing by zero.
    for (std::size_t j = 0; j <= trace.sorted.size() && !trace.sorted.empty(); ++j) {
        const std::size_t at = j % trace.sorted.size();
        write(std::string(1, trace.sortedLetters[at]) + " " +
              astro::zodiacalText(trace.sorted[at]) + "   ");
    }
    console().writeLine();
    console().writeLine();
    console().writeLine(platform::cp437(" Cortes en bruto "));
    writeCuts(trace.rawCuts);
    if (!trace.joinedCuts.empty()) {
        console().writeLine(platform::cp437(" Cortes refinados "));
        writeCuts(trace.joinedCuts);
    }
    if (rule == GroupingRule::weightedGap) writeRuns(trace);
    // The two numbers: how many groupings the dial found and the span of the best one.
    write(" k,w, y r " + chartdata::integerText(trace.groupingCount, 3) +
          chartdata::realText(trace.bestSpan, 8, 2) + chartdata::realText(sharpness, 6, 2) + " " +
          best.dialLetters + " " + best.zodiacLetters + " " + best.code);
    console().writeLine();
    console().writeLine();
    for (;;) {
        const int key = ui::readKeyCode();
        if (key == platform::key::space || key == 'S' || key == 's' || key == platform::key::escape)
            return;
    }
}

}  // namespace harmonics
