/*
 * Turns a birth record and its computed chart into the text file the drawing program reads, and
 * checks such a file by reading it back. Each export starts from copies of both records, which are
 * given usable cusps and the derived points before their arrays go field by field into the export
 * structure. The text layout and its parsing are left to vectorchart, so writing and checking rest
 * on one definition of the format. Nothing is remembered between calls; the export number comes
 * from the caller.
 */
#include "shell/chart_export.h"

#include "astro/angles.h"
#include "astro/transforms.h"
#include "chart/chart_computation.h"
#include "chart/house_systems.h"
#include "chartdata/number_texts.h"
#include "platform/dosfile.h"

#include <vector>

namespace shell {

// Adding 10000 keeps the leading zeros: export 7 becomes "10007", and dropping its first digit
// leaves "0007", so the name is "f0007.cht". Four digits tell 0 to 9999 apart.
std::string exportFileName(int exportNumber) {
    return "f" + chartdata::integerText(10000 + exportNumber, 5).substr(1, 4) + ".cht";
}

namespace {

// The points the chart record holds no motion or house position for.
void complete(const chartdata::BirthRecord& birth, chart::ChartRecord& c) {
    using namespace chart;
    // The sum may leave the circle, hence the normalizing: an Ascendant of 100 with the Moon at 50
    // and the Sun at 200 gives -50, which becomes 310.
    const double fortunePart =
        astro::normalize360(c.cusp[1] + c.longitude[moon] - c.longitude[sun]);
    const double infortunioPart =
        astro::normalize360(c.cusp[1] + c.longitude[mars] - c.longitude[saturn]);
    c.longitude[ascendant] = c.cusp[1];
    c.longitude[midheaven] = c.cusp[10];
    c.longitude[fortune] = fortunePart;
    c.longitude[infortunio] = infortunioPart;
    c.longitude[antivertexPoint] = c.antivertex;
    for (int body = ascendant; body <= antivertexPoint; ++body) {
        c.speed[body] = 361;  // 21660 once multiplied by 60
        c.latitude[body] = 0;
        c.latitudeSpeed[body] = 0;
    }
    // These two stand on the cusps of houses 1 and 10 themselves, so their mundane positions are
    // fixed and the loop below starts at Fortune.
    c.mundanePosition[ascendant] = 1;
    c.mundanePosition[midheaven] = 10;
    const astro::Obliquity eps(c.obliquity);
    double ramc = 0, declination = 0;
    // The conversion by obliquity holds for tropical longitudes, so a sidereal chart's cusp is
    // turned back first. The right ascension of cusp 10 then serves as reference for each point
    // below.
    astro::eclipticToEquatorial(chart::tropicalLongitude(c, c.cusp[10]), 0, eps, ramc, declination);
    for (int body = fortune; body <= antivertexPoint; ++body) {
        double alpha = 0, delta = 0;
        astro::eclipticToEquatorial(chart::tropicalLongitude(c, c.longitude[body]), 0, eps, alpha,
                                    delta);
        int quadrant = 0;
        astro::mundanePosition(ramc, astro::diurnalSemiArc(delta, birth.latitude), alpha,
                               c.mundanePosition[body], quadrant);
    }
}

}  // namespace

vectorchart::ChartExport exportedChart(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart) {
    const chartdata::BirthRecord b = birth;
    chart::ChartRecord c = chart;
    // Beyond a polar circle the system has no cusps (the screen says so): the drawing program is
    // given Porphyry's, in order, under their own name, never stand-ins under the system's.
    if (c.cuspsUndefined) chart::rehouseChart(b, astro::HouseSystem::porphyry, c);
    vectorchart::ChartExport e;
    e.year = b.year, e.month = b.month, e.day = b.day;
    // The hours are not wrapped at 24 and the date stays the birth's own: 22:30 with a difference
    // of 5 gives 27.5.
    e.universalHours = b.hour + b.minute / 60.0 + b.second / 3600.0 + b.greenwichDifference;
    e.greenwichDifference = b.greenwichDifference;
    e.name = b.name, e.place = b.place;
    e.latitude = b.latitude, e.longitude = b.longitude;
    // Every system by its own name: an equal-house chart labelled PLACIDUS would be drawn as one.
    e.houseSystem = std::string(chart::houseSystemExportName(c.houseSystem));
    if (c.zodiac.sidereal()) e.zodiac = chart::zodiacLabel(c.zodiac);
    // Must follow the change of cusps above, because the points are derived from cusps 1 and 10,
    // and precede the copying below, which would otherwise take over unfinished arrays.
    complete(b, c);
    e.longitudeOf = c.longitude;
    e.speed = c.speed;
    e.latitudeOf = c.latitude;
    e.latitudeSpeed = c.latitudeSpeed;
    e.mundanePosition = c.mundanePosition;
    e.cusp = c.cusp;
    // The index of an extra point is passed on as it is, so both sides must count the same points.
    static_assert(vectorchart::exportExtraCount == chart::extraPointCount);
    for (const int p : chart::shownExtraPoints(c)) {
        const chart::ExtraPlace& x = c.extra[p];
        e.extras.push_back({p, x.longitude, x.speed, x.latitude, x.mundanePosition});
    }
    return e;
}

ExportLines exportLines(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart) {
    return vectorchart::exportFileLines(exportedChart(birth, chart));
}

void exportChart(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart,
                 int exportNumber) {
    // The text is complete before the file is opened, since opening replaces an earlier file of
    // that name.
    const ExportLines lines = exportLines(birth, chart);
    platform::DosFile file;
    file.openReplacing(exportFileName(exportNumber));
    for (const std::string& line : lines) file.writeLine(line);
    file.close();
}

platform::FileResult<ExportCheck> verifyExportFile(std::string_view fileName) {
    platform::DosFile file;
    if (const int error = file.openStatus(fileName, platform::DosFile::Mode::read); error != 0)
        return platform::FileError{error, std::string(fileName)};
    std::vector<std::string> lines;
    // Reads at most twelve lines, enough for the parser to see that a file is longer than the ten
    // it should have, however large it is.
    for (std::string line; lines.size() <= 11 && file.readLine(line);) lines.push_back(line);
    file.close();
    ExportCheck check;
    const vectorchart::ExportReading reading = vectorchart::parseExport(lines);
    if (const auto* read = std::get_if<vectorchart::ChartExport>(&reading)) {
        check.valid = true;
        check.name = read->name;
        check.place = read->place;
    }
    return check;
}

}  // namespace shell
