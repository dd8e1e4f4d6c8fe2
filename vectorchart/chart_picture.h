// What a printed chart shows, taken from an export: the texts of its heading, the positions of the
// points, which of them are retrograde, the cusps and the aspect lines; and the colours it is
// printed in. The drawings (wheel_page.h) read only this.
#pragma once

#include "chartdata/orb_table.h"
#include "graphics/drawing_style.h"
#include "vectorchart/canvas.h"
#include "vectorchart/export_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vectorchart {

struct AspectLine {
    int first = 0, second = 0;  // body indices, or an extra point's (chart::extraPointIndex)
    int kind = 0;               // the aspect, 1..11 as chart/aspects.h numbers them
};

struct ChartPicture {
    // UTF-8: the name, the birth moment, the place with its coordinates, the house system.
    std::string name, moment, place, houses;
    ExportPoints longitude{};
    std::array<bool, exportPointCount> retrograde{};
    std::array<double, 13> cusp{};  // 1..12
    bool cuspsKnown = true;         // false: a birth of unknown time, or cusps that could not be computed
    std::uint16_t drawn = 0;        // bit b: body b is drawn on the wheel and in the table
    std::vector<AspectLine> aspects;
    std::vector<ExportedExtra> extras;  // the extra points, drawn after the sixteen
};

// The longitude of a point of the picture: a body, or an extra point by its index.
double pictureLongitude(const ChartPicture& picture, int index);

// The picture of an export: the bodies of the orb table's drawing set that a wheel shows as
// points (the Ascendant and the Midheaven are cusps; a point whose position is no number is left
// out, and cusps that are no numbers are not drawn), and the aspects the aspect test finds
// between the drawn points of the aspecting set and of the partner set, under the orb table in
// force; the extra points of the export, with their aspects to the drawn points of the partner
// set and to each other by their own orbs.
ChartPicture pictureOf(const ChartExport& chart, const chartdata::OrbTable& orbs);

// The bodies a wheel draws as points: 0..10 and 13..15.
constexpr bool wheelPoint(int body) { return body <= 10 || body >= 13; }

// "15°23'": the degree of the sign and the minutes, rounded to the minute; `sign` gets the sign
// (1..12) of the rounded position, so that 29°59.8' of Aries is 0°00' of Taurus.
std::string degreeText(double longitude, int& sign);
// "40°24' N", "3°41' O".
std::string coordinateText(double degrees, bool latitude);

// The colours of a printed chart. The screen's colour numbers are looked up in the palette; the
// screen's paper (colour 0) becomes the white of the page and its ink (colour 15, white) black,
// and a colour too light to read on white paper is darkened.
struct PaperColours {
    std::array<Colour, 16> palette{};
    graphics::WheelColours wheel;
    Colour of(int colourNumber) const { return palette[static_cast<std::size_t>(colourNumber) & 15]; }
};
PaperColours paperColours(const graphics::WheelColours& wheel,
                          const std::array<std::array<std::uint8_t, 3>, 16>& dacLevels);

}  // namespace vectorchart
