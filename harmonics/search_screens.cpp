/*
 * Takes the user from a menu, through a search or a loaded .ZI file, into a text-mode browser, and
 * from there into a graphics view of the selected record's chart. One Browser holds the table, the
 * position and the display choices and goes by reference from step to step, so both views move the
 * same selection. Searching or loading fills the table, a sort by value follows, and browse then
 * draws and reads keys until Esc. The chart view overwrites the session's birth record and chart
 * and changes some program settings, which harmonicGroupingSearch saves at its start and puts back
 * after browsing.
 */
#include "harmonics/search_screens.h"

#include "astro/angles.h"
#include "astro/time.h"
#include "chart/chart_computation.h"
#include "chartdata/number_texts.h"
#include "chartdata/settings.h"
#include "chartdata/text_functions.h"
#include "graphics/graphics_layer.h"
#include "graphics/wheel.h"
#include "harmonics/dial.h"
#include "harmonics/dial_screen.h"
#include "harmonics/zi_file.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "ui/console_io.h"
#include "ui/file_picker.h"
#include "ui/prompts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace harmonics {

namespace {

namespace key = platform::key;
using chartdata::integerText;
using chartdata::realText;

// A key's place here decides the harmonic it chooses: '1' at index 0 gives 1, '0' at index 9 gives
// 10 and 'c' at index 12 gives 13.
constexpr std::string_view harmonicKeys = "1234567890abc";
constexpr char barCharacter = '\xB1';
constexpr int rowWidth = 79;

platform::Console& console() { return platform::host().console(); }
chartdata::Settings& settings() { return chartdata::settings(); }

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

int extendedKey(int scanCode) { return platform::Keyboard::extendedKey + scanCode; }

// The display harmonic of a key of "1234567890abc", or 0 for another key.
int harmonicOfKey(int keyCode) {
    // Codes outside a byte are turned away before the cast, which would otherwise fold a larger
    // code onto one of the keys: 0x131 would be taken for '1'.
    if (keyCode <= 0 || keyCode > 255) return 0;
    const auto at = harmonicKeys.find(static_cast<char>(keyCode));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// The display harmonic from the chooser, 1 to 1000; Esc keeps the one shown.
int chooseDisplayHarmonic(int column, int row, int current) {
    const long chosen = astro::roundHalfEven(
        ui::numericChooser(column, row, 12, platform::cp437(" Armónico "), 14, 1, 1000, 1, {1, 1000}));
    return ui::promptState().cancelled ? current : static_cast<int>(chosen);
}

// The state of one run from the menu to the browser's Esc. harmonicGroupingSearch initialises it
// by position, so a member added or moved here must be matched there. The session is held by
// reference and must outlive it.
struct Browser {
    const SearchSession& session;
    ResultTable table;
    SearchName search;
    std::string_view bodies = bodiesWithMoon;
    BrowserPosition position;
    int displayHarmonic = 1;
    bool figure = true;
    std::string message;  // a failure, shown once on row 3
};

// The dial of the chart on screen: Round(H) of the search, at least 1.
int dialHarmonic(const Browser& b) { return std::max(1, b.search.harmonic); }

// Runs the search on the text screen, a line a moment; Esc asks whether to stop.
void runSearchOnScreen(Browser& b, const SearchParameters& parameters) {
    b.search = {parameters.startYear, 'H', parameters.harmonic,
                GroupingRule::weightedGap};
    b.bodies = bodiesOf(parameters.moon);
    b.session.textMode();
    console().clrScr();
    platform::Keyboard& keyboard = platform::host().keyboard();
    // The question reads the waiting key itself: Esc asks, any other key is passed over.
    const auto keepGoing = [&keyboard] {
        // With no key waiting the search goes on without a question; askInterrupt is called only
        // when there is one, and a yes ends the run with the records found so far kept for the
        // browser.
        return !keyboard.keyPressed() || !ui::askInterrupt(platform::cp437(" la búsqueda "));
    };
    runSearch(parameters, b.table, keepGoing,
              [](const SearchStep& step) { console().writeLine(searchLine(step)); });
}

// False when a chooser was left with Esc: no search then.
bool askSearch(Browser& b) {
    constexpr int mostYears = 1000;
    const auto left = [] { return ui::promptState().cancelled; };
    SearchParameters parameters;
    parameters.startYear =
        ui::numericChooser(1, 1, 13, platform::cp437(" Año Inicial "), 1900, 100, 1000, 1,
                           {astro::earliestYear, astro::latestYear});
    if (left()) return false;
    parameters.years =
        ui::numericChooser(15, 1, 13, platform::cp437(" Nº de años  "), 100, 10, 1000, 1,
                           {1, mostYears});
    if (left()) return false;
    parameters.harmonic = static_cast<int>(std::clamp<long>(
        astro::roundHalfEven(
            ui::numericChooser(29, 1, 12, platform::cp437(" Armónico "), 6, 1, 1000, 1, {1, 1000})),
        1, 1000));
    if (left()) return false;
    parameters.interval = ui::numericChooser(42, 1, 19, platform::cp437(" Intervalo en dias "), 5,
                                             1, 10000, 1, {1, 36525});
    if (left()) return false;
    const char moon = ui::optionMenu(62, 1, 10, platform::cp437(" Luna "), platform::cp437("s:Sí,n:No,"));
    if (left()) return false;
    parameters.moon = moon == 's';
    parameters.heliocentric = settings().heliocentric;
    // The peaks are dated, saved and opened as charts: the years chosen lie well within those
    // the calendar holds (the 16-bit years of a birth record).
    static_assert(astro::earliestYear > -32768 && astro::latestYear + mostYears < 32767);
    runSearchOnScreen(b, parameters);
    return true;
}

// False when the picker was left without a file.
bool loadFile(Browser& b) {
    std::string name;
    if (!ui::pickFile(true, 12, 8, "", "*.zi*", name)) return false;
    // The mode letter, harmonic and rule come from the file's name alone, before the file is read,
    // so a renamed file is browsed as its new name says.
    b.search = parseFileName(name);
    b.bodies = bodiesWithMoon;
    b.session.textMode();
    console().clrScr();
    const platform::FileStatus read =
        loadTable(name, b.table, [](std::string_view line) { console().writeLine(line); });
    // A failed read still returns true: the browser opens with whatever the table holds and shows
    // this message on its first drawing.
    if (!read) b.message = platform::cp437("No se pudo leer el archivo ") + name;
    return true;
}

void sortOnScreen(Browser& b, SortKey sortKey) {
    sortTable(b.table, sortKey, [](const ResultRecord& record) {
        console().writeLine(dateText(record.moment) + realText(record.value, 6, 2) +
                            astro::zodiacalText(record.phase));
    });
    console().clrScr();
}

// Redraws the screen from the state in b, so a caller changes the state first and draws after. The
// counter is written after the title because the padded title fills columns 1 to 79 and would
// cover it.
void drawBrowser(const Browser& b) {
    ui::inverseVideo();
    ui::writeCells(1, 1, padded(browserTitle(b.search.mode, b.search.harmonic), rowWidth));
    ui::writeCells(70, 1, integerText(b.position.s, 3) + "/" + std::to_string(b.table.count));
    ui::writeCells(1, 2,
                   padded(" F1 - Grabar  t - Clasificar por tiempo  v - id por valor", rowWidth));
    ui::writeCells(1, 25,
                   padded(platform::cp437(" ◄┘ - Carta completa  Esc - Terminar"), rowWidth));
    ui::normalVideo();
    ui::writeCells(1, 3, padded(b.message, rowWidth));
    for (int row = 0; row < browserRows; ++row) {
        const int n = b.position.top + row;
        if (n > b.table.count) {
            ui::writeCells(1, 4 + row, std::string(60, ' '));
            continue;
        }
        const ResultRecord& record = b.table[n];
        if (n == b.position.s) ui::inverseVideo();
        ui::writeCells(1, 4 + row,
                       momentText(record.moment) + realText(record.value, 8, 4) +
                           astro::zodiacalText(record.phase) + " ");
        ui::normalVideo();
    }
}

void saveOnScreen(Browser& b) {
    const std::string proposed = proposedFileName(settings().heliocentric, b.search);
    const std::string name =
        ui::askText(1, 3, platform::cp437(" Grabar en el archivo "), proposed);
    const bool cancelled = ui::promptState().cancelled;
    ui::writeCells(1, 3, std::string(80, ' '));
    if (cancelled) return;
    if (!saveTable(name, b.table))
        b.message = platform::cp437("No se pudo grabar el archivo ") + name;
}

// Writes two lines at the foot of the wheel screen, the canonical form above the code as found.
// The selected record must exist, as s indexes the table unchecked.
void writeCodes(const Browser& b, const Grouping& grouping) {
    platform::Graph& graph = graphics::kernel();
    const int maxY = graphics::screen().maxY;
    const CanonicalForm canonical = canonicalForm(grouping.code);
    graph.setColor(b.session.style.colours.table);
    graph.outTextXY(10, maxY - 21, chartdata::trimText(canonical.degrees) + "  " + canonical.code);
    graph.outTextXY(10, maxY - 9,
                    chartdata::trimText(momentText(b.table[b.position.s].moment)) + " " +
                        grouping.dialLetters + " " + grouping.zodiacLetters + " " + grouping.code);
}

// Makes birth data of the selected record: its moment split into date and time, at the home place.
// The difference to Greenwich is 0 because the moments are in universal time. The code passed in
// goes into the name only.
void fillBirthRecord(const Browser& b, const std::string& code) {
    chartdata::BirthRecord& birth = b.session.birth;
    const auto& home = settings().homePlace;
    birth.name = "Fase del ciclo " + code;
    birth.place = home.name.substr(0, chartdata::maxNameLength);
    birth.latitude = home.latitude;
    birth.longitude = home.longitude;
    birth.greenwichDifference = 0;
    birth.timeError = 0;
    birth.sex = ' ';
    int year, month, day, hour, minute, second;
    astro::dateFromDayNumber(b.table[b.position.s].moment, year, month, day, hour, minute, second);
    birth.year = static_cast<std::int16_t>(year);
    birth.month = static_cast<std::int16_t>(month);
    birth.day = static_cast<std::int16_t>(day);
    birth.hour = static_cast<std::int16_t>(hour);
    birth.minute = static_cast<std::int16_t>(minute);
    birth.second = static_cast<std::int16_t>(second);
}

// Analyses the longitudes now in the session's chart, so computeChart must have run for the
// selected record before. The array of one element takes the best grouping alone; trace may be
// null, and the sharpness is handed out when a place for it is given.
Grouping analyseChart(const Browser& b, DialTrace* trace, double* sharpness = nullptr) {
    std::array<Grouping, 1> best;
    const DialResult result = dialAnalysis(b.bodies, b.session.chart.longitude, dialHarmonic(b),
                                           b.search.rule, best, trace);
    if (sharpness) *sharpness = result.sharpness;
    return best[0];
}

void showTrace(Browser& b) {
    b.session.textMode();
    console().clrScr();
    DialTrace trace;
    double sharpness = 0;
    const Grouping best = analyseChart(b, &trace, &sharpness);
    showDialTrace(trace, b.search.rule, best, sharpness);
    b.session.graphicsMode();
}

// Keeps the record shown in view of the browser.
void followSelection(BrowserPosition& position) {
    // A selection above the window pulls top up to it; one below moves top down until s stands on
    // the last row. With 20 rows, s = 21 and top = 1 gives top = 2.
    if (position.top > position.s) position.top = position.s;
    while (position.top + browserRows - 1 < position.s) ++position.top;
}

// The chart of record s (computed again only when s changed) in the display harmonic, its
// grouping's codes under the wheel and, when switched on, the dial figure over it.
struct ChartViewState {
    // Record numbers start at 1, so 0 makes the first drawing compute its chart.
    int computedFor = 0;
    std::string code;  // the pattern code of the chart shown before
};
void drawChartView(Browser& b, ChartViewState& view) {
    b.session.graphicsMode();
    // Scales heights against a 480-line screen: maxY 479 gives 1, maxY 349 gives about 0.73.
    const double yscale = (graphics::screen().maxY + 1) / 480.0;
    // Called before the analysis, so the name carries the code of the chart drawn before, and no
    // code the first time. A mere change of the display harmonic keeps the computed chart but
    // renews the name.
    fillBirthRecord(b, view.code);
    if (b.position.s != view.computedFor) {
        chart::computeChart(b.session.birth, chart::chartOptions(settings()), b.session.chart);
        view.computedFor = b.position.s;
    }
    const graphics::DrawnWheel wheel = graphics::drawChartScreen(
        b.session.style, b.session.sideTable, true, b.session.chart, b.displayHarmonic);
    const Grouping grouping = analyseChart(b, nullptr);
    view.code = grouping.code;
    writeCodes(b, grouping);
    if (!b.figure) return;
    DialFigure figure;
    figure.centreX = wheel.deviceCentreX;
    figure.centreY = wheel.deviceCentreY;
    figure.displayHarmonic = b.displayHarmonic;
    figure.yscale = yscale;
    drawDialFigure(figure, b.session.chart.longitude, grouping.zodiacLetters, grouping.code,
                   settings().aspectColour);
}

// The settings the chart view may change, kept as they were before the search.
struct DisplaySettings {
    bool heliocentric;
    std::string vectorHarmonics;
    int vectorStyle;
    bool harmonicVectors;
};

// The braces fill DisplaySettings by position, so the order here must be that of its members.
DisplaySettings displaySettings() {
    const chartdata::Settings& s = settings();
    return {s.heliocentric, s.vectorHarmonics, s.vectorStyle, s.harmonicVectors};
}

void restoreDisplaySettings(const DisplaySettings& saved) {
    chartdata::Settings& s = settings();
    s.heliocentric = saved.heliocentric;
    s.vectorHarmonics = saved.vectorHarmonics;
    s.vectorStyle = saved.vectorStyle;
    s.harmonicVectors = saved.harmonicVectors;
}

// The charts of a file of mode "M" show the joined vectors of the first six harmonics.
void showMultiplicativeVectors() {
    chartdata::Settings& s = settings();
    s.vectorHarmonics = "123456";
    s.harmonicVectors = true;
    s.vectorStyle = 2;
}

void chartView(Browser& b) {
    // Both changes come before the first drawing, which takes its chart options from the settings.
    // Setting heliocentric to false makes the charts of the records geocentric, even after a
    // heliocentric search. The old values return when the browser is left, not when this view is.
    if (b.search.mode == 'M') showMultiplicativeVectors();
    settings().heliocentric = false;
    ChartViewState view;
    // After a print the screen stays as it is, with what the print said, until the next key.
    bool redraw = true;
    for (;;) {
        // exchange reads the flag and sets it true again, so a print holds back one redraw and no
        // more; a key with no meaning here redraws the view too.
        if (std::exchange(redraw, true)) drawChartView(b, view);
        const int k = ui::readKeyCode();
        BrowserPosition& position = b.position;
        const int count = b.table.count;
        if (k == 'S' || k == 's') {
            showTrace(b);
        } else if (k == 'X' || k == 'x') {
            b.figure = !b.figure;
        } else if (k == 'P' || k == 'p') {
            b.session.printScreen();
            redraw = false;
        } else if (const int h = harmonicOfKey(k); h != 0) {
            b.displayHarmonic = h;
        } else if (k == 'H' || k == 'h') {
            b.displayHarmonic = chooseDisplayHarmonic(1, 1, b.displayHarmonic);
        } else if (k == extendedKey(key::home)) {
            position.s = 1;
        } else if (k == extendedKey(key::end)) {
            position.s = std::max(1, count);
        } else if (k == extendedKey(key::pageDown) || k == extendedKey(key::down) ||
                   k == extendedKey(key::right)) {
            if (position.s < count) ++position.s;
        } else if (k == extendedKey(key::pageUp) || k == extendedKey(key::up) ||
                   k == extendedKey(key::left)) {
            if (position.s > 1) --position.s;
        } else if (k == key::escape || k == key::space || k == 'F' || k == 'f') {
            // The view moved s without regard to the browser's window, so top is brought after it
            // before the browser draws again.
            followSelection(position);
            b.session.textMode();
            console().clrScr();
            return;
        }
    }
}

void browse(Browser& b) {
    b.position = {};
    b.figure = true;
    b.displayHarmonic = initialDisplayHarmonic(b.search.mode, b.search.harmonic);
    for (;;) {
        drawBrowser(b);
        b.message.clear();
        const int k = ui::readKeyCode();
        // F1 is an extended key itself and must be tested before isExtended, or moveSelection
        // would take it and do nothing.
        if (k == extendedKey(key::f1)) {
            saveOnScreen(b);
        } else if (ui::isExtended(k)) {
            moveSelection(b.position, ui::scanCode(k), b.table.count);
        } else if (k == 't' || k == 'v') {
            sortOnScreen(b, k == 't' ? SortKey::moment : SortKey::value);
            b.position = {};
        } else if (k == 'h' || k == 'H') {
            b.displayHarmonic = chooseDisplayHarmonic(1, 3, b.displayHarmonic);
            console().gotoXY(1, 3);
            // On 80 columns this blanks row 3 and 68 columns of row 4, where the chooser stood;
            // drawBrowser then writes the rows again.
            console().write(std::string(148, ' '));
        } else if (const int h = harmonicOfKey(k); h != 0) {
            b.displayHarmonic = h;
        } else if (k == 'x' || k == 'X') {
            b.figure = !b.figure;
        } else if (k == key::enter) {
            if (b.table.count > 0) chartView(b);
        } else if (k == key::escape) {
            return;
        }
    }
}

}  // namespace

std::string searchLine(const SearchStep& step) {
    // A value of 0.26 gives 40 * 0.26 = 10.4 and so 10 characters; the clamp keeps the count
    // within 0 to 40 before it becomes an unsigned length.
    const long bar = std::clamp<long>(astro::roundHalfEven(40 * step.value.value), 0, 40);
    return dateText(step.moment) + astro::zodiacalText(step.value.phase) +
           realText(step.value.strength1, 6, 2) + realText(step.value.value, 6, 2) + " " +
           std::string(static_cast<std::size_t>(bar), barCharacter);
}

// The moments of a search are those of the sky, in universal time, as its files keep them.
std::string browserTitle(char mode, int harmonic) {
    const std::string h = chartdata::trimText(realText(harmonic, 3, 0));
    return platform::cp437((mode == 'M' ? " Agudeza " + h + " multiplicativa"
                                        : " Agrupaciones en el armónico " + h) +
                           ", en tiempo universal (TU)");
}

int initialDisplayHarmonic(char mode, int harmonic) {
    return mode == 'A' ? std::max(1, harmonic) : 1;
}

void moveSelection(BrowserPosition& position, int scanCode, int count) {
    const int last = std::max(1, count);
    int& s = position.s;
    int& top = position.top;
    switch (scanCode) {
        case key::home: s = 1; break;
        case key::end: s = last; break;
        case key::up: s = std::max(1, s - 1); break;
        case key::down: s = std::min(last, s + 1); break;
        // A page moves s and top by the same 20 records, so the selection keeps its screen row
        // until an end is reached: s = 32 and top = 23 become 12 and 3, the tenth row both times.
        case key::pageUp:
            s = std::max(1, s - browserRows);
            top = std::max(1, top - browserRows);
            break;
        case key::pageDown:
            s = std::min(last, s + browserRows);
            // top is bounded by the last record and not by a full page, so the last page may hold
            // a single record: s = 45 and top = 30 of 50 become 50 and 50.
            top = std::min(last, top + browserRows);
            break;
        default: return;
    }
    followSelection(position);
}

void harmonicGroupingSearch(const SearchSession& session) {
    // Taken before the first menu. The early returns below need no restoring, as these settings
    // are changed in chartView, which is reached through browse.
    const DisplaySettings saved = displaySettings();
    const char answer = ui::optionMenu(27, 1, 14, platform::cp437(" Modalidad "),
                                       platform::cp437("c:calcular,u:usar,"));
    if (ui::promptState().cancelled) return;
    session.textMode();
    console().clrScr();
    Browser b{session, {}, {}, bodiesWithMoon, {}, 1, true, {}};
    if (answer == 'c' ? !askSearch(b) : !loadFile(b)) return;
    session.textMode();
    console().clrScr();
    sortOnScreen(b, SortKey::value);
    browse(b);
    restoreDisplaySettings(saved);
}

}  // namespace harmonics
