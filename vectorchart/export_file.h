// The chart export "fNNNN.cht" that orrery's "!" writes for the quality-drawing program: ten text
// lines with the birth data, a check value, the house system and the chart's positions, speeds,
// latitudes, cusps and mundane positions. Its writer and its reader live together here, so that
// both ends compute the same check value and read the same columns.
//
// The check value lets the drawing program recognise a file written by orrery. It is the 32-bit
// FNV-1a hash (offset basis 2166136261, prime 16777619) of the bytes of
//     "ORRERY" + name + "|" + place + "VORTAN"
// (the name and place as lines 1 and 2 carry them, in code page 437), taken as a signed 32-bit
// integer and written in as many characters as it needs.
//
// Everything read from an export is untrusted: the reader answers either the chart or the line and
// the reason it refused the file, never a value it could not check.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vectorchart {

constexpr std::string_view checkPrefix = "ORRERY";
constexpr std::string_view checkSuffix = "VORTAN";

std::int32_t exportCheckValue(std::string_view name, std::string_view place);

constexpr int exportPointCount = 16;  // bodies 0..15: node, Sun ... Pluto, As, Mc, Fortune, Infortunio, Antivertex
using ExportPoints = std::array<double, exportPointCount>;

// One of the extra points a chart shows (0 Lilith, 1 Chiron, 2 Ceres, 3 Pallas, 4 Juno, 5 Vesta),
// on the eleventh line, which an export of a chart without them lacks: its number, then its
// longitude, speed (times 60 in the file), latitude and mundane position, fields of 9 characters.
constexpr int exportExtraCount = 6;
struct ExportedExtra {
    int point = 0;
    double longitude = 0, speed = 0, latitude = 0, mundanePosition = 0;
    bool operator==(const ExportedExtra&) const = default;
};

// The content of an export. Speeds are degrees a day (the file holds them times 60); the angles
// and the calculated points carry the daily motion 361, the mark of a point without motion of its
// own. cusp[0] is unused.
struct ChartExport {
    int year = 0, month = 0, day = 0;
    double universalHours = 0;       // clock time in hours plus the Greenwich difference, not normalised
    double greenwichDifference = 0;  // hours added to local time to give Universal Time
    std::string name, place;         // code page 437
    double latitude = 0, longitude = 0;  // degrees, north and east positive
    std::string houseSystem;         // "PLACIDUS", "KOCH", or another system's name in capitals
    // The zodiac of a sidereal chart ("Sideral Lahiri", code page 437), after the house system on
    // its line; empty for a tropical chart, whose line holds the system alone.
    std::string zodiac;
    ExportPoints longitudeOf{}, speed{}, latitudeOf{}, latitudeSpeed{}, mundanePosition{};
    std::array<double, 13> cusp{};
    std::vector<ExportedExtra> extras;  // in the order of their numbers, each at most once
};

constexpr double motionlessMark = 361;  // degrees a day

using ExportLines = std::vector<std::string>;
// The ten lines as written (without their ends), and the eleventh when there are extra points.
ExportLines exportFileLines(const ChartExport& chart);

// Why a file is refused: the line (1-based; 0 for the file as a whole) and what is wrong with it,
// in Spanish, UTF-8.
struct ExportFault {
    int line = 0;
    std::string reason;
};
using ExportReading = std::variant<ChartExport, ExportFault>;

// Reads the lines of an export (ends already removed; a CR left before the LF is ignored).
ExportReading parseExport(const std::vector<std::string>& lines);
// Splits file content into lines and reads them; a file that is larger than any export, holds NUL
// bytes or more than eleven lines is refused.
ExportReading parseExportText(std::string_view content);

constexpr std::size_t maxExportBytes = 16384;

}  // namespace vectorchart
