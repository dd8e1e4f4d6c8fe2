// "b": the biorhythms of chart #1 for the month around today (the clock's date): the physical
// (23 days), emotional (28) and intellectual (33) sine curves from the birth date, today marked,
// and the critical days, those on which a curve crosses the zero line (chart/biorhythms.h).
#include "chart/biorhythms.h"
#include "extended/chart_tools.h"
#include "extended/command_texts.h"
#include "extended/module.h"

#include "astro/time.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace extended {

namespace {

constexpr int daysBefore = 15, daysAfter = 15;
constexpr double left = -300, right = 300, zeroLine = 60, amplitude = 110;
constexpr int cycleColours[] = {12, 10, 9};  // light red, light green, light blue

// The local date `offset` days from a date.
BirthFields dayFrom(const BirthFields& date, int offset) {
    BirthFields d = date;
    astro::stepDate(d.year, d.month, d.day, offset);
    return d;
}

std::string percent(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%+4.0f%%", 100 * value);
    return text;
}

}  // namespace

void biorhythms(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    const BirthFields birth = r.birthFields(1);
    BirthFields today;
    r.defaultChart(today);
    const long lived = chart::daysLived(birth.year, birth.month, birth.day, today.year, today.month, today.day);
    const bool mono = r.graphicsScreen().mono;
    const int ink = r.inkColour();
    const double perDay = (right - left) / (daysBefore + daysAfter + 1);
    const auto x = [&](double dayOffset) { return left + (dayOffset + daysBefore) * perDay; };

    r.graphicsMode();
    r.clearGraphics();
    r.drawText(-316, 236, r.cp437("Biorritmos de ") + birth.name, ink);
    const double line = textLineHeight();
    r.drawText(-316, 236 - line, r.cp437("nacido el " + dateText(birth) + ", hoy " + dateText(today) + ": día " +
                                  std::to_string(lived) + " de su vida"),
               ink);
    // The frame, the zero line, a tick and the date every five days, today's cell marked.
    r.drawLine(left, zeroLine - amplitude, right, zeroLine - amplitude, ink);
    r.drawLine(left, zeroLine + amplitude, right, zeroLine + amplitude, ink);
    r.drawLine(left, zeroLine - amplitude, left, zeroLine + amplitude, ink);
    r.drawLine(right, zeroLine - amplitude, right, zeroLine + amplitude, ink);
    r.drawLine(left, zeroLine, right, zeroLine, ink);
    for (int d = -daysBefore; d <= daysAfter; ++d) {
        r.drawLine(x(d), zeroLine - 3, x(d), zeroLine + 3, ink);
        if ((d + daysBefore) % 5 == 0) {
            const BirthFields date = dayFrom(today, d);
            r.drawText(x(d) + perDay / 2 - 20, zeroLine - amplitude - 6, twoDigits(date.day) + "/" + twoDigits(date.month), ink);
        }
    }
    for (const double edge : {x(0), x(1)})
        for (double y = zeroLine - amplitude; y < zeroLine + amplitude; y += 8)
            r.drawLine(edge, y, edge, y + 4, ink);
    r.drawText(x(0) - 12, zeroLine + amplitude + 12, "HOY", ink);

    // The curves, four points a day, and their names with today's value at noon under the dates.
    const double legendRow = zeroLine - amplitude - 10 - line;
    std::string values;
    for (std::size_t c = 0; c < chart::biorhythmCycles.size(); ++c) {
        const chart::BiorhythmCycle& cycle = chart::biorhythmCycles[c];
        const int colour = mono ? ink : cycleColours[c];
        double lastX = 0, lastY = 0;
        for (int step = 0; step <= 4 * (daysBefore + daysAfter + 1); ++step) {
            const double t = -daysBefore + step / 4.0;
            const double y = zeroLine + amplitude * chart::biorhythm(cycle.period, static_cast<double>(lived) + t);
            if (step > 0) r.drawLine(lastX, lastY, x(t), y, colour);
            lastX = x(t);
            lastY = y;
        }
        const std::string label = std::string(cycle.name) + " " + std::to_string(cycle.period) + "d " +
                                  percent(chart::biorhythm(cycle.period, static_cast<double>(lived) + 0.5));
        r.drawText(-300 + 210 * static_cast<double>(c), legendRow, r.cp437(label), colour);
    }

    // The critical days of the month, eight to a line.
    const std::vector<chart::CriticalDay> critical = chart::criticalDays(lived - daysBefore, lived + daysAfter);
    r.drawText(-316, legendRow - 2 * line, r.cp437("Días críticos (F físico, E emocional, I intelectual):"), ink);
    std::string days;
    double y = legendRow - 3 * line;
    for (std::size_t n = 0; n < critical.size(); ++n) {
        const BirthFields date = dayFrom(today, static_cast<int>(critical[n].days - lived));
        days += twoDigits(date.day) + "/" + twoDigits(date.month) + " " +
                chart::biorhythmCycles[static_cast<std::size_t>(critical[n].cycle)].letter + "   ";
        if (n % 8 == 7 || n + 1 == critical.size()) {
            r.drawText(-316, y, days, ink);
            days.clear();
            y -= line;
        }
    }
}

}  // namespace extended
