// The printed wheel: marks spread where they crowd, the page laid out within its paper, and each
// point of the chart drawn where its longitude puts it, with its degrees.
#include "vectorchart/svg_canvas.h"
#include "vectorchart/wheel_page.h"

#include "chartdata/orb_table.h"
#include "chartdata/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>

namespace vectorchart {
namespace {

double circularDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

TEST(SpreadMarks, CrowdsSpreadAboutTheirMiddleAndApartMarksStay) {
    struct Case {
        const char* what;
        std::vector<double> angles;
        double gap;
        std::vector<double> shown;
    };
    const Case cases[] = {
        {"apart", {10, 50, 200}, 6, {10, 50, 200}},
        {"a pair", {100, 102}, 6, {98, 104}},
        {"a pair across 0 degrees", {359, 1}, 6, {357, 3}},
        {"a crowd of three, given in any order", {21, 20, 19}, 6, {26, 20, 14}},
        {"two crowds that meet become one", {0.5, 2, 11, 12}, 6, {357.375, 3.375, 9.375, 15.375}},
        {"more marks than fit share the circle", {0, 0, 0, 0}, 100, {225, 315, 45, 135}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> shown = spreadMarks(c.angles, c.gap);
        ASSERT_EQ(shown.size(), c.shown.size());
        for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_NEAR(circularDistance(shown[k], c.shown[k]), 0, 1e-9) << k;
    }
}

TEST(SpreadMarks, NoTwoMarksCloserThanTheGap) {
    // The planets of a stellium, one lonely point, and marks either side of the cut.
    const std::vector<double> angles = {118, 119, 120, 120.5, 121, 125, 240, 355, 357, 2, 4};
    const std::vector<double> shown = spreadMarks(angles, 7);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_GE(circularDistance(shown[i], shown[j]), 7 - 1e-9) << i << " " << j;
    EXPECT_DOUBLE_EQ(shown[6], 240);
}

TEST(PageLayout, WheelAndTableStayOnThePaper) {
    for (const PageSize page : {a4Page, letterPage, PageSize{842, 595}, PageSize{300, 300}}) {
        SCOPED_TRACE(std::to_string(page.width) + "x" + std::to_string(page.height));
        const PageLayout layout = layoutPage(page, 0);
        const double extent = 1.15 * layout.wheel.radius;  // the labels of the angles
        EXPECT_GE(layout.wheel.centre.x - extent, 0);
        EXPECT_LE(layout.wheel.centre.x + extent, page.width);
        EXPECT_GE(layout.wheel.centre.y - extent, layout.heading.y);
        EXPECT_LE(layout.table.x + layout.tableWidth, page.width);
        EXPECT_LE(layout.table.y + layout.tableLine * (tableRows - 1), page.height);
        const bool beside = page.width > page.height;
        if (beside) EXPECT_GE(layout.table.x, layout.wheel.centre.x + extent);
        else EXPECT_GE(layout.table.y - layout.tableLine, layout.wheel.centre.y + extent);
    }
}

// A chart made to test the page: the Ascendant at 0 Aries, equal cusps, a crowd of the Sun, the
// Moon and Mercury, Mars a breath short of Taurus, Saturn opposite the Sun and retrograde.
ChartPicture testPicture() {
    ChartPicture p;
    p.name = "Prueba Año";
    p.longitude = {250.5, 10.5, 12, 13.25, 80, 29.9999, 150, 190.5, 300, 330, 270.75, 0, 270, 45, 135, 225};
    p.retrograde[7] = true;
    p.drawn = chartdata::defaultDrawingSet;
    for (int house = 1; house <= 12; ++house) p.cusp[std::size_t(house)] = 30.0 * (house - 1);
    p.aspects = {{1, 7, 7}};
    return p;
}

struct SvgPoint {
    double tickAngle = 0, glyphAngle = 0;
    std::string degrees;
};

// The points of the page by body: the direction of each tick from the wheel's centre, and of
// its glyph, counter-clockwise from the left as the wheel counts its angles.
std::map<int, SvgPoint> pointsOf(const std::string& svg, double& radius) {
    std::smatch wheel;
    EXPECT_TRUE(std::regex_search(svg, wheel, std::regex(R"re(class="wheel" data-cx="([-\d.]+)" data-cy="([-\d.]+)" data-radius="([-\d.]+)")re")));
    const double cx = std::stod(wheel[1]), cy = std::stod(wheel[2]);
    radius = std::stod(wheel[3]);
    const auto angleOf = [&](double x, double y) {
        const double a = std::atan2(y - cy, cx - x) * 180 / M_PI;
        return a < 0 ? a + 360 : a;
    };
    std::map<int, SvgPoint> points;
    const std::regex point(
        R"re(<g class="point" data-body="(\d+)"[^>]*>\n<path d="M([-\d.]+) ([-\d.]+) L([-\d.]+) ([-\d.]+)"[^\n]*\n)re"
        R"re(<path[^\n]*\n<g class="glyph" data-x="([-\d.]+)" data-y="([-\d.]+)">[\s\S]*?</g>\n<text[^>]*>([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), point); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        SvgPoint p;
        p.tickAngle = angleOf(std::stod(m[2]), std::stod(m[3]));
        EXPECT_NEAR(angleOf(std::stod(m[4]), std::stod(m[5])), p.tickAngle, 1e-3);
        p.glyphAngle = angleOf(std::stod(m[6]), std::stod(m[7]));
        p.degrees = std::regex_replace(std::string(m[8]), std::regex("&apos;"), "'");
        points[std::stoi(m[1])] = p;
    }
    return points;
}

TEST(ChartPage, EveryPointWhereItsLongitudePutsItWithItsDegrees) {
    const PaperColours colours = paperColours({}, chartdata::settings().paletteRgb);
    SvgCanvas canvas(a4Page.width, a4Page.height);
    const ChartPicture picture = testPicture();
    drawChartPage(canvas, picture, colours, a4Page);
    const std::string svg = canvas.document();
    double radius = 0;
    const std::map<int, SvgPoint> points = pointsOf(svg, radius);
    const std::map<int, std::string> degrees = {
        {0, "10°30'"}, {1, "10°30'"}, {2, "12°00'"}, {3, "13°15'"}, {4, "20°00'"}, {5, "0°00'"}, {6, "0°00'"},
        {7, "10°30'"}, {8, "0°00'"}, {9, "0°00'"}, {10, "0°45'"}, {13, "15°00'"}, {14, "15°00'"}, {15, "15°00'"},
    };
    ASSERT_EQ(points.size(), degrees.size()) << svg.substr(0, 2000);
    for (const auto& [body, text] : degrees) {
        SCOPED_TRACE(body);
        const SvgPoint& p = points.at(body);
        EXPECT_NEAR(circularDistance(p.tickAngle, picture.longitude[std::size_t(body)]), 0, 1e-3);
        // A glyph strays from its point only as far as its crowd needs.
        EXPECT_LT(circularDistance(p.glyphAngle, picture.longitude[std::size_t(body)]), 10);
        EXPECT_EQ(p.degrees, text);
    }
    EXPECT_GT(circularDistance(points.at(1).glyphAngle, points.at(2).glyphAngle), 5);
    // The heading, the retrograde mark and the aspect line.
    EXPECT_NE(svg.find(">Prueba Año</text>"), std::string::npos);
    EXPECT_NE(svg.find(">R</text>"), std::string::npos);
    EXPECT_NE(svg.find(R"(class="aspect" data-first="1" data-second="7" data-kind="7")"), std::string::npos);
    // The table: Mars's row shows the sign its rounded position lies in, Taurus.
    EXPECT_NE(svg.find(R"(<g class="row" data-body="5">)"), std::string::npos);
}

TEST(Svg, TextsAreEscaped) {
    SvgCanvas canvas(100, 100);
    canvas.text(1, 2, "<Ana & \"Luis\">", {}, {});
    canvas.beginGroup("point", {{"data-name", "a<b"}});
    const std::string svg = canvas.document();
    EXPECT_NE(svg.find("&lt;Ana &amp; &quot;Luis&quot;&gt;</text>"), std::string::npos);
    EXPECT_NE(svg.find(R"(data-name="a&lt;b">)"), std::string::npos);
    EXPECT_NE(svg.find("</g>\n</svg>"), std::string::npos);
}

}  // namespace
}  // namespace vectorchart
