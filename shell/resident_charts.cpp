// The resident's session as the extended commands reach it: the chart slots, their computation
// and options, the searches on them and the screens drawn from them.
#include "shell/resident_interface.h"

#include "chart/aspects.h"
#include "chart/chart_computation.h"
#include "chart/listings.h"
#include "chart/point_codes.h"
#include "chart/returns.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "print/colour_sets.h"
#include "shell/chart_slots.h"
#include "shell/command_loop.h"
#include "shell/report_parts.h"
#include "shell/resident_parts.h"
#include "ui/prompts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace shell {

namespace {

// Blocks for the whole second, so that the message can be read before the caller goes on and
// perhaps draws over it.
void sayRegencyError(std::string_view code) {
    platform::host().console().writeLine(chart::regencyError(code));
    platform::host().delay(1000);
}

}  // namespace

char Resident::previousCommand() const { return session_.loop.previous; }

// The synastry setting alone is not enough: it can be on while slot 2 holds no valid chart.
bool Resident::synastryShown() const {
    return session_.settings.synastry && session_.settings.secondChartValid;
}

std::string_view Resident::baseName() const { return session_.settings.baseName; }

extended::HomePlace Resident::homePlace() const {
    const auto& home = session_.settings.homePlace;
    return {home.latitude, home.longitude, home.greenwichDifference, home.name};
}

std::span<std::uint8_t> Resident::workBuffer() { return session_.shell.workBuffer; }

// The sex is the only thing taken from the incoming fields, and it is set before the defaults are
// filled in; everything else the caller had there is replaced.
void Resident::defaultChart(extended::BirthFields& fields) {
    chartdata::BirthRecord record;
    record.sex = fields.sex;
    chartdata::defaultChart(record);
    // The home place is laid over the defaults, hence after them, and only when it has a name. The
    // name is cut to the length a birth record allows. The home's own Greenwich difference is not
    // copied here.
    if (const auto& home = session_.settings.homePlace; !home.name.empty()) {
        record.place = home.name.substr(0, chartdata::maxNameLength);
        record.latitude = home.latitude;
        record.longitude = home.longitude;
    }
    fields = fieldsOf(record);
}

extended::BirthFields Resident::birthFields(int slot) const {
    return fieldsOf(session_.charts.birthOf(slot));
}

// Changes the birth data alone. The chart of the slot stays as it was last computed until
// computeChart is called for it.
void Resident::setBirthFields(int slot, const extended::BirthFields& fields) {
    takeFields(session_.charts.birthOf(slot), fields);
}

// The namespace has to be written out: inside the class the bare name finds this member and hides
// the free function.
void Resident::computeChart(int slot) { shell::computeChart(session_, slot); }

// A moment the calendar of a birth record cannot hold (beyond its 16-bit years, or where the
// date does not give the moment back) is not taken: the fields stay, and the loop says that
// the step stopped at their year.
void Resident::listCoefficients() { coefficientsAndMajorities(session_, Destination::screen); }

extended::ChartOptions Resident::chartOptions() const {
    const chartdata::Settings& s = session_.settings;
    return {static_cast<int>(s.houseSystem), s.applyingOnly, s.harmonicAspectMode, s.zodiac};
}

void Resident::setChartOptions(const extended::ChartOptions& options) {
    chartdata::Settings& s = session_.settings;
    // A number that names no system leaves the one in force.
    astro::houseSystemOfNumber(options.houseSystem, s.houseSystem);
    s.applyingOnly = options.applyingOnly;
    s.harmonicAspectMode = options.harmonicAspectMode;
    // The zodiac is part of the computed chart: a change computes the charts again.
    if (options.zodiac != s.zodiac) {
        // The setting is stored before the computation, which is handed only the session and the
        // slot. Slot 2 is computed again only while it is valid. A change of house system or of
        // the aspect options computes nothing here.
        s.zodiac = options.zodiac;
        shell::computeChart(session_, 1);
        if (s.secondChartValid) shell::computeChart(session_, 2);
    }
}

extended::PrintOptions Resident::printOptions() const {
    const print::PrinterState& printer = session_.printer;
    // The struct is filled by position, so the order of these values must follow the order of its
    // fields. The set number is reported as at least 1, even when the stored number is 0.
    return {printer.dumpToFile, printer.dumpToPdf, printer.colourMode,
            std::max(1, print::colourSetState().chosenNumber)};
}

void Resident::setPrintOptions(const extended::PrintOptions& options) {
    print::PrinterState& printer = session_.printer;
    // PDF wins when both outputs are asked for: dumpToFile and toPdf both true give a false
    // dumpToFile and a true dumpToPdf, so the two flags are never set together here.
    printer.dumpToFile = options.dumpToFile && !options.toPdf;
    printer.dumpToPdf = options.toPdf;
    // Clamped before it is narrowed to a byte: 5 becomes 2 and -1 becomes 0, where a bare cast
    // would make 255 of -1.
    printer.colourMode = std::uint8_t(std::clamp(options.colourMode, 0, 2));
    if (options.colourSet != print::colourSetState().chosenNumber)
        print::chooseColourSet(options.colourSet);
}

// Filled by position. Several neighbours are of like kind, so two values exchanged here could
// compile and still reach the wrong option.
extended::DisplayOptions Resident::displayOptions() const {
    const chartdata::Settings& s = session_.settings;
    return {s.sideTable,   s.extendedFrame,  s.harmonicVectors, s.vectorHarmonics,
            s.vectorStyle, s.showMotionArcs, s.thickLines,      s.skipNode,
            s.trueNode,    s.extraPoints};
}

void Resident::setDisplayOptions(const extended::DisplayOptions& options) {
    chartdata::Settings& s = session_.settings;
    s.sideTable = options.sideTable;
    s.extendedFrame = options.extendedFrame;
    s.harmonicVectors = options.harmonicVectors;
    s.vectorHarmonics = options.vectorHarmonics;
    s.vectorStyle = options.vectorStyle;
    s.showMotionArcs = options.showMotionArcs;
    s.thickLines = options.thickLines;
    s.skipNode = options.skipNode;
    // The node and the extra points are part of the computed chart: a change computes the
    // charts again.
    if (options.trueNode != s.trueNode || options.extraPoints != s.extraPoints) {
        // Both settings are stored before either chart is computed, so that one computation covers
        // a change of both. They are compared with the old values first; assigned any earlier, the
        // change could no longer be noticed.
        s.trueNode = options.trueNode;
        s.extraPoints = options.extraPoints;
        shell::computeChart(session_, 1);
        if (s.secondChartValid) shell::computeChart(session_, 2);
    }
}

void Resident::redraw() { shell::redraw(session_); }

// A rulership code that fails says so on the text screen for a second and gives 0.
double Resident::pointLongitude(std::string_view code, double dayNumber, double latitude,
                                double longitude) {
    // pointMemory_ is handed over and may be altered, so one evaluation can build on the one
    // before it. The declination is also asked for, but dropped.
    double lambda = 0, delta = 0;
    if (!chart::pointPosition(pointSettings(), code, dayNumber, latitude, longitude, pointMemory_,
                              lambda, delta))
        sayRegencyError(code);
    return lambda;
}

// The search gives an offset from the birth moment, which answer turns into a day number. The
// zodiac is that of the computed chart, so the return is sought in the same zodiac as the
// longitudes it has to meet.
extended::SearchAnswer Resident::solarReturn(int slot, int n) {
    return answer(slot, chart::solarReturnOffset(session_.charts.birthOf(slot), n, ui::showStatus,
                                                   session_.charts.chartOf(slot).zodiac));
}

extended::SearchAnswer Resident::lunarReturn(int slot, int n) {
    return answer(slot, chart::lunarReturnOffset(session_.charts.birthOf(slot), n, ui::showStatus,
                                                   session_.charts.chartOf(slot).zodiac));
}

extended::SearchAnswer Resident::pointReturn(std::string_view code, double target, double start,
                                             double latitude, double longitude) {
    double lambda = 0, delta = 0;
    // The code is tried once at the start moment, before the long search, on a copy of the memory,
    // so that the trial leaves pointMemory_ as it was.
    chart::PointMemory trial = pointMemory_;
    if (!chart::pointPosition(pointSettings(), code, start, latitude, longitude, trial, lambda,
                              delta)) {
        sayRegencyError(code);
        // A code that cannot be evaluated gives back the start moment marked as not converged; a
        // caller has to look at the flag and not only at the day.
        return {start, false};
    }
    const chart::SearchResult found = chart::pointReturn(pointSettings(), code, target, start,
                                                         latitude, longitude, ui::showStatus);
    // The offset counts in days from start: start 2451545.0 with an offset of 27.3 answers
    // 2451572.3.
    return {start + found.offset, found.converged};
}

void Resident::showReturnChart(std::string_view cp437Moment) {
    // Slot 2 is marked valid before the drawing. The moment is written last, on top of the
    // finished screen.
    session_.settings.secondChartValid = true;
    drawReturnChart(session_);
    ui::showStatus(cp437Moment);
}

void Resident::setRedrawAfterRevolution(bool redraw) {
    session_.settings.redrawAfterRevolution = redraw;
}

// Built anew at each call from the settings, so a changed option counts from the next evaluation
// on.
chart::PointSettings Resident::pointSettings() const {
    const chartdata::Settings& s = session_.settings;
    return {s.fastCalculation, s.heliocentric, s.houseSystem, s.trueNode, s.zodiac};
}


extended::SearchAnswer Resident::answer(int slot, const chart::SearchResult& found) const {
    // Only for offsets measured from the birth moment of this slot; pointReturn measures from its
    // own start and adds that itself.
    return {chart::universalDayNumber(session_.charts.birthOf(slot)) + found.offset,
            found.converged};
}

const chart::ChartRecord& Resident::chartRecord(int slot) const {
    return session_.charts.chartOf(slot);
}

bool Resident::secondChartReady() {
    chartdata::Settings& s = session_.settings;
    if (s.secondChartValid) return true;
    shell::textMode(session_);
    // The form works on a copy. If it is refused or cancelled, slot 2 keeps its birth data and
    // stays invalid, though the screen has already gone to text mode.
    extended::BirthFields fields = fieldsOf(session_.charts.birthOf(2));
    if (!session_.extendedCommands().birthDataForm(true, platform::cp437("DE LA CARTA #2"),
                                                   fields) ||
        ui::promptState().cancelled)
        return false;
    takeFields(session_.charts.birthOf(2), fields);
    shell::computeChart(session_, 2);
    // Marked valid only once the chart is computed, so that the flag never announces birth data
    // without their chart.
    s.secondChartValid = true;
    return true;
}

void Resident::drawChartScreen(const chart::ChartRecord& chart, std::string_view cp437Label) {
    shell::graphicsMode(session_);
    drawLabelledChart(session_, chart, cp437Label);
}

void Resident::listChart(const extended::BirthFields& fields, const chart::ChartRecord& chart) {
    // The record is local: the listing shows the birth data and chart it is handed, and no slot is
    // changed.
    chartdata::BirthRecord birth;
    takeFields(birth, fields);
    shell::textMode(session_);
    platform::host().console().clrScr();
    chart::chartDataListing(birth, chart, Destination::screen);
}

report::Charts Resident::reportCharts() {
    const ChartSlots& slots = session_.charts;
    report::Charts charts;
    charts.first = reportFacts(slots.birthOf(1), slots.chartOf(1));
    // Without a valid second chart slot 1 stands in for it. The two facts are still separate
    // objects, so between also pairs each known point with its own copy.
    const int second = session_.settings.secondChartValid ? 2 : 1;
    charts.second = reportFacts(slots.birthOf(second), slots.chartOf(second));
    charts.between = aspectsBetween(charts.first, charts.second);
    return charts;
}

report::PersonFacts Resident::reportChartOf(const extended::BirthFields& fields) {
    chartdata::BirthRecord record;
    takeFields(record, fields);
    return reportFactsOf(record);
}

}  // namespace shell
