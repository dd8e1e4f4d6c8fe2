/*
 * Turns an exported chart into the texts, positions and aspects that a drawing needs, and screen
 * colours into colours for paper. pictureOf settles which points are drawn before it looks for
 * aspects, because both its own pair loop and addExtraPoints skip points outside that set. Aspects
 * name their points by index, with added points numbered by extraPointIndex, and pictureLongitude
 * turns either kind of index back into a longitude.
 */
#include "vectorchart/chart_picture.h"

#include "astro/angles.h"
#include "chart/aspects.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vectorchart {

namespace {

bool inSet(std::uint16_t set, int body) { return set >> body & 1; }

std::string twoDigits(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

// h:mm:ss of hours, rounded to the second; `hourDigits` the least digits of the hours.
std::string clockText(double hours, int hourDigits = 2) {
    // Rounding to whole seconds before splitting lets the carry reach the hours: 1.99999 hours is
    // 7200 seconds and gives 02:00:00, not 01:59:60.
    const long seconds = std::lround(hours * 3600);
    const std::string h = hourDigits == 2 ? twoDigits(seconds / 3600) : std::to_string(seconds / 3600);
    return h + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

std::string momentText(const ChartExport& c) {
    // The difference is what local time lacks to reach universal time: 13 hours universal with a
    // difference of -1 is 14:00:00 local.
    const double local = c.universalHours - c.greenwichDifference;
    const std::string zone = (c.greenwichDifference < 0 ? "-" : "+") + clockText(std::fabs(c.greenwichDifference), 1);
    return twoDigits(c.day) + "-" + twoDigits(c.month) + "-" + std::to_string(c.year) + "  " +
           clockText(local) + " (hora local; diferencia con GMT " + zone + ")";
}

}  // namespace

std::string degreeText(double longitude, int& sign) {
    // Rounded first and then wrapped at 21600 minutes, so 359.995 becomes 0°00' of sign 1, and
    // 29.995 becomes 0°00' of sign 2, not 30°00' of sign 1.
    const long minutes = std::lround(astro::normalize360(longitude) * 60) % 21600;
    sign = static_cast<int>(minutes / 1800) + 1;
    return std::to_string(minutes % 1800 / 60) + "°" + twoDigits(minutes % 60) + "'";
}

std::string coordinateText(double degrees, bool latitude) {
    // The sign is carried by the letter alone, so the magnitude is rounded: -3.7 of longitude is
    // 222 minutes, 3°42' O.
    const long minutes = std::lround(std::fabs(degrees) * 60);
    const char* direction = latitude ? (degrees < 0 ? "S" : "N") : (degrees < 0 ? "O" : "E");
    return std::to_string(minutes / 60) + "°" + twoDigits(minutes % 60) + "' " + direction;
}

namespace {

void addExtraPoints(ChartPicture& picture, const ChartExport& c, const chartdata::OrbTable& orbs) {
    picture.extras = c.extras;
    const auto add = [&](int first, double orbFirst, double lambdaFirst, int second,
                         double orbSecond, double lambdaSecond) {
        double allowed = 0;
        const int kind =
            chart::aspectOfOrbs(orbs, orbFirst, orbSecond, 1, lambdaFirst, lambdaSecond, allowed)
                .kind;
        if (kind != chart::noAspect) picture.aspects.push_back({first, second, kind});
    };
    for (std::size_t k = 0; k < c.extras.size(); ++k) {
        const ExportedExtra& e = c.extras[k];
        const int index = chart::extraPointIndex(e.point);
        const double orb = orbs.extraOrb[std::size_t(e.point)];
        const bool partner = chart::contains(orbs.partnerExtras, e.point);
        // One of the two must be a partner: either j is, or the added point is and j is in the
        // aspecting set.
        for (int j = 0; j < exportPointCount; ++j)
            if ((inSet(orbs.partnerSet, j) || (partner && inSet(orbs.aspectingSet, j))) &&
                inSet(picture.drawn, j))
                add(j, orbs.pointOrb[std::size_t(j)], c.longitudeOf[std::size_t(j)], index, orb,
                    e.longitude);
        // Looking only at earlier added points takes each pair once and never a point with itself.
        for (std::size_t q = 0; q < k; ++q) {
            const ExportedExtra& f = c.extras[q];
            if (!partner && !chart::contains(orbs.partnerExtras, f.point)) continue;
            add(chart::extraPointIndex(f.point), orbs.extraOrb[std::size_t(f.point)], f.longitude,
                index, orb, e.longitude);
        }
    }
}

}  // namespace

ChartPicture pictureOf(const ChartExport& c, const chartdata::OrbTable& orbs) {
    ChartPicture picture;
    picture.name = platform::utf8(c.name);
    picture.moment = momentText(c);
    picture.place = platform::utf8(c.place) + "  " + coordinateText(c.latitude, true) + "  " +
                    coordinateText(c.longitude, false);
    picture.houses = "Casas: " + c.houseSystem;
    if (!c.zodiac.empty()) picture.houses += "  Zodiaco: " + platform::utf8(c.zodiac);
    picture.longitude = c.longitudeOf;
    picture.cusp = c.cusp;
    // Entry 0 is not a cusp, so the check starts at 1. A single cusp that is not finite clears
    // them all.
    picture.cuspsKnown = std::all_of(c.cusp.begin() + 1, c.cusp.end(), [](double cusp) { return std::isfinite(cusp); });
    if (!picture.cuspsKnown) picture.cusp = {};
    for (int body = 0; body < exportPointCount; ++body) {
        // A position that is not finite must stay out of the drawn set, since the aspect tests
        // below rely on that set alone.
        if (wheelPoint(body) && inSet(orbs.drawingSet, body) && std::isfinite(c.longitudeOf[std::size_t(body)]))
            picture.drawn |= std::uint16_t(1u << body);
        // The angles and the calculated points carry the motion mark, never a retrograde one.
        picture.retrograde[std::size_t(body)] = c.speed[std::size_t(body)] < 0;
    }
    chart::AspectGrid grid{};
    for (int i = 0; i < exportPointCount; ++i)
        for (int j = i + 1; j < exportPointCount; ++j) {
            // The aspecting and partner sets may differ, so the pair is tried both ways round; j
            // starts after i, so it is added only once.
            const bool paired = (inSet(orbs.aspectingSet, i) && inSet(orbs.partnerSet, j)) ||
                                (inSet(orbs.aspectingSet, j) && inSet(orbs.partnerSet, i));
            if (!paired || !inSet(picture.drawn, i) || !inSet(picture.drawn, j)) continue;
            int colour = 0;
            chart::aspectTestLong(orbs, i, j, 1, c.longitudeOf[std::size_t(i)],
                                  c.longitudeOf[std::size_t(j)], grid, colour);
            if (grid[std::size_t(i)][std::size_t(j)].kind != chart::noAspect)
                picture.aspects.push_back({i, j, grid[std::size_t(i)][std::size_t(j)].kind});
        }
    addExtraPoints(picture, c, orbs);
    return picture;
}

double pictureLongitude(const ChartPicture& picture, int index) {
    if (index < exportPointCount) return picture.longitude[std::size_t(index)];
    for (const ExportedExtra& e : picture.extras)
        if (chart::extraPointIndex(e.point) == index) return e.longitude;
    // An index that matches no point gives 0, which cannot be told from a real longitude of 0.
    return 0;
}

// Scales the 0..63 levels of the DAC to 0..1 and darkens what would be too pale on white. All
// three parts shrink by the same factor, which keeps the hue: full yellow (1, 1, 0) has lightness
// 0.89 and becomes about (0.67, 0.67, 0).
PaperColours paperColours(const graphics::WheelColours& wheel,
                          const std::array<std::array<std::uint8_t, 3>, 16>& dacLevels) {
    PaperColours colours;
    colours.wheel = wheel;
    constexpr double readable = 0.6;  // the lightest a line may be on white paper
    for (std::size_t n = 0; n < 16; ++n) {
        Colour c{dacLevels[n][0] / 63.0, dacLevels[n][1] / 63.0, dacLevels[n][2] / 63.0};
        const double lightness = 0.3 * c.red + 0.59 * c.green + 0.11 * c.blue;
        if (lightness > readable) {
            const double scale = readable / lightness;
            c = {c.red * scale, c.green * scale, c.blue * scale};
        }
        colours.palette[n] = c;
    }
    // Set after the loop, so that white for 0 and black for 15 replace whatever the levels gave.
    colours.palette[0] = {1, 1, 1};
    colours.palette[15] = {0, 0, 0};
    return colours;
}

}  // namespace vectorchart
