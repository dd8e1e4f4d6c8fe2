// What the figures share: the keys of a figure on the screen and the names of the points.
#include "extended/figures.h"
#include "extended/module.h"
#include "platform/keyboard.h"

#include <string_view>

namespace extended {

namespace {

constexpr std::string_view shortNames[] = {
    "Nodo", "Sol", "Luna", "Mercurio", "Venus", "Marte", "Júpiter",
    "Saturno", "Urano", "Neptuno", "Plutón", "Asc", "MC",
};

// A figure of a sidereal chart names its zodiac in the bottom right corner.
void drawZodiacNote() {
    ResidentInterface& r = resident();
    const astro::Zodiac& zodiac = r.chartRecord(1).zodiac;
    if (!zodiac.sidereal()) return;
    const std::string label = chart::zodiacLabel(zodiac);
    r.drawText(316 - 8 * static_cast<double>(label.size()), -228, label, r.inkColour());
}

}  // namespace

void waitForKey() {
    if (resident().readKey() == 0) resident().readKey();
}

void holdFigure(const std::function<void()>& draw, const std::function<FigureKey(char)>& onKey) {
    ResidentInterface& r = resident();
    const auto drawFigure = [&] {
        draw();
        drawZodiacNote();
    };
    drawFigure();
    for (;;) {
        const std::uint8_t key = r.readKey();
        if (key == 0) {
            r.readKey();  // an extended key: none is a figure's
            continue;
        }
        if (key == platform::key::escape) break;
        if (key == 'p') {
            r.printScreen();
            continue;
        }
        const FigureKey answer = onKey ? onKey(static_cast<char>(key)) : FigureKey::ignored;
        if (answer == FigureKey::leave) break;
        if (answer == FigureKey::drawAgain) drawFigure();
    }
    r.redraw();
}

std::string pointName(int body) {
    return body >= 0 && body < static_cast<int>(std::size(shortNames))
               ? std::string(shortNames[body])
               : std::string("?");
}

std::string pointLabel(int chartNumber, int body, bool twoCharts) {
    return pointName(body) + (twoCharts ? std::to_string(chartNumber) : "");
}

std::vector<int> meaningfulPoints(const chart::ChartRecord& chart) {
    std::vector<int> points;
    const int last = chart.timeUncertain ? chart::pluto : chart::midheaven;
    for (int body = 0; body <= last; ++body) points.push_back(body);
    return points;
}

}  // namespace extended
