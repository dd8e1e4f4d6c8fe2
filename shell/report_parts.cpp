/*
 * Turns computed charts into the plain facts that report programs read, and moves the files those
 * programs work on in and out. A birth record is computed under the current settings, its points
 * and cusps are copied out, and the aspects are tested last because they read the copied points.
 * One pair test serves both a chart against itself and two charts against each other. The reading
 * helpers answer a file they cannot open with an empty result, while writing leaves failures to
 * the file layer.
 */
#include "shell/report_parts.h"

#include "chart/aspects.h"
#include "chart/chart_computation.h"
#include "chart/house_systems.h"
#include "chart/transits.h"
#include "chartdata/chart_file.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "platform/dosfile.h"

#include <cmath>

namespace shell {

namespace {

// The aspects of every pair of known points under the orb table, as the wheel tests them.
report::AspectTable aspectTable(const report::PersonFacts& first, const report::PersonFacts& second) {
    report::AspectTable table{};
    chart::AspectGrid grid{};
    const double divisor = chartdata::settings().orbDivisor;
    for (int i = 0; i < report::pointCount; ++i) {
        if (!first.points[i].known) continue;
        for (int j = 0; j < report::pointCount; ++j) {
            // Identity is judged by address: within one chart a point is not paired with itself,
            // but between two charts point 3 against point 3 is a real pair. A copy of the same
            // chart therefore counts as a second chart.
            if (!second.points[j].known || (&first == &second && i == j)) continue;
            double orb = 0;
            chart::aspectTest(chartdata::orbTable(), i, j, divisor, first.points[i].longitude,
                              second.points[j].longitude, grid, orb);
            // aspectTest leaves its finding in this cell, so it is read only after the call. Pairs
            // without an aspect keep the initial entry of the table.
            const chart::AspectRecord& found = grid[i][j];
            if (found.kind != chart::noAspect) table[i][j] = {found.kind, found.deviation, orb};
        }
    }
    return table;
}

}  // namespace

report::PersonFacts reportFacts(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart) {
    report::PersonFacts facts;
    facts.name = birth.name;
    facts.place = birth.place;
    facts.sex = birth.sex;
    facts.year = birth.year, facts.month = birth.month, facts.day = birth.day;
    facts.hour = birth.hour, facts.minute = birth.minute, facts.second = birth.second;
    facts.latitude = birth.latitude, facts.longitude = birth.longitude;
    facts.greenwichDifference = birth.greenwichDifference;
    facts.timeKnown = !chart.timeUncertain;
    facts.houseSystem = std::string(chart::houseSystemName(chart.houseSystem));
    for (const chart::NatalPoint& point : chart::aspectingPoints(chart, 0xFFFF)) {
        report::PointFacts& p = facts.points[static_cast<std::size_t>(point.index)];
        // A longitude that is not a finite number leaves the point unknown, and aspectTable then
        // skips its row and its column.
        p.known = std::isfinite(point.longitude);
        p.longitude = point.longitude;
        // These arrays of the chart are read only up to the midheaven's index; points numbered
        // beyond it keep the initial values of PointFacts.
        if (point.index <= chart::midheaven) {
            p.latitude = chart.latitude[point.index];
            p.declination = chart.declination[point.index];
            p.speed = chart.speed[point.index];
        }
    }
    for (int house = 1; house <= 12; ++house) facts.cusps[house] = chart.cusp[house];
    facts.aspects = aspectTable(facts, facts);
    return facts;
}

report::AspectTable aspectsBetween(const report::PersonFacts& first, const report::PersonFacts& second) {
    return aspectTable(first, second);
}

report::PersonFacts reportFactsOf(const chartdata::BirthRecord& birth) {
    chart::ChartRecord chart;
    chart::computeChart(birth, chart::chartOptions(chartdata::settings()), chart);
    return reportFacts(birth, chart);
}

std::vector<chartdata::BirthRecord> chartsOfFile(std::string_view dosName) {
    const chartdata::Settings& s = chartdata::settings();
    const std::string name = dosName.empty() ? s.chartDir + s.chartFileName : std::string(dosName);
    std::vector<chartdata::BirthRecord> charts;
    platform::DosFile file;
    if (!file.tryOpen(name, platform::DosFile::Mode::read)) return charts;
    std::string line;
    // The cap is tested before the read and counts charts, not lines: a line without a backslash
    // is passed over and takes nothing from the allowance.
    while (charts.size() < maxChartsOfFile && file.readLine(line))
        if (line.find('\\') != std::string::npos)
            charts.push_back(chartdata::parseChartLine(line).groupS);
    return charts;
}

std::vector<std::string> workingFiles(std::string_view mask) {
    std::vector<std::string> names;
    platform::SearchRec found;
    for (int status = platform::findFirst(mask, found); status == 0;
         status = platform::findNext(found))
        names.push_back(found.name);
    return names;
}

std::optional<std::string> readWorkingFile(std::string_view dosName, std::size_t maxBytes) {
    platform::DosFile file;
    if (!file.tryOpen(dosName, platform::DosFile::Mode::read)) return std::nullopt;
    const long size = file.size();
    // The sign is tested before the cast, which would turn -1 into the largest size. A file of
    // exactly maxBytes is still read.
    if (size < 0 || static_cast<std::size_t>(size) > maxBytes) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    // Cuts the text to the bytes really delivered, so that a short read leaves no trailing zero
    // bytes.
    text.resize(file.read(text.data(), text.size()));
    return text;
}

void writeWorkingFile(std::string_view dosName, const std::vector<std::string>& lines) {
    platform::DosFile file;
    file.openReplacing(dosName);
    for (const std::string& line : lines) file.writeLine(line);
    file.close();
}

}  // namespace shell
