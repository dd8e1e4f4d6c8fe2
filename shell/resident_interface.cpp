/*
 * Gives the extended commands one object through which they reach the resident program: its screen
 * and keyboard, the chart slots and settings, the astronomy, the files and the report data. Most
 * calls are thin passes to free functions, with a translation between the birth fields of the
 * commands and the birth records of the charts. Settings, loop state, slots and printer state live
 * outside the object and are looked up at each call, so a change made elsewhere is seen at once.
 * The object itself keeps only the memory of the last point code and the zone lookup. Setting
 * birth data and computing the chart are separate steps, and the caller has to do them in that
 * order.
 */
#include "shell/resident_interface.h"

#include "astro/astrocartography.h"
#include "astro/stars.h"
#include "astro/time.h"
#include "chart/aspects.h"
#include "chart/chart_computation.h"
#include "chart/listings.h"
#include "chart/point_codes.h"
#include "chart/returns.h"
#include "chartdata/chart_file.h"
#include "chartdata/field_parsing.h"
#include "chartdata/number_texts.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "chartdata/text_functions.h"
#include "chartdata/time_zones.h"
#include "graphics/bitmap_glyphs.h"
#include "graphics/drawing.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"
#include "platform/platform.h"
#include "print/colour_sets.h"
#include "print/pager.h"
#include "print/printer_state.h"
#include "shell/chart_slots.h"
#include "shell/command_loop.h"
#include "shell/extended_module.h"
#include "shell/prognosis_parts.h"
#include "shell/report_parts.h"
#include "shell/resident_parts.h"
#include "shell/screen_keeper.h"
#include "shell/shell_state.h"
#include "ui/console_io.h"
#include "ui/line_editor.h"
#include "ui/place_lookup.h"
#include "ui/prompts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace shell {

namespace {

// The two widths are defined in separate headers; if only one were changed, the build would stop
// here.
static_assert(extended::pagerLineWidth == print::pagerLineWidth);

// Hidden in the unnamed namespace and final: other code sees only the abstract interface, through
// residentInterface. Many members carry the name of the free function they call, which is why
// those calls are written with shell:: in front; a bare name with the same arguments would call
// the member itself without end.
class Resident final : public extended::ResidentInterface {
public:
    int version() const override { return extended::residentInterfaceVersion; }

    // Parameters named cp437 elsewhere in the class expect text that has been through this
    // conversion; they are handed on as they come.
    std::string cp437(std::string_view utf8) const override { return platform::cp437(utf8); }

    void textMode() override { shell::textMode(); }
    void graphicsMode() override { shell::graphicsMode(); }
    bool textScreenShowing() const override { return loopState().textScreen; }
    void restoreScreen() override { restoreKeptScreen(); }
    // Takes another road than the searches and messages below, which write with ui::showStatus
    // directly.
    void showStatus(std::string_view cp437Text) override { sayUntilNextCommand(cp437Text); }

    std::uint8_t readKey() override { return platform::host().keyboard().readKey(); }
    bool keyPressed() override { return platform::host().keyboard().keyPressed(); }

    bool cancelled() const override { return ui::promptState().cancelled; }
    // The flag is the one shared by all prompts, so setting it here also alters what
    // secondChartReady and other readers of the prompt state see.
    void setCancelled(bool cancelled) override { ui::promptState().cancelled = cancelled; }

    char previousCommand() const override { return loopState().previous; }
    bool synastryShown() const override {
        return chartdata::settings().synastry && chartdata::settings().secondChartValid;
    }

    std::string_view baseName() const override { return chartdata::settings().baseName; }
    extended::HomePlace homePlace() const override {
        const auto& home = chartdata::settings().homePlace;
        return {home.latitude, home.longitude, home.greenwichDifference, home.name};
    }
    std::span<std::uint8_t> workBuffer() override { return shellState().workBuffer; }

    // Only the sex survives from the incoming fields; it goes into the record before the defaults
    // are filled in, and the whole record then replaces the fields.
    void defaultChart(extended::BirthFields& fields) override {
        chartdata::BirthRecord record;
        record.sex = fields.sex;
        chartdata::defaultChart(record);
        // An unnamed home place leaves the default place alone. A named one replaces name and
        // coordinates together, so that they cannot describe two places.
        if (const auto& home = chartdata::settings().homePlace; !home.name.empty()) {
            record.place = home.name.substr(0, chartdata::maxNameLength);
            record.latitude = home.latitude;
            record.longitude = home.longitude;
        }
        fields = fieldsOf(record);
    }

    void clearTextScreen() override { platform::host().console().clrScr(); }

    void writeText(int column, int row, std::string_view cp437Text, bool inverse) override {
        platform::Console& console = platform::host().console();
        console.gotoXY(column, row);
        // Inverse video is a state of the screen and not of the text, so it is turned off again
        // right after the write; otherwise later text would be inverse too.
        if (inverse) ui::inverseVideo();
        console.write(cp437Text);
        if (inverse) ui::normalVideo();
    }

    extended::EditEnd editLine(int column, int row, int fieldLength, std::string& text) override {
        platform::host().console().gotoXY(column, row);
        // Editing starts at position 0 of the text, and the final position is dropped. The text is
        // changed in place, while the answer tells which key ended the editing.
        int position = 0;
        ui::EditEnd end;
        ui::editLine(ui::LineField{fieldLength}, text, position, end);
        return {end.key, end.code};
    }

    char optionMenu(int column, int row, int width, std::string_view title,
                    std::string_view options) override {
        return ui::optionMenu(column, row, width, title, options);
    }

    double numericChooser(int column, int row, int width, std::string_view title, double initial,
                          double step, double largestStep, double smallestStep) override {
        return ui::numericChooser(column, row, width, title, initial, step, largestStep,
                                  smallestStep);
    }

    void readDateField(std::string_view text, extended::BirthFields& fields) const override {
        const chartdata::FieldDate date = chartdata::parseDateField(text);
        // Only the three date parts are replaced. The time, place and Greenwich difference of the
        // fields stay, so date and time can be read in either order.
        fields.year = date.year, fields.month = date.month, fields.day = date.day;
    }
    std::string dateFieldText(const extended::BirthFields& fields) const override {
        return chartdata::dateFieldText(fields.year, fields.month, fields.day);
    }
    void readTimeField(std::string_view text, extended::BirthFields& fields) const override {
        const chartdata::FieldTime time = chartdata::parseTimeField(text);
        fields.hour = time.hour, fields.minute = time.minute, fields.second = time.second;
    }
    std::string timeFieldText(const extended::BirthFields& fields) const override {
        return chartdata::timeFieldText(fields.hour, fields.minute, fields.second);
    }
    double hoursField(std::string_view text) const override {
        return chartdata::parseHoursField(text);
    }
    std::string hoursFieldText(double hours) const override {
        return chartdata::hoursFieldText(hours);
    }
    double latitudeField(std::string_view text) const override {
        return chartdata::parseLatitudeField(text);
    }
    double longitudeField(std::string_view text) const override {
        return chartdata::parseLongitudeField(text);
    }

    std::string coordinateText(double degrees, std::string_view letters) const override {
        return chartdata::coordinateText(degrees, letters);
    }

    extended::AtlasPlace choosePlace(std::string_view name) override {
        ui::PlaceChoice choice = ui::choosePlace(name);
        using End = extended::AtlasPlace::End;
        // The answer built from empty braces stands for a name that was not found; a cancelled
        // choice carries its own mark.
        if (choice.end == ui::PlaceChoiceEnd::notFound) return {};
        if (choice.end == ui::PlaceChoiceEnd::cancelled) return {End::cancelled, {}, {}, 0, 0};
        chartdata::PlaceLookup& place = choice.place;
        // Moving the strings is allowed because choice is local and ends here. The coordinates are
        // still text and are parsed the way typed fields are.
        return {End::chosen, std::move(place.name), std::move(place.region),
                chartdata::parseLatitudeField(place.latitudeText),
                chartdata::parseLongitudeField(place.longitudeText)};
    }

    extended::BirthFields birthFields(int slot) const override { return fieldsOf(birthOf(slot)); }

    // The slot keeps its old chart until computeChart is called for it; in between, birth data and
    // chart do not match.
    void setBirthFields(int slot, const extended::BirthFields& fields) override {
        takeFields(birthOf(slot), fields);
    }

    void computeChart(int slot) override { shell::computeChart(slot); }

    // A moment the calendar of a birth record cannot hold (beyond its 16-bit years, or where the
    // date does not give the moment back) is not taken: the fields stay, and the loop says that
    // the step stopped at their year.
    void stepBirthMoment(extended::BirthFields& fields, double minutes) const override {
        // Minutes become a fraction of a day: 60 / 1440 = 0.041667, which takes 23:30 to 0:30 of
        // the next date. Both conversions stay in local time, so the Greenwich difference is not
        // needed.
        const double D = astro::dayNumber(fields.year, fields.month, fields.day, fields.hour,
                                          fields.minute, fields.second) +
                         minutes / 1440;
        // Worked on a copy, so that a step that is not taken leaves the caller's fields untouched.
        extended::BirthFields stepped = fields;
        astro::dateFromDayNumber(D, stepped.year, stepped.month, stepped.day, stepped.hour,
                                 stepped.minute, stepped.second);
        constexpr double secondInDays = 1.0 / 86400;
        // The year is checked against -32768 to 32767 first. Then the new date is turned back into
        // a day number, which has to agree with D to within two seconds, about 0.000023 days; the
        // margin allows for the seconds lost in rounding, and a larger gap means that the date
        // does not stand for that moment.
        const bool held = stepped.year >= std::numeric_limits<std::int16_t>::min() &&
                          stepped.year <= std::numeric_limits<std::int16_t>::max() &&
                          std::fabs(astro::dayNumber(stepped.year, stepped.month, stepped.day,
                                                     stepped.hour, stepped.minute,
                                                     stepped.second) -
                                    D) < 2 * secondInDays;
        if (!held) {
            // Keeps the year before the step, which is the last one that could be shown.
            loopState().yearLimitReached = fields.year;
            return;
        }
        fields = stepped;
    }

    void listCoefficients() override { coefficientsAndMajorities(Destination::screen); }

    extended::ChartOptions chartOptions() const override {
        const chartdata::Settings& s = chartdata::settings();
        return {static_cast<int>(s.houseSystem), s.applyingOnly, s.harmonicAspectMode};
    }

    void setChartOptions(const extended::ChartOptions& options) override {
        chartdata::Settings& s = chartdata::settings();
        // A number that names no system leaves the one in force.
        astro::houseSystemOfNumber(options.houseSystem, s.houseSystem);
        // Both aspect options are only stored; no chart is computed again in this method.
        s.applyingOnly = options.applyingOnly;
        s.harmonicAspectMode = options.harmonicAspectMode;
    }

    extended::PrintOptions printOptions() const override {
        const print::PrinterState& printer = print::printerState();
        // A stored set number below 1 is reported as 1, so the caller always gets a number from 1
        // up.
        return {printer.dumpToFile, printer.dumpToPdf, printer.colourMode,
                std::max(1, print::colourSetState().chosenNumber)};
    }

    void setPrintOptions(const extended::PrintOptions& options) override {
        print::PrinterState& printer = print::printerState();
        // The PDF choice overrides the plain file: with both asked for, only dumpToPdf is set.
        printer.dumpToFile = options.dumpToFile && !options.toPdf;
        printer.dumpToPdf = options.toPdf;
        // The limits are applied while the value is still an int. A mode of 300 gives 2; narrowed
        // to a byte first, it would give 44.
        printer.colourMode = std::uint8_t(std::clamp(options.colourMode, 0, 2));
        // The set is chosen again only when the number differs, so handing back unchanged options
        // normally does not touch it. If the stored number is 0, printOptions has said 1, and
        // handing that back does choose set 1.
        if (options.colourSet != print::colourSetState().chosenNumber) print::chooseColourSet(options.colourSet);
    }

    std::string colourSetMenu() const override { return print::printerState().colourSetMenu; }

    // The palette stays as it was last put, so a call with true needs a later call with false to
    // bring the normal colours back.
    void showInks(bool inks) override {
        if (inks)
            print::showInksOnPalette();
        else
            graphics::applyPalette();
    }

    extended::DisplayOptions displayOptions() const override {
        const chartdata::Settings& s = chartdata::settings();
        return {s.sideTable,       s.extendedFrame,  s.harmonicVectors, s.vectorHarmonics,
                s.vectorStyle,     s.showMotionArcs, s.thickLines,      s.skipNode,
                s.trueNode};
    }

    // The plain options are stored without drawing anything; the caller has to ask for redraw to
    // see them.
    void setDisplayOptions(const extended::DisplayOptions& options) override {
        chartdata::Settings& s = chartdata::settings();
        s.sideTable = options.sideTable;
        s.extendedFrame = options.extendedFrame;
        s.harmonicVectors = options.harmonicVectors;
        s.vectorHarmonics = options.vectorHarmonics;
        s.vectorStyle = options.vectorStyle;
        s.showMotionArcs = options.showMotionArcs;
        s.thickLines = options.thickLines;
        s.skipNode = options.skipNode;
        // The node is part of the computed chart: a change computes the charts again.
        if (options.trueNode != s.trueNode) {
            // Stored before the charts are computed, because computeChart receives only the slot
            // number and no options. The comparison above must come before this line, or no change
            // would ever be seen.
            s.trueNode = options.trueNode;
            shell::computeChart(1);
            if (s.secondChartValid) shell::computeChart(2);
        }
    }

    void redraw() override { shell::redraw(); }

    void clearText() override { print::clearText(); }
    bool appendLine(std::string_view cp437Text) override { return print::appendLine(cp437Text); }
    void showText(std::string_view cp437Title) override { print::showText(cp437Title); }
    int maxPagerLines() const override { return print::maxLines(); }
    std::vector<std::string> helpPage(int page) const override { return shell::helpPage(page); }

    char listMenu(int column, int row, int width, std::string_view title,
                  const std::vector<std::string>& entries) override {
        return ui::listMenu(column, row, width, title, entries);
    }
    std::string askText(int column, int row, std::string_view prompt,
                        std::string_view initial) override {
        return ui::askText(column, row, prompt, initial);
    }
    std::string choosePoint(int column, int row, std::string_view title) override {
        return ui::choosePoint(column, row, title);
    }
    double askAngle(int column, int row, std::string_view prompt) override {
        return ui::askAngle(column, row, prompt);
    }

    // Group A holds the moment the chart is stored, at the birth place.
    void storeChart(int slot, std::string_view comment) override {
        // A reference to the slot itself, not a copy: appendChart gets the real record as the
        // birth, and entry as the separate record for the moment of storing.
        const chartdata::BirthRecord& birth = birthOf(slot);
        chartdata::BirthRecord entry = birth;
        chartdata::defaultChart(entry);
        // The location is written back after defaultChart, whose defaults would otherwise decide
        // the place of the entry.
        entry.latitude = birth.latitude;
        entry.longitude = birth.longitude;
        entry.greenwichDifference = birth.greenwichDifference;
        chartdata::appendChart(entry, birth, comment, ui::askSex);
    }

    std::vector<extended::BirthFields> findCharts(std::string_view filter) override {
        std::vector<extended::BirthFields> found;
        const platform::FileResult<bool> opened = chartdata::openChartFile();
        // Two different failures lead here: opening went wrong, or it went well but there is no
        // file. Neither is reported, and the list is simply empty.
        if (!opened.ok() || !opened.value()) return found;
        chartdata::BirthRecord groupA, groupS;
        std::string line, comment;
        // The reading position passes from call to call through this variable, so the charts come
        // in file order and the loop ends when no further match is found.
        std::int32_t offset = 0;
        while (chartdata::readNextChart(groupA, groupS, filter, line, comment, offset))
            found.push_back(fieldsOf(groupS));
        return found;
    }

    double universalDayNumber(const extended::BirthFields& fields) const override {
        // The fields are put into a temporary record so that they go through the same conversion
        // as the charts in the slots; day numbers from both can then be compared directly.
        chartdata::BirthRecord record;
        takeFields(record, fields);
        return chart::universalDayNumber(record);
    }

    void setMoment(extended::BirthFields& fields, double dayNumber) const override {
        // Local time is universal time minus the difference: with a difference of 5 hours, 3:00
        // universal time gives 22:00 of the day before. The date is carried along because the
        // subtraction is made on the day number.
        astro::dateFromDayNumber(dayNumber - fields.greenwichDifference / 24, fields.year,
                                 fields.month, fields.day, fields.hour, fields.minute,
                                 fields.second);
    }

    // A rulership code that fails says so on the text screen for a second and gives 0.
    double pointLongitude(std::string_view code, double dayNumber, double latitude,
                          double longitude) override {
        // Zero to begin with, which is the answer if the evaluation fails before it sets them.
        // Only the longitude is returned.
        double lambda = 0, delta = 0;
        if (!chart::pointPosition(pointSettings(), code, dayNumber, latitude, longitude,
                                  pointMemory_, lambda, delta))
            sayRegencyError(code);
        return lambda;
    }

    double midpoint(double a, double b) const override { return chart::midpoint(a, b); }

    // The end of the range lies one past the midheaven, so that point is included and the derived
    // points after it are left out. The vector is a copy and does not follow later computations.
    std::vector<double> chartLongitudes(int slot) const override {
        const chart::ChartRecord& c = chartOf(slot);
        return {c.longitude.begin(), c.longitude.begin() + chart::midheaven + 1};
    }

    std::string zodiacalText(double longitude) const override {
        return astro::zodiacalText(longitude);
    }

    // The free search counts from the birth moment of the slot, and answer makes an absolute day
    // of its offset. Progress is shown on the status line through the function handed over.
    extended::SearchAnswer solarReturn(int slot, int n) override {
        return answer(slot, chart::solarReturnOffset(birthOf(slot), n, ui::showStatus));
    }
    extended::SearchAnswer lunarReturn(int slot, int n) override {
        return answer(slot, chart::lunarReturnOffset(birthOf(slot), n, ui::showStatus));
    }

    extended::SearchAnswer pointReturn(std::string_view code, double target, double start,
                                       double latitude, double longitude) override {
        double lambda = 0, delta = 0;
        // The first evaluation only tests the code. It uses a copy because the memory should go on
        // describing the last point really asked for.
        chart::PointMemory trial = pointMemory_;
        if (!chart::pointPosition(pointSettings(), code, start, latitude, longitude, trial,
                                  lambda, delta)) {
            sayRegencyError(code);
            // The day is simply the start again; only the false flag says that nothing was found.
            return {start, false};
        }
        const chart::SearchResult found = chart::pointReturn(
            pointSettings(), code, target, start, latitude, longitude, ui::showStatus);
        // Unlike the solar and lunar returns, this offset is measured from start, so answer is not
        // used: start 2460000.5 and offset 10.25 give 2460010.75.
        return {start + found.offset, found.converged};
    }

    void showReturnChart(std::string_view cp437Moment) override {
        // The flag comes first, so that the drawing and everything after it treats slot 2 as
        // filled. The text follows the drawing, which could otherwise cover it.
        chartdata::settings().secondChartValid = true;
        drawReturnChart();
        ui::showStatus(cp437Moment);
    }

    void setRedrawAfterRevolution(bool redraw) override {
        chartdata::settings().redrawAfterRevolution = redraw;
    }

    std::string starCataloguePath() const override {
        // The settings must give the directory with its closing separator, as none is added
        // between the two parts.
        return platform::resolvePath(chartdata::settings().starsDir + "starsd.num");
    }
    std::string worldMapPath() const override {
        return platform::resolvePath(chartdata::settings().mapDir + "mundi.rlb");
    }
    // Needs no directory from the settings: the bare name is resolved as it stands.
    std::string starMarksPath() const override { return platform::resolvePath("starsw.num"); }

    extended::ChartPoints chartPoints(int slot) const override {
        const chart::ChartRecord& chart = chartOf(slot);
        const chartdata::BirthRecord& birth = birthOf(slot);
        extended::ChartPoints points;
        // The moment comes from the computed chart but the place from the birth record, so the two
        // agree only if the slot was computed after its last change.
        points.dayNumber = chart.dayNumber;
        points.latitude = birth.latitude;
        points.longitude = birth.longitude;
        // The thirteen points are 0 to 12. Each index means the same point in all three arrays,
        // and pointColour and drawPointGlyph count in the same way.
        for (int body = 0; body < 13; ++body) {
            points.longitudes[body] = chart.longitude[body];
            points.latitudes[body] = chart.latitude[body];
            points.equatorial[body] = {chart.rightAscension[body], chart.declination[body]};
        }
        return points;
    }

    extended::StarOfDate starOfDate(const extended::CatalogueEntry& star,
                                    double dayNumber) const override {
        const astro::CatalogueStar catalogued{star.rightAscension, star.declination,
                                              star.properMotionRa, star.properMotionDec};
        // The star is first brought to the date in equatorial coordinates, using its proper
        // motion, and only then turned into ecliptic ones with the obliquity of the same date.
        // Mixing dates between the two steps would shift the result.
        const astro::Equatorial e = astro::starEquatorial(catalogued, dayNumber);
        const astro::Ecliptic l =
            astro::equatorialToEcliptic(e, astro::meanObliquityOfDate(dayNumber));
        return {l.longitude, l.latitude, {e.rightAscension, e.declination}};
    }

    extended::HorizonPlace horizonPlace(const extended::SkyPoint& point, double dayNumber,
                                        double latitude, double longitude) const override {
        // The horizon depends on the place through two values: the longitude enters here, with the
        // sidereal time, to give the hour angle, and the latitude enters in the next step.
        const double H = astro::hourAngle(point.rightAscension, greenwichSidereal(dayNumber), longitude);
        const astro::Horizontal h =
            astro::horizontalPosition({point.rightAscension, point.declination}, H, latitude);
        return {h.azimuth, h.altitude};
    }

    double meridianLongitude(const extended::SkyPoint& point, double dayNumber,
                             bool upper) const override {
        const double g = greenwichSidereal(dayNumber);
        // The answer is a longitude on the earth, not in the zodiac: the meridian where the point
        // stands highest at that moment or, for the lower passage, lowest.
        return upper ? astro::culminationLongitude(point.rightAscension, g)
                     : astro::anticulminationLongitude(point.rightAscension, g);
    }

    bool horizonLongitude(const extended::SkyPoint& point, double dayNumber, double latitude,
                          bool rising, double& longitude) const override {
        const astro::Equatorial e{point.rightAscension, point.declination};
        const double g = greenwichSidereal(dayNumber);
        // Near the poles a point may stay above or below the horizon all day. Then no longitude
        // exists for that latitude, and the optional is empty.
        const std::optional<double> found = rising ? astro::risingLongitude(e, g, latitude)
                                                   : astro::settingLongitude(e, g, latitude);
        // Written only on success. After a false answer the caller's variable still holds its old
        // value, which must not be taken for a result.
        if (found) longitude = *found;
        return found.has_value();
    }

    extended::GraphicsScreen graphicsScreen() const override {
        return {graphics::screen().lowRes, graphics::screen().mono};
    }
    void clearGraphics() override { graphics::clearGraphics(); }
    void drawLine(double x0, double y0, double x1, double y1, int colour) override {
        graphics::drawLine(x0, y0, x1, y1, colour);
    }
    void drawText(double x, double y, std::string_view cp437Text, int colour) override {
        // The text routine takes no colour of its own, so the drawing colour has to be set first.
        // It stays set after the call.
        graphics::setDrawColour(colour);
        graphics::drawText(cp437Text, x, y);
    }
    void drawPointGlyph(int body, double x, double y, int colour) override {
        graphics::setDrawColour(colour);
        // The glyphs of the points begin at number 13 of the table set: point 0 draws glyph 13 and
        // point 12 draws glyph 25.
        graphics::drawGlyph(graphics::layer().tableGlyphSet, x, y, body + 13);
    }
    void drawGlyphRecord(double x, double y, std::span<const std::uint8_t> record,
                         int colour) override {
        graphics::BitmapGlyph glyph;
        // The exact length is required before any byte is read, because the first two bytes and
        // the copy below rely on it. A record of another length draws nothing, without a message.
        if (record.size() != graphics::bitmapRecordSize) return;
        glyph.width = record[0];
        glyph.height = record[1];
        // After the width and height bytes the rest of the record is the bit pattern, copied
        // whole; glyph.bits must have room for the record size less two.
        std::copy(record.begin() + 2, record.end(), glyph.bits.begin());
        graphics::drawBitmap(x, y, glyph, colour);
    }
    int pointColour(int body) const override {
        const chartdata::Settings& s = chartdata::settings();
        // Points 11 and 12 share the colour of the angles. The others are looked up with a checked
        // index: one beyond the table throws, and so does a negative one, which the cast turns
        // into a huge number.
        return body >= 11 && body <= 12 ? s.angleColour
                                        : s.planetColour.at(static_cast<std::size_t>(body));
    }
    int inkColour() const override { return graphics::layer().slots.ink; }
    std::string latitudeText(double latitude) const override {
        return astro::latitudeText(latitude);
    }

    std::string chooseSeveral(int column, int row, int width, std::string_view title,
                              std::string_view options, std::string_view preselected) override {
        return ui::chooseSeveral(column, row, width, title, options, preselected);
    }

    std::uint16_t aspectingSet() const override { return chartdata::orbTable().aspectingSet; }

    std::uint16_t orbTableAspects() const override {
        const chartdata::OrbTable& orbs = chartdata::orbTable();
        // A set with one bit for each aspect number, counted from 1, so bit 0 stays clear. If only
        // aspects 1 and 3 have a factor above zero, the result is 2 + 8 = 10.
        std::uint16_t aspects = 0;
        for (int k = 1; k <= chart::aspectCount; ++k)
            if (orbs.aspectFactor[k] > 0) aspects |= std::uint16_t(1u << k);
        return aspects;
    }

    std::vector<extended::TransitLine> findTransits(const extended::TransitRequest& request) override {
        return shell::findTransits(request);
    }

    extended::PrognosisPositions prognosisChart(extended::PrognosisChart kind,
                                                double targetDay) override {
        return shell::prognosisChart(kind, targetDay);
    }

    // Takes no chart as argument: it draws the one that prognosisChart last worked out and kept,
    // so that call has to come first. The screen goes to graphics mode before anything is drawn.
    void drawPrognosisChart() override {
        shell::graphicsMode();
        shell::drawPrognosisChart();
    }

    void drawTransitGraph(const extended::TransitGraphRequest& request) override {
        shell::graphicsMode();
        shell::drawTransitGraph(request);
    }

private:
    static double greenwichSidereal(double dayNumber) {
        // Sidereal time comes in hours and the angle routines work in degrees, so 6 hours become
        // 90 degrees.
        return 15 * astro::siderealTime(dayNumber);
    }

    static chart::PointSettings pointSettings() {
        // Read from the settings at each call, so the search and the single evaluation both use
        // the options in force at that moment.
        const chartdata::Settings& s = chartdata::settings();
        return {s.fastCalculation, s.heliocentric, s.houseSystem, s.trueNode};
    }

    static void sayRegencyError(std::string_view code) {
        platform::host().console().writeLine(chart::regencyError(code));
        // Holds the program for a second, so a caller that runs through many bad codes waits once
        // for each.
        platform::host().delay(1000);
    }

    static extended::SearchAnswer answer(int slot, const chart::SearchResult& found) {
        // The offset is added to the universal day number of the birth and not to its local time;
        // with a Greenwich difference of -1 the two are an hour apart.
        return {chart::universalDayNumber(birthOf(slot)) + found.offset, found.converged};
    }

    // The last point code and latitude, for the codes the module evaluates.
    chart::PointMemory pointMemory_;

public:
    extended::ZoneProposal proposeDifference(const extended::BirthFields& fields) override {
        // The date and time are given in local time, as on the birth certificate, because the
        // difference is what is being looked for. The difference already in the fields is not
        // consulted.
        const auto found = placeZones_.timeAt(
            fields.place, {fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second},
            fields.latitude, fields.longitude);
        // The failure is collected even when a proposal was found, so that it is shown with this
        // request and not left over for a later one.
        if (const auto failure = placeZones_.takeFailure())
            ui::showStatus(chartdata::unreadableZonesMessage(*failure));
        if (!found) return {};
        using LocalTime = extended::ZoneProposal::LocalTime;
        // An ordinary local time occurs once. In the hour when clocks go forward it does not
        // exist, and in the hour when they go back it occurs twice; the caller learns which case
        // holds and can leave the decision to the user.
        LocalTime localTime = LocalTime::single;
        if (found->time.status == chartdata::LocalTimeStatus::skipped) localTime = LocalTime::skipped;
        if (found->time.status == chartdata::LocalTimeStatus::repeated) localTime = LocalTime::repeated;
        return {true, localTime, found->time.greenwichDifference(), found->line};
    }

    // Refers to the slot itself, so what the caller sees changes with the next computation. A
    // caller that has to compare an old chart with a new one needs its own copy.
    const chart::ChartRecord& chartRecord(int slot) const override { return chartOf(slot); }

    bool secondChartReady() override {
        chartdata::Settings& s = chartdata::settings();
        // A valid chart is answered before the screen mode is touched, so the form disturbs the
        // screen only when it is needed.
        if (s.secondChartValid) return true;
        shell::textMode();
        extended::BirthFields fields = fieldsOf(birthOf(2));
        // A false answer of the form and a set cancel flag both count as refusal. The edited
        // fields are then dropped with the local copy, and the slot is not changed.
        if (!extendedCommands().birthDataForm(true, platform::cp437("DE LA CARTA #2"), fields) ||
            ui::promptState().cancelled)
            return false;
        takeFields(birthOf(2), fields);
        shell::computeChart(2);
        // The last step: if the computation above did not finish, slot 2 would not pass for a
        // ready chart.
        s.secondChartValid = true;
        return true;
    }

    void drawChartScreen(const chart::ChartRecord& chart, std::string_view cp437Label) override {
        shell::graphicsMode();
        drawLabelledChart(chart, cp437Label);
    }

    void listChart(const extended::BirthFields& fields, const chart::ChartRecord& chart) override {
        chartdata::BirthRecord birth;
        // Goes into a record of its own, so that a chart which sits in no slot can be listed and
        // the slots keep their data.
        takeFields(birth, fields);
        shell::textMode();
        platform::host().console().clrScr();
        chart::chartDataListing(birth, chart, Destination::screen);
    }

    void printScreen() override {
        // On the text screen the call does nothing, and the caller is not told.
        if (!loopState().textScreen) shell::printScreen();
    }

    report::Charts reportCharts() override {
        report::Charts charts;
        charts.first = reportFacts(birthOf(1), chartOf(1));
        // Slot 1 takes the second place when slot 2 is not valid, so a report always has two
        // people to read, who may be the same.
        const int second = chartdata::settings().secondChartValid ? 2 : 1;
        charts.second = reportFacts(birthOf(second), chartOf(second));
        // Comes last because it works on the facts and not on the slots; both charts must be
        // filled in by then.
        charts.between = aspectsBetween(charts.first, charts.second);
        return charts;
    }
    report::PersonFacts reportChartOf(const extended::BirthFields& fields) override {
        // A temporary record carries the fields through the computation, so a report over many
        // people does not disturb the two charts in use.
        chartdata::BirthRecord record;
        takeFields(record, fields);
        return reportFactsOf(record);
    }
    std::vector<extended::BirthFields> chartsOfFile(std::string_view fileName) override {
        std::vector<extended::BirthFields> charts;
        // The list returned by the free function lives until the loop ends. An unreadable file
        // gives an empty list here too.
        for (const chartdata::BirthRecord& record : shell::chartsOfFile(fileName))
            charts.push_back(fieldsOf(record));
        return charts;
    }
    std::vector<std::string> workingFiles(std::string_view mask) override {
        return shell::workingFiles(mask);
    }
    std::optional<std::string> readWorkingFile(std::string_view name, std::size_t maxBytes) override {
        return shell::readWorkingFile(name, maxBytes);
    }
    void writeWorkingFile(std::string_view name, const std::vector<std::string>& lines) override {
        shell::writeWorkingFile(name, lines);
    }
    void printText() override { print::printText(); }

private:
    // Kept for the life of the object. A failure met during a lookup waits inside it until
    // takeFailure collects it.
    chartdata::PlaceZones placeZones_;
};

}  // namespace

extended::ResidentInterface& residentInterface() {
    // Made at the first call and kept until the program ends, so the returned reference stays
    // usable in between. All callers share this one object, and with it the point memory and the
    // zone lookup.
    static Resident resident;
    return resident;
}

}  // namespace shell
