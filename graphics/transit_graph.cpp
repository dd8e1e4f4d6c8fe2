#include "graphics/transit_graph.h"

#include "astro/angles.h"
#include "astro/time.h"
#include "graphics/graphics_layer.h"
#include "graphics/wheel.h"
#include "platform/codepage.h"
#include "platform/graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace graphics {

namespace {

constexpr std::array<std::string_view, 16> pointNames = {
    "No", "So", "Lu", "Me", "Ve", "Ma", "Ju", "Sa", "Ur", "Ne", "Pl", "As", "MC", "Fo", "In", "Ax",
};
// The extra points after them: Lilith, Chiron, Ceres, Pallas, Juno, Vesta.
constexpr std::array<std::string_view, chart::extraPointCount> extraPointNames = {
    "Li", "Qu", "Ce", "Pa", "Jn", "Vs",
};
constexpr std::array<std::string_view, 12> monthNames = {
    "ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic",
};
constexpr int charWidth = 8;
// The labels on the right: 8 pixels high, a pixel apart at the least; a moved label stands a
// little further out, to leave its leader line room; a column holds names of two characters.
constexpr int labelHeight = 8, labelPitch = labelHeight + 1;
constexpr int leaderRoom = 8;
constexpr int labelColumnWidth = 2 * charWidth + leaderRoom + 4;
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

std::string_view pointName(int index) {
    if (index >= 0 && index < static_cast<int>(pointNames.size())) return pointNames[index];
    const int extra = index - chart::extraPointIndex(0);
    return extra >= 0 && extra < chart::extraPointCount ? extraPointNames[extra] : "??";
}

int bodyColour(const WheelColours& colours, int body) {
    return body < static_cast<int>(colours.planet.size()) ? colours.planet[body] : layer().slots.ink;
}

// A horizontal line of the graph: a natal point's own (aspect 1, the conjunction) or one of its
// aspects', at the longitude a body takes to make that aspect.
struct GraphLine {
    double longitude = 0;
    int aspect = 1;
    int point = 0;
};

bool validAspect(int aspect) { return aspect > 1 && aspect <= chart::aspectCount; }

// Each natal point's line, then those of its aspects at both sides; a line that falls on one the
// point already has (the opposition's other side, or any in a harmonic that folds them together)
// is drawn once.
std::vector<GraphLine> graphLines(const TransitGraph& graph) {
    std::vector<GraphLine> lines;
    for (const chart::NatalPoint& point : graph.natalPoints) {
        const std::size_t first = lines.size();
        lines.push_back({point.longitude, 1, point.index});
        for (const int aspect : graph.aspects) {
            if (!validAspect(aspect)) continue;
            for (const double side : {1.0, -1.0}) {
                const double longitude =
                    astro::normalize360(point.longitude + side * chart::aspects[aspect].angle);
                const bool drawn =
                    std::any_of(lines.begin() + first, lines.end(), [&](const GraphLine& l) {
                        const double apart = graph.harmonic * (l.longitude - longitude);
                        return std::fabs(std::remainder(apart, 360)) < 1e-6;
                    });
                if (!drawn) lines.push_back({longitude, aspect, point.index});
            }
        }
    }
    return lines;
}

int lineColour(const WheelColours& colours, const GraphLine& line) {
    return line.aspect == 1 ? layer().slots.lightGrey : colours.aspect[line.aspect - 1];
}

int labelColour(const WheelColours& colours, const GraphLine& line) {
    return line.aspect == 1 ? layer().slots.ink : colours.aspect[line.aspect - 1];
}

// The tops of labels wanted at the given tops (in ascending order), moved as little as they can
// be (least squares) so that each lies at least a pitch below the one before, all between least
// and most. Neighbours that would overlap are moved together as one block, centred on where its
// members want to be; the caller gives no more labels than the room holds.
std::vector<int> spreadApart(const std::vector<int>& wanted, int least, int most) {
    struct Block {
        std::size_t count;
        double sum;  // of each member's wanted top less its place in the block
        int top(int least, int most) const {
            const int lowest = most - static_cast<int>(count - 1) * labelPitch;
            const auto centred = static_cast<int>(std::lround(sum / static_cast<double>(count)));
            return std::clamp(centred, least, std::max(lowest, least));
        }
        int end(int least, int most) const {
            return top(least, most) + static_cast<int>(count) * labelPitch;
        }
    };
    std::vector<Block> blocks;
    for (const int top : wanted) {
        blocks.push_back({1, static_cast<double>(top)});
        while (blocks.size() > 1 &&
               blocks[blocks.size() - 2].end(least, most) > blocks.back().top(least, most)) {
            const Block last = blocks.back();
            blocks.pop_back();
            Block& joined = blocks.back();
            joined.sum += last.sum - static_cast<double>(last.count * joined.count) * labelPitch;
            joined.count += last.count;
        }
    }
    std::vector<int> tops;
    for (const Block& block : blocks)
        for (std::size_t k = 0; k < block.count; ++k)
            tops.push_back(block.top(least, most) + static_cast<int>(k) * labelPitch);
    return tops;
}

void drawGraphLines(const GraphFrame& frame, const TransitGraph& graph, const WheelColours& colours) {
    platform::Graph& g = kernel();
    for (const GraphLine& line : graphLines(graph)) {
        const int y = graphRow(frame, graph, line.longitude);
        g.setColor(lineColour(colours, line));
        const int style = line.aspect == 1 ? platform::linestyle::dotted : aspectLineStyle(line.aspect);
        g.setLineStyle(style, 0, platform::linestyle::normalWidth);
        g.line(frame.left, y, frame.right, y);
        g.setLineStyle(platform::linestyle::solid, 0, platform::linestyle::normalWidth);
    }
}

// The leader lines first, then each label on a box of the paper colour, so that a leader that
// passes behind another label leaves it readable.
void drawLabels(const GraphFrame& frame, const std::vector<GraphLabel>& labels) {
    platform::Graph& g = kernel();
    for (const GraphLabel& label : labels) {
        if (!label.moved) continue;
        g.setColor(label.colour);
        g.line(frame.right + 1, label.lineRow, label.left - 2, label.top + labelHeight / 2 - 1);
    }
    g.setFillStyle(platform::fillstyle::solid, layer().slots.paper);
    for (const GraphLabel& label : labels) {
        g.bar(label.left, label.top, label.right, label.bottom);
        g.setColor(label.colour);
        g.outTextXY(label.left, label.top, label.text);
    }
}

// The aspects drawn, after the bodies on the legend's row, each in its colour.
void drawAspectLegend(const WheelColours& colours, const TransitGraph& graph, int x) {
    platform::Graph& g = kernel();
    for (const int aspect : graph.aspects) {
        if (!validAspect(aspect)) continue;
        g.setColor(colours.aspect[aspect - 1]);
        g.outTextXY(x, 16, chart::aspects[aspect].shortCode.substr(0, 2));
        x += 3 * charWidth;
    }
}

// One curve a pixel column at a time. The longitude is followed across 0 and 360 and each step is
// drawn as well one turn up and down, so that the frame's clipping cuts it where it leaves the
// plot and it comes in again at the other edge. Columns without a position (an extra point beyond
// its table) are left empty.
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
        if (std::isnan(current) || std::isnan(previous)) {
            previous = current;
            continue;
        }
        current += 360 * std::round((previous - current) / 360);
        for (const double turn : {-360.0, 0.0, 360.0})
            g.line(column - 1, rowOf(previous + turn), column, rowOf(current + turn));
        previous = astro::normalize360(current);
    }
}

}  // namespace

GraphFrame transitGraphFrame(int maxX, int maxY, int labelColumns) {
    const int moreColumns = std::max(labelColumns, 1) - 1;
    return {5 * charWidth, 30, maxX - 4 * charWidth - moreColumns * labelColumnWidth, maxY - 26};
}

GraphLayout transitGraphLayout(int maxX, int maxY, const WheelColours& colours,
                               const TransitGraph& graph) {
    std::vector<GraphLine> lines = graphLines(graph);
    GraphLayout layout;
    layout.frame = transitGraphFrame(maxX, maxY);
    // A label's top lies 4 above its line; none goes above the plot's top or below its bottom.
    const int least = layout.frame.top - 4, most = layout.frame.bottom - 4;
    const int perColumn = (most - least) / labelPitch + 1;
    // The plot keeps at least about half the screen; the aspects' labels that find no room
    // then are left out, the natal points' own first kept.
    const int mostColumns = std::max(1, maxX / 2 / labelColumnWidth);
    const int needed = (static_cast<int>(lines.size()) + perColumn - 1) / perColumn;
    const int columns = std::clamp(needed, 1, mostColumns);
    std::stable_partition(lines.begin(), lines.end(),
                          [](const GraphLine& l) { return l.aspect == 1; });
    if (static_cast<int>(lines.size()) > columns * perColumn) lines.resize(columns * perColumn);
    layout.frame = transitGraphFrame(maxX, maxY, columns);

    for (const GraphLine& line : lines)
        layout.labels.push_back({std::string(pointName(line.point)), labelColour(colours, line),
                                 graphRow(layout.frame, graph, line.longitude)});
    std::stable_sort(layout.labels.begin(), layout.labels.end(),
                     [](const GraphLabel& a, const GraphLabel& b) { return a.lineRow < b.lineRow; });
    // Neighbours on the screen go to neighbouring columns, and each column is spread apart.
    for (int column = 0; column < columns; ++column) {
        std::vector<GraphLabel*> members;
        std::vector<int> wanted;
        for (std::size_t k = column; k < layout.labels.size(); k += columns) {
            members.push_back(&layout.labels[k]);
            wanted.push_back(layout.labels[k].lineRow - 4);
        }
        const std::vector<int> tops = spreadApart(wanted, least, most);
        for (std::size_t k = 0; k < members.size(); ++k) {
            GraphLabel& label = *members[k];
            label.moved = tops[k] != wanted[k];
            label.left = layout.frame.right + 4 + column * labelColumnWidth +
                         (label.moved ? leaderRoom : 0);
            label.top = tops[k];
            label.right = label.left + static_cast<int>(label.text.size()) * charWidth - 1;
            label.bottom = label.top + labelHeight - 1;
        }
    }
    return layout;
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
    const GraphLayout layout = transitGraphLayout(screen().maxX, screen().maxY, colours, graph);
    const GraphFrame& frame = layout.frame;
    g.setColor(layer().slots.ink);
    std::string title = platform::cp437("Tránsitos del ") +
                        dateText(localDate(graph, graph.firstDay)) + " al " +
                        dateText(localDate(graph, graph.lastDay));
    if (graph.harmonic != 1) title += "  " + harmonicLabel(graph.harmonic);
    if (graph.zodiac.sidereal()) title += "  " + chart::zodiacLabel(graph.zodiac);
    g.outTextXY(frame.left, 4, title);
    int x = frame.left;
    for (const int body : graph.bodies) {
        g.setColor(bodyColour(colours, body));
        g.outTextXY(x, 16, pointName(body));
        x += 4 * charWidth;
    }
    drawAspectLegend(colours, graph, x + charWidth);
    g.setColor(layer().slots.ink);
    g.rectangle(frame.left, frame.top, frame.right, frame.bottom);
    drawLongitudeAxis(frame);
    drawTimeAxis(frame, graph);
    drawGraphLines(frame, graph, colours);
    drawLabels(frame, layout.labels);
    g.setViewPort(frame.left, frame.top, frame.right, frame.bottom, true);
    for (const int body : graph.bodies) {
        g.setColor(bodyColour(colours, body));
        drawCurve(frame, graph, body);
    }
    g.setViewPort(0, 0, screen().maxX, screen().maxY, true);
}

}  // namespace graphics
