/*
 * Writes a chart as a ten-line text file and checks such a file when it is read back.
 * exportLines() works on a copy of the chart, fills in the points that lack values and formats
 * birth data, check value, house system and number tables; exportChart() puts the lines in a
 * numbered file. verifyExportFile() takes name and place out of the first two lines by counting
 * decimal points, recomputes the check value from them and counts the numbers in the tables.
 * Writer and reader share the field widths, the blanks and the line order, so a change to one must
 * be made in the other.
 */
#include "shell/chart_export.h"

#include "astro/angles.h"
#include "astro/transforms.h"
#include "chartdata/number_texts.h"
#include "platform/dosfile.h"

#include <sstream>
#include <vector>

namespace shell {

// A 32-bit FNV-1a hash over prefix, name, "|", place and suffix, in that order; unsigned
// arithmetic wraps by design. The result is signed, so the text in the file may begin with a
// minus. Any change here makes existing files fail their check.
std::int32_t exportCheckValue(std::string_view name, std::string_view place) {
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            // Without the cast, accented letters could be negative as char and would flip the
            // upper 24 bits as well.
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

std::string exportFileName(int exportNumber) {
    // Adding 10000 supplies the leading zeros: 7 becomes "10007", and dropping the first digit
    // gives "f0007.cht". Numbers from 0 to 9999 get distinct names.
    return "f" + chartdata::integerText(10000 + exportNumber, 5).substr(1, 4) + ".cht";
}

namespace {

// Each value right-aligned in 9 characters with 2 decimals.
template <class Table>
std::string fields(const Table& table, int first, int last, double factor = 1) {
    std::string line;
    for (int i = first; i <= last; ++i) line += chartdata::realText(table[static_cast<std::size_t>(i)] * factor, 9, 2);
    return line;
}

// The points the chart record holds no motion or house position for.
void complete(const chartdata::BirthRecord& birth, chart::ChartRecord& c) {
    using namespace chart;
    // The sum can leave the circle: with cusp 100, moon 50 and sun 200 it is -50, which normalises
    // to 310.
    const double fortunePart =
        astro::normalize360(c.cusp[1] + c.longitude[moon] - c.longitude[sun]);
    const double infortunioPart =
        astro::normalize360(c.cusp[1] + c.longitude[mars] - c.longitude[saturn]);
    c.longitude[ascendant] = c.cusp[1];
    c.longitude[midheaven] = c.cusp[10];
    c.longitude[fortune] = fortunePart;
    c.longitude[infortunio] = infortunioPart;
    c.longitude[antivertexPoint] = c.antivertex;
    // This loop and the one below rely on the points from ascendant to antivertexPoint having
    // consecutive numbers.
    for (int body = ascendant; body <= antivertexPoint; ++body) {
        c.speed[body] = 361;  // 21660 once multiplied by 60
        c.latitude[body] = 0;
        c.latitudeSpeed[body] = 0;
    }
    // These two lie on cusps 1 and 10 by definition, so only the points from fortune on need
    // computing.
    c.mundanePosition[ascendant] = 1;
    c.mundanePosition[midheaven] = 10;
    const astro::Obliquity eps(c.obliquity);
    double ramc = 0, declination = 0;
    // The right ascension of the tenth cusp is the meridian from which the house positions below
    // are measured; the declination is not used.
    astro::eclipticToEquatorial(c.cusp[10], 0, eps, ramc, declination);
    for (int body = fortune; body <= antivertexPoint; ++body) {
        double alpha = 0, delta = 0;
        astro::eclipticToEquatorial(c.longitude[body], 0, eps, alpha, delta);
        int quadrant = 0;
        astro::mundanePosition(ramc, astro::diurnalSemiArc(delta, birth.latitude), alpha,
                               c.mundanePosition[body], quadrant);
    }
}

}  // namespace

ExportLines exportLines(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart) {
    const chartdata::BirthRecord b = birth;
    chart::ChartRecord c = chart;
    ExportLines lines;
    using chartdata::integerText, chartdata::realText;
    const double time = b.hour + b.minute / 60.0 + b.second / 3600.0 + b.greenwichDifference;
    // The name must stay behind exactly two decimal points, three decimals and two blanks, because
    // verifyExportFile() finds it that way.
    lines[0] = integerText(b.year, 4) + integerText(b.month, 2) + integerText(b.day, 2) +
               realText(time, 7, 3) + realText(b.greenwichDifference, 7, 3) + "  " + b.name;
    lines[1] = realText(b.latitude, 9, 3) + realText(b.longitude, 9, 3) + "   " + b.place;
    lines[2] = std::to_string(exportCheckValue(b.name, b.place));
    lines[3] = c.houseSystem == astro::HouseSystem::koch ? "KOCH" : "PLACIDUS";
    // This has to come before the tables, which print the points it fills in.
    complete(b, c);
    const int last = chart::pointCount - 1;
    lines[4] = fields(c.longitude, 0, last);
    lines[5] = fields(c.speed, 0, last, 60);
    lines[6] = fields(c.latitude, 0, last);
    lines[7] = fields(c.latitudeSpeed, 0, last, 60);
    // Cusps are numbered from 1, so element 0 is left out and the line has the twelve numbers the
    // reader expects.
    lines[8] = fields(c.cusp, 1, 12);
    lines[9] = fields(c.mundanePosition, 0, last);
    return lines;
}

void exportChart(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart,
                 int exportNumber) {
    // The lines are ready before the old file is replaced, so an exception while computing them
    // leaves that file alone.
    const ExportLines lines = exportLines(birth, chart);
    platform::DosFile file;
    file.openReplacing(exportFileName(exportNumber));
    for (const std::string& line : lines) file.writeLine(line);
    file.close();
}

namespace {

// The text after the field whose decimal point is the count-th of the line, that field having
// `decimals` decimals, and after `blanks` blanks; empty when the line has no such field.
std::string textAfterNumbers(const std::string& line, int count, int decimals, int blanks) {
    std::size_t point = std::string::npos;
    for (int k = 0; k < count; ++k) {
        point = line.find('.', point == std::string::npos ? 0 : point + 1);
        if (point == std::string::npos) return {};
    }
    // For the name, count 2, decimals 3 and blanks 2 skip six characters from the second point: in
    // "-1.000  Ana" that lands on the A. Points inside the name do no harm, as counting starts
    // from the left.
    const std::size_t start = point + 1 + static_cast<std::size_t>(decimals + blanks);
    return start <= line.size() ? line.substr(start) : std::string();
}

std::size_t numberCount(const std::string& line) {
    std::istringstream in(line);
    std::size_t count = 0;
    for (double value; in >> value;) ++count;
    // Reading stops early at anything that is not a number, before the end of the line, and the
    // count is then 0 rather than a partial one.
    return in.eof() ? count : 0;
}

}  // namespace

platform::FileResult<ExportCheck> verifyExportFile(std::string_view fileName) {
    platform::DosFile file;
    if (const int error = file.openStatus(fileName, platform::DosFile::Mode::read); error != 0)
        return platform::FileError{error, std::string(fileName)};
    std::vector<std::string> lines;
    for (std::string line; file.readLine(line);) lines.push_back(line);
    file.close();
    ExportCheck check;
    // Returning here also keeps the fixed indexes below, up to lines[9], within the vector.
    if (lines.size() != 10) return check;
    check.name = textAfterNumbers(lines[0], 2, 3, 2);
    check.place = textAfterNumbers(lines[1], 2, 3, 3);
    const bool houses = lines[3] == "PLACIDUS" || lines[3] == "KOCH";
    bool points = numberCount(lines[8]) == 12;
    for (const int k : {4, 5, 6, 7, 9}) points = points && numberCount(lines[k]) == 16;
    check.valid = houses && points &&
                  lines[2] == std::to_string(exportCheckValue(check.name, check.place));
    return check;
}

}  // namespace shell
