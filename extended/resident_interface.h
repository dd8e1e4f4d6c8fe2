// The resident interface: what orrery hands the extended-commands module orr.ovr, and what the
// module hands back. This is the one header the two sides share. Of the program's libraries the
// module uses only those that hold no state of the program: the engine, the chart layer, the
// report language, the texts of chartdata and the key codes of platform/keyboard.h; what has state
// or draws (the session, the screens, the prompts, the files) it reaches through the operations
// below, and the program reaches the module only through the operations it hands back.
//
// orrery loads orr.ovr with dlopen and calls its one exported entry, `orrExtendedEntry`, with the
// resident interface and the version it was built with. A module built for another version
// answers null and orrery stops with "OVERLAY ERROR Code -1". Any change to either class below
// changes its layout: raise `residentInterfaceVersion` with it.
//
// Texts cross the boundary as code page 437 bytes, as everywhere in the program; the module writes
// its texts as UTF-8 literals and converts them with `cp437`.
#pragma once

#include "chart/chart_computation.h"
#include "chart/chart_record.h"
#include "chart/transits.h"
#include "chartdata/orb_table.h"
#include "report/facts.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace extended {

constexpr int residentInterfaceVersion = 18;

// The values a numeric chooser may offer and answer.
struct ValueRange {
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
};

// The name of the entry the module exports.
constexpr const char* entryName = "orrExtendedEntry";

// The pending command that means "nothing more to do": a key of value 0 whose extended code is 0,
// which no key produces. The dispatcher hands it back when the command it carried out needs no
// further command; the loop then keeps its previous command, so that "i", "+" and "-" still refer to
// the last listing.
constexpr char noCommand = 0;
constexpr char noCommandCode = 0;
// The pending command that means "carried out, and it stands as the last command": a key of value
// 0 with the extended code 1, which no key produces either. The loop then takes the key it handed
// over as its previous command, so that "i" after "c" prints the coefficients and "+" after "c"
// redoes them.
constexpr char carriedOutCode = 1;

// The twelve fields of a birth record, in the order the birth-data form edits them, and the
// sex the record carries along (the form does not show it).
struct BirthFields {
    std::string name, place;  // at most 36 characters each
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;  // local clock time
    double greenwichDifference = 0;        // hours added to local time to give universal time
    double timeError = 0;                  // hours
    double latitude = 0, longitude = 0;    // degrees, north and east positive
    char sex = ' ';                        // 'V' man, 'H' woman, ' ' unknown or not a person
};

// The chart options the module's choices change.
struct ChartOptions {
    // 0 Placidus, 1 Koch, 2 equal, 3 whole sign, 4 Porphyry, 5 Regiomontanus, 6 Campanus,
    // 7 Alcabitius, 8 topocentric, 9 Morinus, 10 meridian
    int houseSystem = 0;
    bool applyingOnly = false;        // the wheel draws applying aspects only
    bool harmonicAspectMode = false;  // the wheel draws the aspects of its harmonic (septiles)
    astro::Zodiac zodiac{};           // of every chart, search and list; a change recomputes them
};

// What the screen dump does, as the module's print options change it.
struct PrintOptions {
    bool dumpToFile = false;  // dumps go to dumpNNN.pcx and dumpNNN.png, not to the printer
    bool toPdf = false;       // "p" writes the chart to cartaNNN.pdf and "i" adds the listing
    int colourMode = 0;       // 0 black and white, 1 grey shades, 2 colour
    int colourSet = 1;        // the DeskJet colour set, 1-based in the colour file
};

// The wheel's display options, which "o" changes.
struct DisplayOptions {
    bool sideTable = true;
    bool extendedFrame = false;  // the planetary groupings behind the wheel
    bool harmonicVectors = false;
    std::string vectorHarmonics;  // keys of "1234567890abcdefghij" (harmonics 1-20), in order
    int vectorStyle = 3;          // 1-6
    bool showMotionArcs = false;
    bool thickLines = false;
    bool skipNode = false;
    bool trueNode = false;  // the true node in place of the mean node, in every chart and transit
    chart::ExtraPointSet extraPoints = 0;  // the points the charts show besides the sixteen
};

// How the line editor was left: an ordinary key (Enter, Tab, Esc) as key with code 0, or an
// extended key as key 0 and its scan code.
struct EditEnd {
    int key = 0;
    int code = 0;
    bool typed = false;  // a key changed the text (even back to what it was)
};

// The default place of new charts, which the module fills during start-up.
struct HomePlace {
    double latitude = 0, longitude = 0, greenwichDifference = 0;
    std::string name;
};

// The longest line of the text pager.
constexpr int pagerLineWidth = 203;

// What a search through time found: the moment (a day number in Universal Time), and whether the
// search got there before its pass limit.
struct SearchAnswer {
    double dayNumber = 0;
    bool converged = false;
};

// The screen the graphics draw on.
struct GraphicsScreen {
    bool lowRes = false, mono = false;
};

// The transit graph: the period (day numbers in Universal Time), the harmonic of the longitude
// axis, the moving bodies (bit b for body b: 0..10, and the extra points at their indices) and
// the natal points drawn across it.
struct TransitGraphRequest {
    double firstDay = 0, lastDay = 0;
    double harmonic = 1;
    chart::TransitBodySet bodies = 0;
    std::vector<chart::NatalPoint> natalPoints;
    // Bit k: the lines of aspect k (2..11) to the natal points are drawn beside their own.
    std::uint16_t aspects = 0;
};

// The Greenwich difference that the time zone of a birthplace gives a local date and time.
struct ZoneProposal {
    enum class LocalTime { single, skipped, repeated };
    bool known = false;  // the place is in the atlas with a zone of the zone history
    // Skipped: the clocks jumped over that time (the difference before the jump is given);
    // repeated: they showed it twice (the difference of the first time is given).
    LocalTime localTime = LocalTime::single;
    double greenwichDifference = 0;
    std::string zoneLine;  // "Europe/Madrid, horario de verano" or why the time is refused
};

// A place of the atlas as the user chose it among those of a name: its name, its country and its
// coordinates (degrees, north and east positive).
struct AtlasPlace {
    enum class End { chosen, notFound, cancelled };
    End end = End::notFound;
    std::string name, region;
    double latitude = 0, longitude = 0;
};

// The clock the moments of a chart's prognosis are told in: the local time of the chart's place
// (its zone's history, summer time included), of a residence the user chose for the chart (a
// place of the atlas or coordinates typed), or universal time.
struct TimeReference {
    enum class Kind { chartPlace, residence, universal };
    Kind kind = Kind::chartPlace;
    std::string place;  // the residence
    double latitude = 0, longitude = 0;
    bool operator==(const TimeReference&) const = default;
};

// What orrery offers the module.
class ResidentInterface {
public:
    virtual int version() const = 0;

    // UTF-8 to code page 437.
    virtual std::string cp437(std::string_view utf8) const = 0;

    // Screens: the text screen or the graphics screen, as the command loop switches them.
    virtual void textMode() = 0;
    virtual void graphicsMode() = 0;
    virtual bool textScreenShowing() const = 0;
    // Brings back the screen that was showing when the loop handed the command over.
    virtual void restoreScreen() = 0;
    // A message at the top right corner of whichever screen is showing.
    virtual void showStatus(std::string_view cp437Text) = 0;

    // The keyboard, as DOS gives it: an extended key is 0 followed by its scan code.
    virtual std::uint8_t readKey() = 0;
    virtual bool keyPressed() = 0;

    // The cancelled flag of the prompts: set when the user left a prompt with Esc.
    virtual bool cancelled() const = 0;
    virtual void setCancelled(bool cancelled) = 0;

    // The command the loop carried out before the one handed over.
    virtual char previousCommand() const = 0;
    // Whether the screens show chart #2 beside chart #1 (synastry on, chart #2 entered).
    virtual bool synastryShown() const = 0;

    // Start-up values held for the module.
    virtual std::string_view baseName() const = 0;
    virtual HomePlace homePlace() const = 0;
    virtual std::span<std::uint8_t> workBuffer() = 0;

    // The built-in chart: now, at the home place once the module has filled it.
    virtual void defaultChart(BirthFields& fields) = 0;

    // The text screen: cleared, and a text written at a cell (inverse: black on white).
    virtual void clearTextScreen() = 0;
    virtual void writeText(int column, int row, std::string_view cp437Text, bool inverse) = 0;
    // The line editor on a field of fieldLength characters at (column, row), the cursor at its
    // start; the first character typed replaces the text.
    virtual EditEnd editLine(int column, int row, int fieldLength, std::string& text) = 0;

    // The prompts, as the resident program asks its own questions.
    virtual char optionMenu(int column, int row, int width, std::string_view title,
                            std::string_view options) = 0;
    // The chooser keeps to `range` (the default bounds nothing) and takes a typed number too.
    virtual double numericChooser(int column, int row, int width, std::string_view title,
                                  double initial, double step, double largestStep,
                                  double smallestStep, ValueRange range = {}) = 0;


    // The places of geo.dat whose names match: one is taken at once, several are offered in a
    // chooser, which Esc leaves cancelled.
    virtual AtlasPlace choosePlace(std::string_view name) = 0;

    // The clock of chart #slot's moments, kept with the chart; a moment (universal day number) as
    // that clock shows it: the chart's fields with the local date, time and difference of that
    // moment; the universal day number of a local date and time of the fields on that clock; and
    // the clock's name for a heading, "hora local de Sevilla (Europe/Madrid)".
    virtual TimeReference timeReference(int slot) const = 0;
    virtual void setTimeReference(int slot, const TimeReference& reference) = 0;
    virtual BirthFields referenceMoment(int slot, double dayNumber) = 0;
    virtual double referenceDayNumber(int slot, const BirthFields& local) = 0;
    virtual std::string referenceName(int slot) = 0;
    // The fields' date, time and difference set to a moment as the clock of their place shows it;
    // the zone named ("Europe/Madrid"), or empty when the place has none (the fields' difference
    // then stands).
    virtual std::string setPlaceMoment(BirthFields& fields, double dayNumber) = 0;

    // The chart slots 1 and 2: the birth records, their computation, and the calendar.
    virtual BirthFields birthFields(int slot) const = 0;
    virtual void setBirthFields(int slot, const BirthFields& fields) = 0;
    virtual void computeChart(int slot) = 0;
    // The coefficient and majority tables of chart #1 on the text screen, with their legend.
    virtual void listCoefficients() = 0;

    virtual ChartOptions chartOptions() const = 0;
    virtual void setChartOptions(const ChartOptions& options) = 0;

    // The screen dump's options; the colour sets' menu ("1:Normal,2:Claro,", keys "1" to "9" and
    // "0" for the tenth); the screen's palette showing the inks of the chosen set on paper, or
    // (inks false) the screen's own colours again.
    virtual PrintOptions printOptions() const = 0;
    virtual void setPrintOptions(const PrintOptions& options) = 0;
    virtual std::string colourSetMenu() const = 0;
    virtual void showInks(bool inks) = 0;

    virtual DisplayOptions displayOptions() const = 0;
    virtual void setDisplayOptions(const DisplayOptions& options) = 0;
    // The chart wheel, or the bi-wheel in synastry, drawn again on the graphics screen.
    virtual void redraw() = 0;
    // A labelled text field; the initial text when the edit leaves it empty.
    virtual std::string askText(int column, int row, std::string_view prompt,
                                std::string_view initial) = 0;

    // The text pager: the lines collected (each cut to pagerLineWidth characters; false when the
    // pool is full) and the pager screen, until Esc.
    virtual void clearText() = 0;
    virtual bool appendLine(std::string_view cp437Text) = 0;
    virtual void showText(std::string_view cp437Title) = 0;
    // The lines the pager holds (MAXLIN, 125 to 1 024).
    virtual int maxPagerLines() const = 0;
    // The help pages 1..3 of the command table, a line each, the marker character first.
    virtual std::vector<std::string> helpPage(int page) const = 0;

    // More prompts.
    virtual char listMenu(int column, int row, int width, std::string_view title,
                          const std::vector<std::string>& entries) = 0;
    // A point letter, or "r" with a cusp key, or the key of an entry of `morePoints` (entries
    // "k:label," after the sixteen); the chooser opens on `initial`, an earlier answer.
    virtual std::string choosePoint(int column, int row, std::string_view title,
                                    std::string_view initial, std::string_view morePoints) = 0;
    // sign.degrees-minutes-seconds as a longitude.
    virtual double askAngle(int column, int row, std::string_view prompt) = 0;

    // The chart file: birth record #slot appended with the comment (a ":P:" comment asks the
    // sex when it is blank), and the charts whose lines match a filter.
    virtual void storeChart(int slot, std::string_view comment) = 0;
    virtual std::vector<BirthFields> findCharts(std::string_view filter) = 0;


    // A point code's longitude at a moment (a day number in Universal Time) and place; the message
    // of a rulership code that fails is shown on the text screen.
    virtual double pointLongitude(std::string_view code, double dayNumber, double latitude,
                                  double longitude) = 0;

    // The searches, with their progress on the status line: the solar return of birth #slot
    // near n years after the birth, its lunar return near n months of 27.32158 days, and the
    // moment near `start` when a point code reaches a longitude (at the place given).
    virtual SearchAnswer solarReturn(int slot, int n) = 0;
    virtual SearchAnswer lunarReturn(int slot, int n) = 0;
    virtual SearchAnswer pointReturn(std::string_view code, double target, double start,
                                     double latitude, double longitude) = 0;

    // A return chart held in slot #2, drawn with the natal chart of slot #1, its moment (text)
    // on the status line; and the redraw after the revolutions, which the module suppresses
    // once so that the return chart stays on the screen.
    virtual void showReturnChart(std::string_view cp437Moment) = 0;
    virtual void setRedrawAfterRevolution(bool redraw) = 0;

    // The files of the star catalogue and the world map, in the directories the command line
    // named, and of the star marks, in the working directory, as paths of this system.
    virtual std::string starCataloguePath() const = 0;
    virtual std::string worldMapPath() const = 0;
    virtual std::string starMarksPath() const = 0;

    // The graphics screen in world coordinates (-320..319 across, -240..239 up): cleared;
    // lines, texts (top-left corner at the point), the glyph of a chart point (body index) and
    // a 48-byte glyph-font record centred on a point, each in a colour.
    virtual GraphicsScreen graphicsScreen() const = 0;
    virtual void clearGraphics() = 0;
    virtual void drawLine(double x0, double y0, double x1, double y1, int colour) = 0;
    virtual void drawText(double x, double y, std::string_view cp437Text, int colour) = 0;
    virtual void drawPointGlyph(int body, double x, double y, int colour) = 0;
    virtual void drawGlyphRecord(double x, double y, std::span<const std::uint8_t> record,
                                 int colour) = 0;
    // The colour the wheel gives a chart point, and the screen's foreground.
    virtual int pointColour(int body) const = 0;
    virtual int inkColour() const = 0;

    // The checklist of the prompts: the keys of the checked options, in list order.
    virtual std::string chooseSeveral(int column, int row, int width, std::string_view title,
                                      std::string_view options, std::string_view preselected) = 0;

    // The prognosis of chart #1, which the module computes: the orb table in force, the program's
    // orb divisor and the options charts are computed with; a chart drawn around the natal chart
    // of slot #1 with a label (code page 437) at the top, and the transit graph, on the graphics
    // screen.
    virtual const chartdata::OrbTable& orbTable() const = 0;
    virtual double orbDivisor() const = 0;
    virtual chart::ChartOptions computationOptions() const = 0;
    virtual void drawAroundNatal(const chart::ChartRecord& chart, std::string_view cp437Label) = 0;
    virtual void drawTransitGraph(const TransitGraphRequest& request) = 0;

    // The difference for the place, the local date and time and the coordinates of the fields:
    // the zone of the atlas place of that name nearest the coordinates, else of the nearest
    // place, else at sea the nautical zone (the longitude also gives the mean time before the
    // zone's first standard time).
    virtual ZoneProposal proposeDifference(const BirthFields& fields) = 0;

    // Charts made from the slots' charts (composite, Davison, domal): the records of slots 1 and
    // 2; chart #2, asked for with the birth-data form when there is none (false when that was
    // left with Esc); a chart's single-chart screen labelled at the top, its data listing on the
    // text screen with the birth data given, and the screen dump of whatever graphics show.
    virtual const chart::ChartRecord& chartRecord(int slot) const = 0;
    virtual bool secondChartReady() = 0;
    virtual void drawChartScreen(const chart::ChartRecord& chart, std::string_view cp437Label) = 0;
    virtual void listChart(const BirthFields& birth, const chart::ChartRecord& chart) = 0;
    virtual void printScreen() = 0;

    // Report programs. The charts of slots #1 and #2 (#1 again without a second chart) with the
    // aspects between them; the chart of a birth record computed with the current options,
    // leaving the slots as they are; the charts of a chart file (the current one for an empty
    // name); files of the working directory: the names a DOS mask finds, a file's text of at most
    // maxBytes, lines written whole through a temporary file; the pager's lines to the printer.
    virtual report::Charts reportCharts() = 0;
    virtual report::PersonFacts reportChartOf(const BirthFields& fields) = 0;
    virtual std::vector<BirthFields> chartsOfFile(std::string_view fileName) = 0;
    virtual std::vector<std::string> workingFiles(std::string_view mask) = 0;
    virtual std::optional<std::string> readWorkingFile(std::string_view name, std::size_t maxBytes) = 0;
    virtual void writeWorkingFile(std::string_view name, const std::vector<std::string>& lines) = 0;
    virtual void printText() = 0;

protected:
    ~ResidentInterface() = default;
};

// What the module offers orrery. Every operation that answers bool answers false when the module
// does not hold that command; orrery then says so on the status line and carries on.
class ExtendedOperations {
public:
    virtual int version() const = 0;

    // Start-up: the module's own initialisation; the configuration when baseName + ".cfg" is
    // missing; the home place; the steps around the graphics session and the title screen.
    virtual void initialise() = 0;
    virtual void createConfiguration(std::string_view baseName) = 0;
    virtual void fillHomePlace(HomePlace& place) = 0;
    virtual void graphicsStarted() = 0;
    virtual void schemeApplied() = 0;
    virtual void titleShown() = 0;
    virtual void twoColourChosen() = 0;

    // Carries out the pending command (0 and its extended code for an extended key) and leaves the
    // next one in the same variables; it never leaves the command it was given. A command carried
    // out leaves noCommand with noCommandCode, or with carriedOutCode when it stands as the last
    // command.
    virtual void dispatch(char& pending, char& extendedCode) = 0;

    // The birth-data form: fills or corrects the fields. title is "DE LA CARTA #1" and the like.
    // A first entry starts from the default chart at the home place. Esc leaves the fields as
    // they were and sets the cancelled flag.
    virtual bool birthDataForm(bool firstEntry, std::string_view title, BirthFields& fields) = 0;

    // Commands the resident loop calls by name. Those that work on charts reach the chart slots
    // through the resident interface.
    virtual bool exoticAspectsToggle() = 0;
    virtual bool aspectAndHouseChoice() = 0;
    virtual bool colourChoice(int argument) = 0;
    virtual bool colourChangeStep() = 0;
    // key "+" or "-": moves the birth moment of the charts and recomputes; may set the cancelled
    // flag. A step past what the calendar of a birth record holds is not taken, and leaves in
    // yearLimitReached the year it stopped at (0 when it did not stop).
    virtual bool stepBirthTime(char key, int& yearLimitReached) = 0;
    // key "r" or "R"; may clear the redraw-after-revolution setting to suppress one redraw.
    virtual bool revolutions(char key) = 0;
    virtual bool genii() = 0;
    virtual bool treeOfLife() = 0;
    // A redraw of the wheel: true when the module has drawn its own picture in place of it on the
    // graphics screen (the planetary model while it is on), false when the wheel is to be drawn.
    virtual bool drawInPlaceOfWheel() = 0;
    // mode "g"; choice: the answer of the loop's menu; secondChart: draw chart #2 as the second.
    virtual bool worldMap(char mode, char choice, bool secondChart) = 0;
    // Leaves the chosen option letter in answer, or noCommand when the option's own screen is
    // to stay as it is.
    virtual bool prognosisMenu(char& answer) = 0;
    // Runs a report program ("ayuda.rpn" for help) over the charts.
    virtual bool reportInterpreter(std::string_view program) = 0;
    // Lets the user choose a program: chosen tells whether one was, and its name is left in
    // program.
    virtual bool chooseProgram(std::string& program, bool& chosen) = 0;
    // Which persons' data the program needs (asked only for names that contain "t_").
    virtual void programNeeds(std::string_view program, bool& firstPerson, bool& secondPerson) = 0;

protected:
    ~ExtendedOperations() = default;
};

}  // namespace extended

// The module's one entry: null when it cannot work with this resident interface.
extern "C" extended::ExtendedOperations* orrExtendedEntry(extended::ResidentInterface* resident,
                                                          int residentVersion);
