#include "graphics/transit_graph.h"

#include "astro/angles.h"
#include "astro/time.h"
#include "graphics/graphics_layer.h"
#include "graphics/wheel.h"
#include "platform/codepage.h"
#include "platform/graph.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace graphics {

namespace {

constexpr std::array<std::string_view, 16> pointNames = {
    "No", "So", "Lu", "Me", "Ve", "Ma", "Ju", "Sa", "Ur", "Ne", "Pl", "As", "MC", "Fo", "In", "Ax",
};
constexpr std::array<std::string_view, 12> monthNames = {
    "ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic",
};
constexpr int charWidth = 8;
// A day number that lands exactly on a midnight is read a little after it, so that the calendar
// gives that day and not the one before.
constexpr double pastMidnight = 1e-6;

struct LocalDate {
    int year = 0, month = 0, day = 0;
};

double differenceAt(const TransitGraph& graph, double day) {
    return graph.greenwichDifferenceAt ? graph.greenwichDifferenceAt(day) : 0;
}

LocalDate localDate(const TransitGraph& graph, double day) {
    LocalDate date;
    int hour = 0, minute = 0, second = 0;
    astro::dateFromDayNumber(day - differenceAt(graph, day) / 24 + pastMidnight, date.year,
                             date.month, date.day, hour, minute, second);
    return date;
}

// The Universal Time of a local midnight, at the difference of that day.
double midnight(const TransitGraph& graph, int year, int month, int day) {
    const double local = astro::dayNumber(year, month, day, 0, 0, 0);
    return local + differenceAt(graph, local) / 24;
}

std::string dateText(const LocalDate& date) {
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" +
           std::to_string(date.year);
}

// Text written on one row of the time axis, each label only where it clears the one before.
class AxisRow {
public:
    explicit AxisRow(int y) : y_(y) {}
    void label(int x, std::string_view text) {
        const int left = x - static_cast<int>(text.size()) * charWidth / 2;
        if (left < nextFree_) return;
        kernel().outTextXY(left, y_, text);
        nextFree_ = left + static_cast<int>(text.size() + 1) * charWidth;
    }

private:
    int y_;
    int nextFree_ = 0;
};

// The calendar along the time axis: a tick at every local day, month or year, whichever suits the
// length of the period, with its label on the first row and the larger unit on the second.
enum class Unit { day, month, year };

Unit axisUnit(double days) {
    if (days <= 62) return Unit::day;
    if (days <= 3 * 366) return Unit::month;
    return Unit::year;
}

void drawTimeAxis(const GraphFrame& frame, const TransitGraph& graph) {
    platform::Graph& g = kernel();
    const Unit unit = axisUnit(graph.lastDay - graph.firstDay);
    AxisRow first(frame.bottom + 4), second(frame.bottom + 14);
    LocalDate date = localDate(graph, graph.firstDay);
    if (unit != Unit::day) date.day = 1;
    if (unit == Unit::year) date.month = 1;
    bool opening = true;
    // A period so far from the calendar's days (a Greenwich difference of no real place) that
    // one midnight no longer comes after the other ends the axis there.
    double previous = -HUGE_VAL;
    for (;;) {
        const double day = midnight(graph, date.year, date.month, date.day);
        if (day > graph.lastDay || !(day > previous)) break;
        previous = day;
        if (day >= graph.firstDay) {
            const int x = graphColumn(frame, graph, day);
            g.line(x, frame.bottom, x, frame.bottom + 2);
            switch (unit) {
            case Unit::day:
                first.label(x, std::to_string(date.day));
                if (opening || date.day == 1)
                    second.label(x, std::string(monthNames[date.month - 1]) + " " +
                                        std::to_string(date.year));
                break;
            case Unit::month:
                first.label(x, monthNames[date.month - 1]);
                if (opening || date.month == 1) second.label(x, std::to_string(date.year));
                break;
            case Unit::year:
                first.label(x, std::to_string(date.year));
                break;
            }
            opening = false;
        }
        switch (unit) {
        case Unit::day:
            date = localDate(graph, day + 1);
            break;
        case Unit::month:
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
            break;
        case Unit::year:
            ++date.year;
            break;
        }
    }
}

void drawLongitudeAxis(const GraphFrame& frame) {
    platform::Graph& g = kernel();
    for (int degrees = 0; degrees <= 360; degrees += 30) {
        const int y = frame.bottom - (frame.bottom - frame.top) * degrees / 360;
        g.line(frame.left - 3, y, frame.left, y);
        if (degrees % 90 == 0) {
            const std::string text = std::to_string(degrees);
            g.outTextXY(frame.left - 5 - static_cast<int>(text.size()) * charWidth, y - 4, text);
        }
    }
}

void drawNatalLines(const GraphFrame& frame, const TransitGraph& graph) {
    platform::Graph& g = kernel();
    for (const chart::NatalPoint& point : graph.natalPoints) {
        const int y = graphRow(frame, graph, point.longitude);
        g.setColor(layer().slots.lightGrey);
        g.setLineStyle(platform::linestyle::dotted, 0, platform::linestyle::normalWidth);
        g.line(frame.left, y, frame.right, y);
        g.setLineStyle(platform::linestyle::solid, 0, platform::linestyle::normalWidth);
        g.setColor(layer().slots.ink);
        g.outTextXY(frame.right + 4, y - 4, pointNames[point.index]);
    }
}

// One curve a pixel column at a time. The longitude is followed across 0 and 360 and each step is
// drawn as well one turn up and down, so that the frame's clipping cuts it where it leaves the
// plot and it comes in again at the other edge.
void drawCurve(const GraphFrame& frame, const TransitGraph& graph, int body) {
    platform::Graph& g = kernel();
    const double height = frame.bottom - frame.top;
    const double daysPerColumn = (graph.lastDay - graph.firstDay) / (frame.right - frame.left);
    auto value = [&](int column) {
        const double day = graph.firstDay + column * daysPerColumn;
        return astro::normalize360(graph.harmonic * chart::transitingLongitude(body, day, graph.trueNode, graph.zodiac));
    };
    auto rowOf = [&](double v) { return static_cast<int>(std::lround(height - v / 360 * height)); };
    double previous = value(0);
    for (int column = 1; column <= frame.right - frame.left; ++column) {
        double current = value(column);
        current += 360 * std::round((previous - current) / 360);
        for (const double turn : {-360.0, 0.0, 360.0})
            g.line(column - 1, rowOf(previous + turn), column, rowOf(current + turn));
        previous = astro::normalize360(current);
    }
}

}  // namespace

GraphFrame transitGraphFrame(int maxX, int maxY) {
    return {5 * charWidth, 30, maxX - 4 * charWidth, maxY - 26};
}

int graphColumn(const GraphFrame& frame, const TransitGraph& graph, double day) {
    return frame.left + static_cast<int>(std::lround((day - graph.firstDay) /
                                                     (graph.lastDay - graph.firstDay) *
                                                     (frame.right - frame.left)));
}

int graphRow(const GraphFrame& frame, const TransitGraph& graph, double longitude) {
    const double v = astro::normalize360(graph.harmonic * longitude);
    return frame.bottom - static_cast<int>(std::lround(v / 360 * (frame.bottom - frame.top)));
}

void drawTransitGraph(const WheelColours& colours, const TransitGraph& graph) {
    clearGraphics();
    platform::Graph& g = kernel();
    const GraphFrame frame = transitGraphFrame(screen().maxX, screen().maxY);
    g.setColor(layer().slots.ink);
    std::string title = platform::cp437("Tránsitos del ") +
                        dateText(localDate(graph, graph.firstDay)) + " al " +
                        dateText(localDate(graph, graph.lastDay));
    if (graph.harmonic != 1) title += "  " + harmonicLabel(graph.harmonic);
    if (graph.zodiac.sidereal()) title += "  " + chart::zodiacLabel(graph.zodiac);
    g.outTextXY(frame.left, 4, title);
    int x = frame.left;
    for (const int body : graph.bodies) {
        g.setColor(colours.planet[body]);
        g.outTextXY(x, 16, pointNames[body]);
        x += 4 * charWidth;
    }
    g.setColor(layer().slots.ink);
    g.rectangle(frame.left, frame.top, frame.right, frame.bottom);
    drawLongitudeAxis(frame);
    drawTimeAxis(frame, graph);
    drawNatalLines(frame, graph);
    g.setViewPort(frame.left, frame.top, frame.right, frame.bottom, true);
    for (const int body : graph.bodies) {
        g.setColor(colours.planet[body]);
        drawCurve(frame, graph, body);
    }
    g.setViewPort(0, 0, screen().maxX, screen().maxY, true);
}

}  // namespace graphics
