/*
 * Writes a chart as ten or eleven text lines and reads them back under strict checks. The reader
 * splits the content into lines, takes the birth data and the place, compares the check value
 * computed from them, and only then reads the house system and the columns of numbers. The steps
 * pass a chart along by value and stop at the first fault, so a partly filled chart is dropped.
 * Widths, line order and the factor 60 of the speeds appear in both directions and must change
 * together.
 */
#include "vectorchart/export_file.h"

#include "chart/chart_record.h"
#include "chart/house_systems.h"
#include "chartdata/number_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vectorchart {

// `mix` carries the hash on from one piece to the next, which gives the value of the joined text
// without building it. The "|" keeps "AB" with "C" apart from "A" with "BC". Unsigned arithmetic
// wraps modulo 2^32 as the hash needs, and the final cast keeps the bits: 3000000000 is written as
// -1294967296.
std::int32_t exportCheckValue(std::string_view name, std::string_view place) {
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            // Without the cast a signed char would extend its sign: byte F8 would enter as
            // FFFFFFF8 and change the upper bits too.
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
    };
    mix(checkPrefix);
    mix(name);
    mix("|");
    mix(place);
    mix(checkSuffix);
    return static_cast<std::int32_t>(hash);
}

namespace {

using chartdata::integerText;
using chartdata::realText;

// Each value right-aligned in 9 characters with 2 decimals.
template <class Table>
std::string fields(const Table& table, std::size_t first, std::size_t last, double factor = 1) {
    std::string line;
    // `last` is included, so the cusps can run from 1 to 12. With factor 60 a speed of 0.9856 is
    // written as 59.14, and the mark 361 as 21660.00, which still fits its field.
    for (std::size_t i = first; i <= last; ++i) line += realText(table[i] * factor, 9, 2);
    return line;
}

}  // namespace

ExportLines exportFileLines(const ChartExport& c) {
    ExportLines lines(10);
    lines[0] = integerText(c.year, 4) + integerText(c.month, 2) + integerText(c.day, 2) +
               realText(c.universalHours, 7, 3) + realText(c.greenwichDifference, 7, 3) + "  " + c.name;
    lines[1] = realText(c.latitude, 9, 3) + realText(c.longitude, 9, 3) + "   " + c.place;
    lines[2] = std::to_string(exportCheckValue(c.name, c.place));
    // The reader cuts this line at its first blank, so the house system's name must not hold one;
    // the zodiac may.
    lines[3] = c.zodiac.empty() ? c.houseSystem : c.houseSystem + " " + c.zodiac;
    const std::size_t last = exportPointCount - 1;
    lines[4] = fields(c.longitudeOf, 0, last);
    lines[5] = fields(c.speed, 0, last, 60);
    lines[6] = fields(c.latitudeOf, 0, last);
    lines[7] = fields(c.latitudeSpeed, 0, last, 60);
    lines[8] = fields(c.cusp, 1, 12);
    lines[9] = fields(c.mundanePosition, 0, last);
    // No empty eleventh line is added for a chart without extra points, since parseExport refuses
    // one.
    if (c.extras.empty()) return lines;
    std::string extras;
    for (const ExportedExtra& e : c.extras)
        extras += integerText(e.point, 9) + realText(e.longitude, 9, 2) +
                  realText(e.speed * 60, 9, 2) + realText(e.latitude, 9, 2) +
                  realText(e.mundanePosition, 9, 2);
    lines.push_back(extras);
    return lines;
}

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A whole text that is a decimal number (blanks around it allowed), finite.
bool readReal(std::string_view text, double& value) {
    text = trimmed(text);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12x" fails on `stop`. It does
    // accept "inf" and "nan", which isfinite turns away. `value` may have been changed even when
    // the answer is false.
    return error == std::errc() && stop == end && std::isfinite(value);
}

bool readInteger(std::string_view text, long long& value) {
    text = trimmed(text);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Both ends belong to the range, and a NaN fails, since its comparisons are false.
bool within(double value, double low, double high) { return value >= low && value <= high; }

// The numbers of a line of points: fields of 9 characters, or, where a number widened its field,
// numbers separated by blanks. A line shorter than its fields has lost some of them.
bool readFields(std::string_view line, std::size_t count, double* values) {
    if (line.size() < 9 * count) return false;
    // At the exact length the columns decide, so that full fields may touch: "-12345.67-12345.67"
    // is two numbers. A longer line has a widened field, which shifts the columns after it, and is
    // split at its blanks instead.
    if (line.size() == 9 * count) {
        for (std::size_t k = 0; k < count; ++k)
            if (!readReal(line.substr(9 * k, 9), values[k])) return false;
        return true;
    }
    std::size_t found = 0;
    while (true) {
        line = trimmed(line);
        if (line.empty()) break;
        const std::size_t end = line.find(' ');
        const std::string_view token = line.substr(0, end);
        // The count is tested before the number is stored, so a surplus number never lands beyond
        // the end of `values`.
        if (found == count || !readReal(token, values[found])) return false;
        ++found;
        if (end == std::string_view::npos) break;
        line.remove_prefix(end);
    }
    return found == count;
}

// Where the `ordinal`-th decimal point of a line is: the fields of lines 1 and 2 are found by
// their points, since a field may widen and the texts after them may hold anything.
struct FieldSplit {
    bool ok = false;
    std::size_t pointAt = 0;
};
// `ordinal` counts from 1, and each search starts just past the point found before. Later points,
// such as those in a name like "J. P.", are never reached when two are asked for.
FieldSplit nthPoint(std::string_view line, int ordinal) {
    std::size_t point = std::string_view::npos;
    for (int k = 0; k < ordinal; ++k) {
        point = line.find('.', point == std::string_view::npos ? 0 : point + 1);
        if (point == std::string_view::npos) return {};
    }
    return {true, point};
}

ExportFault fault(int line, std::string reason) { return {line, std::move(reason)}; }

// A sidereal zodiac's label as orrery writes it: a common one's, or the user's ayanamsa at J2000.
bool knownZodiac(std::string_view label) {
    using Kind = astro::Zodiac::Kind;
    for (const Kind kind : {Kind::faganBradley, Kind::lahiri, Kind::raman, Kind::krishnamurti})
        if (label == chart::zodiacLabel({kind})) return true;
    constexpr std::string_view prefix = "Sideral ", degree = "\xF8";
    double value = 0;
    // The prefix ends in a blank and the suffix is another byte, so they can't overlap and the
    // length of the middle can't wrap below zero. With nothing between them readReal gets an empty
    // text and refuses it.
    return label.starts_with(prefix) && label.ends_with(degree) &&
           readReal(label.substr(prefix.size(), label.size() - prefix.size() - degree.size()), value) &&
           value >= 0 && value <= 60;
}

// Line 1: year (4), month (2), day (2), clock time plus difference 7.3, difference 7.3, two
// blanks, the name. The year may widen its field; the time field keeps its three places before
// the point, since the hours of a birth never need more.
std::variant<ChartExport, ExportFault> readBirthLine(std::string_view line, ChartExport c) {
    const FieldSplit time = nthPoint(line, 1), difference = nthPoint(line, 2);
    // Eight characters of date and three places before the point make 11, the least index the
    // first point can have. This also keeps the subtractions below from wrapping.
    if (!time.ok || !difference.ok || time.pointAt < 11)
        return fault(1, "faltan la fecha y la hora");
    const std::size_t timeStart = time.pointAt - 3, timeEnd = time.pointAt + 4;
    const std::string_view date = line.substr(0, timeStart);
    long long year = 0, month = 0, day = 0;
    // The date is cut from its end: two characters of day, two of month, and whatever is left is
    // the year. A year of five characters thus moves `timeStart` from 8 to 9 and the rest still
    // reads correctly.
    if (!readInteger(date.substr(0, date.size() - 4), year) ||
        !readInteger(date.substr(date.size() - 4, 2), month) ||
        !readInteger(date.substr(date.size() - 2, 2), day) || !within(double(year), -32768, 32767) ||
        !within(double(month), 1, 12) || !within(double(day), 1, 31))
        return fault(1, "fecha no válida");
    c.year = int(year), c.month = int(month), c.day = int(day);
    const std::size_t differenceEnd = difference.pointAt + 4;
    // The positions are compared before the fields are cut, since the lengths are unsigned
    // differences. The stored hours include the difference, so the clock time is recovered for its
    // range: 24.5 with a difference of 1 is 23.5 and passes, though 24.5 is above 24.
    if (differenceEnd > line.size() || timeEnd > difference.pointAt ||
        !readReal(line.substr(timeStart, timeEnd - timeStart), c.universalHours) ||
        !readReal(line.substr(timeEnd, differenceEnd - timeEnd), c.greenwichDifference) ||
        !within(c.greenwichDifference, -24, 24) ||
        !within(c.universalHours - c.greenwichDifference, 0, 24))
        return fault(1, "hora no válida");
    if (line.substr(differenceEnd, 2) != "  ") return fault(1, "falta el nombre");
    // Taken byte for byte, trailing blanks included, because the check value is computed over
    // exactly these bytes.
    c.name = std::string(line.substr(differenceEnd + 2));
    return c;
}

// Line 2: latitude 9.3, longitude 9.3, three blanks, the place.
std::variant<ChartExport, ExportFault> readPlaceLine(std::string_view line, ChartExport c) {
    const FieldSplit first = nthPoint(line, 1), second = nthPoint(line, 2);
    if (!first.ok || !second.ok) return fault(2, "faltan las coordenadas");
    // A point and three decimals end a field. In "   40.400   -3.683   " the points stand at 5 and
    // 14, so the fields end before 9 and 18, and the place begins at 21.
    const std::size_t latitudeEnd = first.pointAt + 4, longitudeEnd = second.pointAt + 4;
    if (longitudeEnd > line.size() || latitudeEnd > second.pointAt ||
        !readReal(line.substr(0, latitudeEnd), c.latitude) ||
        !readReal(line.substr(latitudeEnd, longitudeEnd - latitudeEnd), c.longitude) ||
        !within(c.latitude, -90, 90) || !within(c.longitude, -180, 180))
        return fault(2, "coordenadas no válidas");
    if (line.substr(longitudeEnd, 3) != "   ") return fault(2, "falta el lugar");
    c.place = std::string(line.substr(longitudeEnd + 3));
    return c;
}

// One row for each line of sixteen numbers. `line` counts from 1 and serves both to pick the text
// and to report a fault. The range applies after the division by `factor`, so the speeds are
// limited in degrees a day.
struct PointLine {
    int line;
    ExportPoints ChartExport::*points;
    double factor;  // the file holds value times this
    double low, high;
};
constexpr PointLine pointLines[] = {
    {5, &ChartExport::longitudeOf, 1, 0, 360},
    {6, &ChartExport::speed, 60, -1e6, 1e6},
    {7, &ChartExport::latitudeOf, 1, -90, 90},
    {8, &ChartExport::latitudeSpeed, 60, -1e6, 1e6},
    {10, &ChartExport::mundanePosition, 1, -1e6, 1e6},
};

// For values already checked to lie in 0..360, where one subtraction is enough. The top end does
// occur: 359.997 is written with two decimals as 360.00, and becomes 0 here.
double reduced(double longitude) { return longitude >= 360 ? longitude - 360 : longitude; }

// Line 11: five numbers for each extra point, the points in the order of their numbers.
std::variant<ChartExport, ExportFault> readExtrasLine(std::string_view line, ChartExport c) {
    constexpr std::size_t perPoint = 5;
    std::size_t count = 0;
    for (std::string_view rest = trimmed(line); !rest.empty(); rest = trimmed(rest)) {
        ++count;
        const std::size_t end = rest.find(' ');
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    // The count is limited to 6 * 5 = 30 before the vector is sized from it.
    if (count == 0 || count % perPoint != 0 || count / perPoint > exportExtraCount)
        return fault(11, "se esperan cinco números por cada punto");
    std::vector<double> values(count);
    if (!readFields(line, count, values.data()))
        return fault(11, "se esperan cinco números por cada punto");
    for (std::size_t k = 0; k < count; k += perPoint) {
        const double number = values[k];
        if (!within(number, 0, exportExtraCount - 1) || number != std::floor(number))
            return fault(11, "número de punto desconocido");
        ExportedExtra e{static_cast<int>(number), values[k + 1], values[k + 2] / 60,
                        values[k + 3], values[k + 4]};
        // Strictly rising numbers also exclude duplicates: 0, 2, 5 passes, 2, 2 does not.
        const bool inOrder = c.extras.empty() || e.point > c.extras.back().point;
        if (!inOrder || !within(e.longitude, 0, 360) || !within(e.speed, -1e6, 1e6) ||
            !within(e.latitude, -90, 90) || !within(e.mundanePosition, -1e6, 1e6))
            return fault(11, "número fuera de su intervalo");
        e.longitude = reduced(e.longitude);
        c.extras.push_back(e);
    }
    return c;
}

}  // namespace

ExportReading parseExport(const std::vector<std::string>& raw) {
    // An eleventh line holds at least one point; an empty one is a line too many.
    const bool extrasLine = raw.size() == 11 && !trimmed(raw[10]).empty() && raw[10] != "\r";
    if (raw.size() != 10 && !extrasLine)
        return fault(0, "tiene " + std::to_string(raw.size()) +
                            " líneas y una carta exportada tiene 10 (u 11 con más puntos)");
    // The views point into `raw`, which outlives them; the chart gets copies of its texts.
    std::vector<std::string_view> lines;
    for (const std::string& line : raw) {
        std::string_view view = line;
        if (!view.empty() && view.back() == '\r') view.remove_suffix(1);
        lines.push_back(view);
    }
    std::variant<ChartExport, ExportFault> step = readBirthLine(lines[0], ChartExport{});
    // `c` points into `step`, which this assignment replaces. The chart is passed by value, so its
    // copy is made before that happens.
    if (auto* c = std::get_if<ChartExport>(&step)) step = readPlaceLine(lines[1], *c);
    auto* read = std::get_if<ChartExport>(&step);
    if (!read) return std::get<ExportFault>(step);
    ChartExport c = *read;
    long long check = 0;
    // The value covers the name and the place alone; the other fields are held to their own ranges
    // and known names.
    if (!readInteger(lines[2], check) || check != exportCheckValue(c.name, c.place))
        return fault(3, "el valor de control no corresponde al nombre y al lugar: "
                        "el archivo está dañado o no lo escribió orrery");
    const std::string_view system = lines[3].substr(0, lines[3].find(' '));
    const bool knownSystem = std::any_of(chart::houseSystemNames.begin(), chart::houseSystemNames.end(),
                                         [&](const chart::HouseSystemNames& names) { return names.name == system; });
    if (!knownSystem) return fault(4, "sistema de casas desconocido");
    c.houseSystem = std::string(system);
    // Reached when a blank follows the system. A blank with nothing after it gives an empty label,
    // which knownZodiac refuses.
    if (system.size() < lines[3].size()) {
        c.zodiac = std::string(lines[3].substr(system.size() + 1));
        if (!knownZodiac(c.zodiac)) return fault(4, "zodiaco desconocido");
    }
    for (const PointLine& p : pointLines) {
        ExportPoints& points = c.*p.points;
        if (!readFields(lines[std::size_t(p.line - 1)], points.size(), points.data()))
            return fault(p.line, "se esperan 16 números");
        for (double& value : points) {
            value /= p.factor;
            if (!within(value, p.low, p.high)) return fault(p.line, "número fuera de su intervalo");
        }
    }
    for (double& longitude : c.longitudeOf) longitude = reduced(longitude);
    // Starts at cusp[1], so that the index is the house number.
    if (!readFields(lines[8], 12, c.cusp.data() + 1)) return fault(9, "se esperan 12 cúspides");
    for (std::size_t house = 1; house <= 12; ++house) {
        if (!within(c.cusp[house], 0, 360)) return fault(9, "cúspide fuera de su intervalo");
        c.cusp[house] = reduced(c.cusp[house]);
    }
    if (lines.size() == 11) {
        const auto withExtras = readExtrasLine(lines[10], c);
        if (const auto* failed = std::get_if<ExportFault>(&withExtras)) return *failed;
        return std::get<ChartExport>(withExtras);
    }
    return c;
}

ExportReading parseExportText(std::string_view content) {
    if (content.size() > maxExportBytes) return fault(0, "es demasiado grande para una carta exportada");
    if (content.find('\0') != std::string_view::npos) return fault(0, "no es un archivo de texto");
    std::vector<std::string> lines;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        lines.emplace_back(content.substr(0, end));
        // Tested inside the loop, so a file of nothing but line ends is given up at its twelfth
        // line. A final line end adds no empty line, because the loop stops when the content is
        // used up.
        if (lines.size() > 11) return fault(0, "tiene más de 11 líneas");
        if (end == std::string_view::npos) break;
        content.remove_prefix(end + 1);
    }
    return parseExport(lines);
}

}  // namespace vectorchart
