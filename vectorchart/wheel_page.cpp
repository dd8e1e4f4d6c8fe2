/*
 * Draws a chart page on a Canvas: a heading, the wheel and a table of positions. drawChartPage
 * takes places and sizes from layoutPage, then passes them to drawWheel and drawPositionTable,
 * which hold no state between calls. The wheel goes down in the order ring, cusps, aspects,
 * points, so later strokes lie over earlier ones. Its parts find their place through wheelPoint,
 * which turns a fraction of the radius and a longitude into page coordinates. Where points crowd,
 * spreadMarks moves their glyphs and texts along the circle, while ticks and degrees keep the true
 * longitude.
 */
#include "vectorchart/wheel_page.h"

#include "astro/angles.h"
#include "chart/chart_record.h"
#include "chartdata/point_names.h"
#include "graphics/stroke_glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <string_view>

namespace vectorchart {

namespace {

using astro::normalize360;

// Radii, fractions of the wheel's radius.
constexpr double ringOuter = 1.0, ringInner = 0.85, signGlyphRadius = 0.925;
// From the ring inwards a point puts tick, glyph, degrees and R one behind the other, so changing
// one radius or size can run it into its neighbour. A glyph 0.075 high centred at 0.74 reaches out
// to 0.7775, clear of the tick that ends at 0.82.
constexpr double pointTickInner = 0.82, pointGlyphRadius = 0.74, degreeRadius = 0.63;
constexpr double retroRadius = 0.555, aspectRadius = 0.42, houseNumberRadius = 0.46;
constexpr double angleLabelRadius = 1.1, angleLineEnd = 1.05;
constexpr double glyphSize = 0.075, degreeSize = 0.036, houseNumberSize = 0.032;
// The extent of a stroke glyph's design around its centre, in its own units.
constexpr double strokeGlyphHeight = 18;

constexpr int firstStrokePlanet = 13;
constexpr double tableTypeShare = 0.8;  // of a table row's height  // the node; the Sun is 14 ... Pluto 23

bool inSet(std::uint16_t set, int body) { return set >> body & 1; }

// The planet row of the wheel colours for a body: 0..10, then Fortune, "Infortunio", Antivertex.
int rowOf(int body) { return body <= 10 ? body : body - 2; }

// The texts of the points the stroke set has no glyph for.
std::string_view markText(int body) {
    switch (body) {
    case chart::fortune: return "Fo";
    case chart::infortunio: return "In";
    default: return "AX";
    }
}

std::string trimmedName(int body) {
    if (body >= chart::pointCount) return std::string(chartdata::listedPointName(body));
    std::string name(chart::longNames[std::size_t(body)]);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The mark of a point centred on (x, y): its stroke glyph, or its text.
void drawMark(Canvas& canvas, int body, double x, double y, double size, Colour colour) {
    if (body <= 10 || body >= chart::pointCount) {
        const int glyph = body <= 10 ? firstStrokePlanet + body
                                     : graphics::firstExtraGlyph + body - chart::pointCount;
        canvas.stroke(strokeGlyphPath(glyph, x, y, size), colour, size / 14);
        return;
    }
    canvas.text(x, y, markText(body), {Face::sansBold, size * 0.8, Align::centre, true}, colour);
}

// The angle at which a text along the radius at wheel angle `theta` reads left to right.
double radialTextAngle(double theta) {
    // The radius points to (-cos, sin) on the page; its direction, turned to read upright.
    double angle = astro::radToDeg(std::atan2(std::sin(astro::degToRad(theta)), -std::cos(astro::degToRad(theta))));
    // Half a turn keeps the text on the same radius but upright. At theta 30 the radius points to
    // 150 degrees, which becomes -30; at theta 0 it points to 180, which becomes 0.
    if (angle > 90) angle -= 180;
    if (angle < -90) angle += 180;
    return angle;
}

void drawRing(Canvas& canvas, const PaperColours& colours, const WheelGeometry& w) {
    const Colour ring = colours.of(colours.wheel.ring);
    const double R = w.radius;
    for (double r : {ringOuter, ringInner, aspectRadius})
        canvas.stroke(circlePath(w.centre.x, w.centre.y, r * R), ring, r == ringOuter ? 1.2 : 0.8);
    for (int degree = 0; degree < 360; ++degree) {
        // The test for 30 must come before the one for 5, as multiples of 30 are multiples of 5
        // too. A sign's boundary crosses the whole ring, 1.0 - 0.85 = 0.15.
        const double length = degree % 30 == 0 ? ringOuter - ringInner : degree % 5 == 0 ? 0.03 : 0.015;
        const Point from = wheelPoint(w, ringInner, degree), to = wheelPoint(w, ringInner + length, degree);
        canvas.stroke(linePath(from.x, from.y, to.x, to.y), ring, degree % 30 == 0 ? 0.8 : 0.4);
    }
    for (int sign = 1; sign <= 12; ++sign) {
        const Point p = wheelPoint(w, signGlyphRadius, 30.0 * sign - 15);
        canvas.beginGroup("sign", {{"data-sign", std::to_string(sign)}});
        canvas.stroke(strokeGlyphPath(sign, p.x, p.y, glyphSize * R),
                      colours.of(colours.wheel.signGlyph[std::size_t(sign)]), glyphSize * R / 14);
        canvas.endGroup();
    }
}

void drawCusps(Canvas& canvas, const ChartPicture& picture, const PaperColours& colours, const WheelGeometry& w) {
    // Indexed by house, so slot 0 is unused. An empty label also tells an ordinary cusp from one
    // of the four angles, which changes its colour, width and length below.
    static constexpr std::string_view angleLabels[13] = {"", "AS", "", "", "FC", "", "", "DS", "", "", "MC", "", ""};
    const double R = w.radius;
    for (int house = 1; house <= 12; ++house) {
        const double cusp = picture.cusp[std::size_t(house)];
        const bool angle = !angleLabels[std::size_t(house)].empty();
        const Colour colour = colours.of(angle ? colours.wheel.angle : colours.wheel.cusp);
        canvas.beginGroup("cusp", {{"data-house", std::to_string(house)}});
        const Point from = wheelPoint(w, aspectRadius, cusp);
        const Point to = wheelPoint(w, angle ? angleLineEnd : ringInner, cusp);
        canvas.stroke(linePath(from.x, from.y, to.x, to.y), colour, angle ? 1.4 : 0.6);
        if (angle) {
            const Point label = wheelPoint(w, angleLabelRadius, cusp);
            canvas.text(label.x, label.y, angleLabels[std::size_t(house)], {Face::sansBold, 0.045 * R, Align::centre, true},
                        colour);
        }
        const double next = picture.cusp[std::size_t(house % 12 + 1)];
        // normalize360 gives the house its true width across 0 Aries: from cusp 340 to 10 it is
        // 30, not -330, and the number stands at 355. A sum beyond 360 does no harm, as wheelPoint
        // takes its sine and cosine.
        const Point middle = wheelPoint(w, houseNumberRadius, cusp + normalize360(next - cusp) / 2);
        canvas.text(middle.x, middle.y, std::to_string(house), {Face::sans, houseNumberSize * R, Align::centre, true},
                    colours.of(colours.wheel.cusp));
        canvas.endGroup();
    }
}

void drawPoints(Canvas& canvas, const ChartPicture& picture, const PaperColours& colours, const WheelGeometry& w) {
    const double R = w.radius;
    // Parallel lists, one entry a mark: spreadMarks answers in the order it is given, so index k
    // means the same point in all of them.
    std::vector<int> bodies;
    std::vector<double> angles;
    std::vector<bool> retrograde;
    for (int body = 0; body < exportPointCount; ++body)
        if (inSet(picture.drawn, body)) {
            bodies.push_back(body);
            angles.push_back(picture.longitude[std::size_t(body)]);
            retrograde.push_back(picture.retrograde[std::size_t(body)]);
        }
    for (const ExportedExtra& e : picture.extras) {
        bodies.push_back(chart::extraPointIndex(e.point));
        angles.push_back(e.longitude);
        retrograde.push_back(e.speed < 0);
    }
    // The glyphs need their own width and a little air along the circle they stand on.
    const double gap = astro::radToDeg(1.3 * glyphSize / pointGlyphRadius);
    // The bodies and the extra points are spread in one call, so that they keep clear of each
    // other as well. The gap is 1.3 * 0.075 / 0.74 = 0.132 radians, about 7.5 degrees.
    const std::vector<double> shown = spreadMarks(angles, gap);
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        const int body = bodies[k];
        // rowOf closes the gap the numbers 11 and 12 leave, so body 13 takes colour row 11 and 15
        // takes row 13. Extra points have no row and use the table's colour.
        const Colour colour = body < exportPointCount
                                  ? colours.of(colours.wheel.planet[std::size_t(rowOf(body))])
                                  : colours.of(colours.wheel.table);
        canvas.beginGroup("point", {{"data-body", std::to_string(body)}, {"data-name", trimmedName(body)}});
        const Point t0 = wheelPoint(w, ringInner, angles[k]), t1 = wheelPoint(w, pointTickInner, angles[k]);
        canvas.stroke(linePath(t0.x, t0.y, t1.x, t1.y), colour, 1);
        const Point leader = wheelPoint(w, pointGlyphRadius + glyphSize * 0.7, shown[k]);
        canvas.stroke(linePath(t1.x, t1.y, leader.x, leader.y), colour, 0.3);
        const Point glyph = wheelPoint(w, pointGlyphRadius, shown[k]);
        canvas.beginGroup("glyph", {{"data-x", number(glyph.x)}, {"data-y", number(glyph.y)}});
        drawMark(canvas, body, glyph.x, glyph.y, glyphSize * R, colour);
        canvas.endGroup();
        // The sign degreeText hands back is not used here. The degrees are read from the true
        // longitude, although the text stands at the spread place and is turned by its angle
        // there, counted from the Ascendant as in wheelPoint.
        int sign = 0;
        const Point degree = wheelPoint(w, degreeRadius, shown[k]);
        canvas.text(degree.x, degree.y, degreeText(angles[k], sign),
                    {Face::sans, degreeSize * R, Align::centre, true, radialTextAngle(astro::normalize360(shown[k] - w.ascendant))},
                    colour);
        if (retrograde[k]) {
            const Point retro = wheelPoint(w, retroRadius, shown[k]);
            canvas.text(retro.x, retro.y, "R", {Face::sansBold, degreeSize * R, Align::centre, true},
                        colours.of(colours.wheel.retro));
        }
        canvas.endGroup();
    }
}

void drawAspects(Canvas& canvas, const ChartPicture& picture, const PaperColours& colours, const WheelGeometry& w) {
    constexpr int firstDashed = 7, lastDashed = 10, dotted = 11;
    for (const AspectLine& line : picture.aspects) {
        const Point a = wheelPoint(w, aspectRadius, pictureLongitude(picture, line.first));
        const Point b = wheelPoint(w, aspectRadius, pictureLongitude(picture, line.second));
        const Dash dash = line.kind >= firstDashed && line.kind <= lastDashed ? Dash::dashed
                          : line.kind == dotted                                ? Dash::dotted
                                                                               : Dash::solid;
        canvas.beginGroup("aspect", {{"data-first", std::to_string(line.first)},
                                     {"data-second", std::to_string(line.second)},
                                     {"data-kind", std::to_string(line.kind)}});
        canvas.stroke(linePath(a.x, a.y, b.x, b.y), colours.of(colours.wheel.aspect[std::size_t(line.kind - 1) % 12]),
                      0.7, dash);
        canvas.endGroup();
    }
}

}  // namespace

// The Ascendant lies at the left and longitudes run counter-clockwise. With y growing downwards,
// adding the sine puts what follows the Ascendant below it: 90 degrees on from the Ascendant lands
// straight under the centre. r may exceed 1, as for the labels outside the ring.
Point wheelPoint(const WheelGeometry& wheel, double r, double longitude) {
    const double theta = astro::degToRad(longitude - wheel.ascendant);
    return {wheel.centre.x - r * wheel.radius * std::cos(theta), wheel.centre.y + r * wheel.radius * std::sin(theta)};
}

// The table is fitted first and the wheel gets the rest. On paper wider than high the table stands
// beside the wheel, otherwise below it, where its rows start from a third of the height.
PageLayout layoutPage(PageSize page, double ascendant, int rows) {
    PageLayout layout;
    constexpr double headingHeight = 64, tableGap = 12;
    // The wheel and the labels of its angles.
    constexpr double wheelExtent = 2 * (angleLabelRadius + 0.05);
    layout.heading = {pageMargin, pageMargin + 14};
    layout.headingLine = 14;
    const double width = page.width - 2 * pageMargin;
    const double height = page.height - 2 * pageMargin - headingHeight;
    const bool beside = page.width > page.height;
    layout.tableLine = std::clamp((beside ? height : height / 3) / rows, 6.0, 13.0);
    // The two columns of the table, 29 ems of its type wide, and never wider than the page allows.
    layout.tableWidth = std::min(29 * tableTypeShare * layout.tableLine, beside ? width / 2 : width);
    // When the page cuts the width, the rows shrink with it, even below the 6 of the clamp,
    // because the type is 0.8 of a row and 29 ems must still fit. This has to precede tableHeight,
    // which decides the room left for the wheel.
    layout.tableLine = std::min(layout.tableLine, layout.tableWidth / (29 * tableTypeShare));
    const double tableHeight = layout.tableLine * rows;
    const double side = beside ? std::min(width - layout.tableWidth - tableGap, height)
                               : std::min(width, height - tableHeight - tableGap);
    // wheelExtent is 2 * 1.15 = 2.3 radii, so a side of 230 gives a radius of 100. The floor of 10
    // keeps the radius positive when the table leaves no room.
    layout.wheel.radius = std::max(side, 10.0) / wheelExtent;
    layout.wheel.ascendant = ascendant;
    const double top = pageMargin + headingHeight;
    if (beside) {
        layout.wheel.centre = {pageMargin + side / 2, top + side / 2};
        layout.table = {page.width - pageMargin - layout.tableWidth, top + layout.tableLine};
    } else {
        layout.wheel.centre = {page.width / 2, top + side / 2};
        layout.table = {(page.width - layout.tableWidth) / 2, top + side + tableGap + layout.tableLine};
    }
    return layout;
}

// Marks join into crowds whose members stand gap apart, centred on the mean of their true angles;
// a mark with room around it stays put. The result is in the order of the input.
std::vector<double> spreadMarks(const std::vector<double>& angles, double gap) {
    const std::size_t n = angles.size();
    if (n == 0) return {};
    // Four marks with a gap of 100 would need 400 degrees; the gap drops to 360 / 4 = 90, so that
    // n gaps fit the circle.
    gap = std::min(gap, 360.0 / static_cast<double>(n));
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return normalize360(angles[a]) < normalize360(angles[b]); });
    // Cut the circle in its widest empty stretch, so that no crowd lies across the cut.
    std::size_t start = 0;
    // Starting below 0 lets the first stretch count even when all marks coincide and each stretch
    // is 0.
    double widest = -1;
    for (std::size_t k = 0; k < n; ++k) {
        const double before = normalize360(angles[order[k]] - angles[order[(k + n - 1) % n]]);
        const double empty = n == 1 ? 360 : before;
        if (empty > widest) widest = empty, start = k;
    }
    // Angles may pass 360 here: marks at 359 and 1 are cut before 359 and become 359 and 361, so
    // their mean is 360 and not 180.
    std::vector<double> line(n);  // angles along the cut circle, increasing
    for (std::size_t k = 0; k < n; ++k)
        line[k] = normalize360(angles[order[(start + k) % n]] - angles[order[start]]) + normalize360(angles[order[start]]);
    struct Crowd {
        std::size_t first, count;
        double begin;  // the angle of its first mark
    };
    std::vector<Crowd> crowds;
    for (std::size_t k = 0; k < n; ++k) {
        crowds.push_back({k, 1, line[k]});
        // A loop, because a merged crowd starts earlier and may now reach the one below it. With
        // gap 6, 19 and 20 merge to begin at 16.5; 21 lies before 16.5 + 12, joins them, and the
        // mean 20 gives 14, 20 and 26.
        while (crowds.size() >= 2) {
            Crowd& below = crowds[crowds.size() - 2];
            const Crowd& top = crowds.back();
            // The tiny allowance keeps marks exactly gap apart from merging through rounding.
            if (top.begin >= below.begin + static_cast<double>(below.count) * gap - 1e-9) break;
            below.count += top.count;
            const double mean = std::accumulate(line.begin() + long(below.first),
                                                line.begin() + long(below.first + below.count), 0.0) /
                                static_cast<double>(below.count);
            below.begin = mean - static_cast<double>(below.count - 1) * gap / 2;
            crowds.pop_back();
        }
    }
    // The last crowd may reach round to the first: then all share one crowd.
    const Crowd& last = crowds.back();
    // A crowd's last mark needs a gap after it too, hence count * gap. The list is replaced by one
    // crowd of all n marks, after which last no longer refers to anything.
    if (crowds.size() > 1 && last.begin + static_cast<double>(last.count) * gap > crowds.front().begin + 360 + 1e-9) {
        const double mean = std::accumulate(line.begin(), line.end(), 0.0) / static_cast<double>(n);
        crowds = {{0, n, mean - static_cast<double>(n - 1) * gap / 2}};
    }
    std::vector<double> shown(n);
    for (const Crowd& crowd : crowds)
        for (std::size_t k = 0; k < crowd.count; ++k)
            shown[order[(start + crowd.first + k) % n]] = normalize360(crowd.begin + static_cast<double>(k) * gap);
    return shown;
}

Path strokeGlyphPath(int glyph, double x, double y, double size) {
    Path path;
    const graphics::StrokeGlyph* design = graphics::strokeGlyphOf(glyph);
    if (!design) return path;
    const double scale = size / strokeGlyphHeight;
    double penX = 0, penY = 0;  // design units, y up
    bool drawing = false;
    // The count is one more than the pairs to draw, and no more than maxStrokePairs of them are
    // read; a count of 0 draws nothing.
    const int pairs = std::min<int>(design->count, graphics::maxStrokePairs + 1) - 1;
    for (int k = 0; k < pairs; ++k) {
        const graphics::StrokePair& pair = design->pairs[std::size_t(k)];
        const double h = graphics::decodeStep(pair.opAndHorizontal & 0x3F);
        const double v = graphics::decodeStep(pair.vertical);
        switch (pair.opAndHorizontal >> 6) {
        // An ellipse stands around the pen, which stays where it is; h and v are its extents, so
        // their sign is dropped. Clearing drawing makes the next line start with a move of its
        // own.
        case graphics::strokeEllipse:
            path.push_back({PathStep::ellipse, x + penX * scale, y - penY * scale, std::fabs(h) * scale, std::fabs(v) * scale});
            drawing = false;
            break;
        case graphics::strokeMove:
            penX += h, penY += v;
            drawing = false;
            break;
        case graphics::strokeLine:
            if (!drawing) path.push_back({PathStep::move, x + penX * scale, y - penY * scale});
            penX += h, penY += v;
            path.push_back({PathStep::line, x + penX * scale, y - penY * scale});
            drawing = true;
            break;
        default: break;
        }
    }
    return path;
}

void drawWheel(Canvas& canvas, const ChartPicture& picture, const PaperColours& colours, const WheelGeometry& wheel) {
    canvas.beginGroup("wheel", {{"data-cx", number(wheel.centre.x)},
                                {"data-cy", number(wheel.centre.y)},
                                {"data-radius", number(wheel.radius)}});
    drawRing(canvas, colours, wheel);
    if (picture.cuspsKnown) drawCusps(canvas, picture, colours, wheel);
    drawAspects(canvas, picture, colours, wheel);
    drawPoints(canvas, picture, colours, wheel);
    canvas.endGroup();
}

void drawPositionTable(Canvas& canvas, const ChartPicture& picture, const PaperColours& colours, Point origin,
                       double line) {
    const Colour ink = colours.of(colours.wheel.table);
    const double size = line * tableTypeShare;
    // Columns in ems of the type: mark, name, position (degrees right-aligned, then the sign's
    // glyph and the retrograde mark); the houses' columns the same from `houses` on.
    const double name = 1.6 * size, position = 11.5 * size, houses = 15.5 * size;
    canvas.beginGroup("table", {});
    canvas.text(origin.x, origin.y, "Posiciones", {Face::sansBold, size}, ink);
    if (picture.cuspsKnown) canvas.text(origin.x + houses, origin.y, "Casas", {Face::sansBold, size}, ink);
    // degreeText sets sign, so it has to run before the glyph is drawn. Both come from the rounded
    // position: 29.9999 shows 0°00' with the glyph of Taurus, sign 2.
    auto writePosition = [&](double x, double y, double longitude, Colour colour) {
        int sign = 0;
        canvas.text(x, y, degreeText(longitude, sign), {Face::sans, size, Align::right}, colour);
        canvas.stroke(strokeGlyphPath(sign, x + size * 0.8, y - size * 0.35, size * 0.9), colour, size / 12);
    };
    int row = 1;
    auto writePoint = [&](int body, double longitude, bool retro) {
        const double y = origin.y + line * row++;
        const Colour colour = retro ? colours.of(colours.wheel.retro) : ink;
        canvas.beginGroup("row", {{"data-body", std::to_string(body)}});
        drawMark(canvas, body, origin.x + size * 0.6, y - size * 0.35, size * 0.9, colour);
        canvas.text(origin.x + name, y, trimmedName(body), {Face::sans, size}, colour);
        writePosition(origin.x + position, y, longitude, colour);
        if (retro) canvas.text(origin.x + position + size * 1.6, y, "R", {Face::sansBold, size}, colour);
        canvas.endGroup();
    };
    for (int body = 0; body < exportPointCount; ++body)
        if (inSet(picture.drawn, body))
            writePoint(body, picture.longitude[std::size_t(body)],
                       picture.retrograde[std::size_t(body)]);
    for (const ExportedExtra& e : picture.extras)
        writePoint(chart::extraPointIndex(e.point), e.longitude, e.speed < 0);
    static constexpr std::string_view houseNames[13] = {"", "Casa 1 (AS)", "Casa 2", "Casa 3", "Casa 4 (FC)",
                                                        "Casa 5", "Casa 6", "Casa 7 (DS)", "Casa 8", "Casa 9",
                                                        "Casa 10 (MC)", "Casa 11", "Casa 12"};
    for (int house = 1; house <= 12 && picture.cuspsKnown; ++house) {
        const double y = origin.y + line * house;
        canvas.beginGroup("row", {{"data-house", std::to_string(house)}});
        canvas.text(origin.x + houses, y, houseNames[house], {Face::sans, size}, ink);
        writePosition(origin.x + houses + 11 * size, y, picture.cusp[std::size_t(house)], ink);
        canvas.endGroup();
    }
    canvas.endGroup();
}

void drawChartPage(Canvas& canvas, const ChartPicture& picture, const PaperColours& colours, PageSize page) {
    // Extra points lengthen the table, so their number goes into the layout and the wheel or the
    // type gives way. The first cusp serves as the Ascendant, which the wheel puts at its left.
    const PageLayout layout =
        layoutPage(page, picture.cusp[1], tableRows + static_cast<int>(picture.extras.size()));
    const Colour ink = colours.of(15);
    canvas.beginGroup("heading", {});
    canvas.text(layout.heading.x, layout.heading.y, picture.name, {Face::sansBold, 16}, ink);
    double y = layout.heading.y + layout.headingLine + 2;
    // The lines stand 16, 29 and 42 below the name, inside the 64 layoutPage sets aside. An empty
    // text still takes its line, so the others keep their place.
    for (const std::string* text : {&picture.moment, &picture.place, &picture.houses}) {
        canvas.text(layout.heading.x, y, *text, {Face::sans, 10}, ink);
        y += layout.headingLine - 1;
    }
    canvas.endGroup();
    drawWheel(canvas, picture, colours, layout.wheel);
    drawPositionTable(canvas, picture, colours, layout.table, layout.tableLine);
}

}  // namespace vectorchart
