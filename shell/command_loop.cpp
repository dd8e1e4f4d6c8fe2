/*
 * Reads keys and carries out the command each one stands for, until the program ends. A table
 * joins every command's keys, help line and function, so dispatch and help pages draw on the same
 * rows. A command either is finished, and the next key is read, or leaves another one in the
 * pending field of the loop state, which is looked up at once. Keys without a function here go to
 * the extended dispatcher, which answers through the same field. The commands share the session:
 * its settings, chart slots and loop state, where the previous command tells later ones which
 * listing was on the screen.
 */
#include "shell/command_loop.h"

#include "astro/angles.h"
#include "chart/coefficients.h"
#include "chart/listings.h"
#include "chartdata/chart_file.h"
#include "chartdata/orb_table.h"
#include "chartdata/point_names.h"
#include "chartdata/text_functions.h"
#include "chartdata/settings.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "print/printer_output.h"
#include "print/printer_state.h"
#include "print/pcx_file.h"
#include "shell/chart_slots.h"
#include "shell/extended_module.h"
#include "shell/resident_parts.h"
#include "shell/screen_keeper.h"
#include "ui/file_picker.h"
#include "ui/prompts.h"

#include <string>
#include <string_view>
#include <utility>

namespace shell {

// The display is switched only on a real change, so commands may call this freely. The flag has to
// follow the actual mode, since other commands decide by it what is on the screen.
void textMode(Session& session) {
    if (!session.loop.textScreen) graphics::enterText();
    session.loop.textScreen = true;
}

void graphicsMode(Session& session) {
    if (session.loop.textScreen) graphics::enterGraphics();
    session.loop.textScreen = false;
}

// The position of one chosen cusp fixes all twelve, 30 degrees apart. Cusps 4 to 9 are first
// replaced by the opposite ones: '7' at 190 becomes 'a' at 10, so the first cusp is 10 and the
// seventh 190. The letter must be one of the twelve the menu offers.
std::array<double, 12> equalHouseCusps(char letter, double position) {
    constexpr std::string_view lowerCusps = "456789";
    constexpr std::string_view upperCusps = "coda23";
    if (const auto lower = lowerCusps.find(letter); lower != std::string_view::npos) {
        letter = upperCusps[lower];
        position = astro::normalize360(position + 180);
    }
    // The order "coda23" is that of cusps 10, 11, 12, 1, 2 and 3, so k is 4 for the Ascendant. For
    // 'c', k is 1 and the Ascendant lies 90 degrees further on; for '3', k is 6 and it lies 60
    // degrees back.
    const auto k = static_cast<double>(upperCusps.find(letter) + 1);
    const double ascendant = position + (4 - k) * 30;
    std::array<double, 12> cusps{};
    for (int i = 1; i <= 12; ++i) cusps[i - 1] = astro::normalize360(30.0 * (i - 1) + ascendant);
    return cusps;
}

namespace {

// With redispatch, a command has left a new one in loop.pending, to be carried out before any key
// is read.
enum class Next { readKey, redispatch };

// The command goes to the extended dispatcher on the text screen; the loop carries out what it
// leaves at once.
Next handToExtended(Session& session) {
    LoopState& loop = session.loop;
    // The screen has to be kept before the mode changes, while its picture is still there.
    keepScreen(session);
    textMode(session);
    // The dispatcher may overwrite pending with its answer, so the command is noted here for
    // standAsLastCommand to put back.
    loop.handedOver = loop.pending;
    session.extendedCommands().dispatch(loop.pending, loop.extendedCode);
    return Next::redispatch;
}

// An extended command the module does not hold leaves the screen as it was, with a word on it.
bool held(Session& session, bool carriedOut) {
    if (!carriedOut) sayNotAvailable(session);
    return carriedOut;
}

// As held, for the commands that switch to the text screen before the module takes over.
bool heldOnTextScreen(Session& session, bool carriedOut) {
    if (!carriedOut) {
        // The picture comes back first; restored after the word, it would cover it.
        restoreKeptScreen(session);
        sayNotAvailable(session);
    }
    return carriedOut;
}

// The previous command stays the one before this command.
void keepPreviousCommand(Session& session) { session.loop.pending = session.loop.previous; }

// The birth-data form of the extended commands for one birth record; false when the module has
// no form, and then a first entry leaves the record at the default chart.
bool enterBirthData(Session& session, chartdata::BirthRecord& record, bool firstEntry,
                    std::string_view title) {
    // The form works on a copy of the fields, so the record stays untouched unless the form was
    // held.
    extended::BirthFields fields = fieldsOf(record);
    if (!session.extendedCommands().birthDataForm(firstEntry, platform::cp437(title), fields)) {
        if (firstEntry) chartdata::defaultChart(record);
        return false;
    }
    takeFields(record, fields);
    return true;
}

// Any answer but 'S' leaves '1' pending, which askToEnd has carried out at once: the radical chart
// returns.
void exitQuestion(Session& session) {
    const char answer =
        ui::askQuestion(true, 1, 2, platform::cp437(" Desea terminar la sesion (s:SI,n:NO) "));
    if (answer == 'S') endProgram(session);
    session.loop.pending = '1';
}

void harmonicDigit(Session& session) {
    constexpr std::string_view digits = "1234567890";
    graphicsMode(session);
    // The place in the string gives the harmonic: '1' is at 0 and means 1, '0' is at 9 and means
    // 10.
    session.settings.harmonic = static_cast<double>(digits.find(session.loop.pending) + 1);
    redraw(session);
    // Set after the redraw, so that while drawing the settings still hold the harmonic shown
    // before.
    session.settings.previousHarmonic = session.settings.harmonic;
}

// The chooser offers harmonics from 1; left with Esc, the harmonic shown stays.
void otherHarmonic(Session& session) {
    const double chosen = ui::numericChooser(1, 1, 17, platform::cp437(" Armónico Número "), 11, 1,
                                             100, 0.0001, {1, 360});
    // The redraw below follows in either case, which also replaces the chooser on the screen.
    if (!ui::promptState().cancelled) session.settings.harmonic = chosen;
    redraw(session);
    session.settings.previousHarmonic = session.settings.harmonic;
}

void equalHouses(Session& session) {
    const char letter = ui::optionMenu(
        1, 2, 18, platform::cp437(" Elija la cuspide"),
        platform::cp437("a:Ascendente,2:casa II,3:casa III,4:casa IV,5:casa V,6:casa VI,"
                        "7:casa VII,8:casa VIII,9:casa IX,c:M.C.,o:casa XI,d:casa XII,"));
    // The prompts share this flag, so it is read after each one, before the next can change it.
    // Leaving either prompt brings back the usual chart.
    if (ui::promptState().cancelled) return redraw(session);
    const double position = ui::askAngle(1, 16, platform::cp437(" Escriba la nueva posicion"));
    if (ui::promptState().cancelled) return redraw(session);
    graphicsMode(session);
    drawEqualHouseChart(session, equalHouseCusps(letter, position));
    session.loop.aspectGridShown = false;
}

void aspectGrid(Session& session) {
    graphicsMode(session);
    graphics::clearGraphics();
    drawAspectGrid(session);
    session.loop.aspectGridShown = true;
}

void worldMap(Session& session) {
    const char answer = ui::optionMenu(
        1, 1, 18, platform::cp437(" Modalidad "),
        platform::cp437("h:horizonte,z:azimut,a:ambos,0:muy fino,1:detalle fino,2:Id medio,"
                        "3:Id amplio,4:Id grande,5:Id enorme,"));
    session.loop.answer = answer;
    held(session, session.extendedCommands().worldMap('g', answer, session.settings.synastry));
    // A finished map stays on the screen; the chart is drawn again just when the user backed out.
    if (ui::promptState().cancelled) redraw(session);
}

void treeOfLife(Session& session) {
    // With a maxY of 340 or less the key does nothing, not even show a word.
    if (graphics::screen().maxY <= 340) return;
    graphicsMode(session);
    held(session, session.extendedCommands().treeOfLife());
}

bool interpretation(Session& session);

// The menu's own screens (a chart of prognosis, a word on the status line) answer noCommand and
// stay.
void prognosis(Session& session) {
    // A reference, so that the menu's choice also stays in the loop state.
    char& answer = session.loop.answer;
    answer = ' ';
    keepScreen(session);
    if (!held(session, session.extendedCommands().prognosisMenu(answer))) return;
    if (answer == extended::noCommand) return;
    // For 'e' and 'i' an interpretation program runs before the chart returns. When it reports
    // false, the screen bears the word that the command is missing, and a redraw would wipe it
    // out.
    if ((answer == 'e' || answer == 'i') && !interpretation(session)) return;
    redraw(session);
}

void genii(Session& session) {
    keepScreen(session);
    textMode(session);
    if (!heldOnTextScreen(session, session.extendedCommands().genii())) return;
    graphicsMode(session);
    redraw(session);
}

// Leaves 'd' pending, which becomes the previous command; stepBirthTime and printListing recognise
// the listing by it.
void dataListing(Session& session) {
    textMode(session);
    platform::host().console().clrScr();
    chartDataListing(session, Destination::screen);
}

// The chart, or the listing shown before, for the new birth moment.
void showSteppedMoment(Session& session) {
    LoopState& loop = session.loop;
    if (ui::promptState().cancelled) return redraw(session);
    // The previous command tells whether a listing was on the screen. It is put back as pending,
    // so that after 'd' each further '+' shows the listing for the new moment instead of the
    // chart.
    if (loop.previous == 'd' || loop.previous == 'c') {
        textMode(session);
        platform::host().console().clrScr();
        if (loop.previous == 'd')
            chartDataListing(session, Destination::screen);
        else
            coefficientsAndMajorities(session, Destination::screen);
        loop.pending = loop.previous;
        return;
    }
    redraw(session);
    keepPreviousCommand(session);
}

void stepBirthTime(Session& session) {
    LoopState& loop = session.loop;
    int yearLimitReached = 0;
    // The pending key goes along because '-' and '+' share this command.
    if (!held(session, session.extendedCommands().stepBirthTime(loop.pending, yearLimitReached)))
        return keepPreviousCommand(session);
    showSteppedMoment(session);
    // Zero means that no limit was met. The message comes after the new chart or listing, which
    // would otherwise overwrite it.
    if (yearLimitReached != 0)
        ui::showStatus(platform::cp437("No se puede pasar del año ") +
                       std::to_string(yearLimitReached));
}

void revolutions(Session& session) {
    // 'r' and 'R' share this function; the pending key tells the module which was asked for.
    if (!held(session, session.extendedCommands().revolutions(session.loop.pending))) return;
    if (session.settings.redrawAfterRevolution) redraw(session);
    // Turned on again each time, so that a revolution that suppresses the redraw does so for
    // itself alone.
    session.settings.redrawAfterRevolution = true;
}

void chartExport(Session& session) {
    // The count moves on only when exportChart returns true; otherwise the next '!' starts from
    // the same count.
    if (exportChart(session)) ++session.settings.exportCount;
}

void birthData(Session& session) {
    LoopState& loop = session.loop;
    ChartSlots& slots = session.charts;
    textMode(session);
    bool formHeld = enterBirthData(session, slots.birth1, loop.firstDataEntry, "DE LA CARTA #1");
    // Computed even when the module has no form, because a first entry then holds the default
    // chart, which needs its positions too.
    computeChart(session, 1);
    if (session.settings.synastry) {
        // The form call stands to the left of && on purpose: with formHeld first, a missing form
        // for chart #1 would skip the entry for chart #2 altogether.
        formHeld = enterBirthData(session, slots.birth2, !session.settings.secondChartValid,
                                  "DE LA CARTA #2") &&
                   formHeld;
        computeChart(session, 2);
        session.settings.secondChartValid = true;
    }
    redraw(session);
    if (!formHeld) sayNotAvailable(session);
    loop.firstDataEntry = false;
    // The last command now counts as the radical chart rather than 'm'.
    loop.pending = '1';
}

// The listing that "i" prints, laid out for paper, into the client PDF.
void addListingToClientPdf(Session& session) {
    const ChartSlots& slots = session.charts;
    std::string paper;
    chart::ListingOutput out(paper);
    // Here as in printListing, 'c' as previous command selects the coefficients, and anything else
    // the chart data.
    if (session.loop.previous == 'c') {
        const chart::CoefficientColumn totals =
            chart::coefficientTable(slots.birth1, slots.chart1, out);
        chart::majorityTable(slots.birth1, slots.chart1, totals, out);
        chart::coefficientLegend(out);
    } else {
        chart::chartDataListing(slots.birth1, slots.chart1, out);
    }
    ClientDocument& document = session.loop.clientDocument;
    addClientListing(document, paper);
    writeClientDocument(document, session.settings);
}

void printListing(Session& session) {
    LoopState& loop = session.loop;
    // Tested before the printer, since a PDF needs none to be ready.
    if (session.printer.dumpToPdf) return addListingToClientPdf(session);
    if (!printerReady()) return;
    // Off while the listing goes to the printer and on again below; an early return in between
    // would leave it off.
    loop.screenOutput = false;
    if (loop.previous == 'c') {
        coefficientsAndMajorities(session, Destination::printer);
        printEmptyLines(36);
    } else {
        chartDataListing(session, Destination::printer);
    }
    loop.screenOutput = true;
    finishPrinting();
}

Next printScreenCommand(Session& session) {
    if (session.loop.textScreen) {
        platform::Console& console = platform::host().console();
        console.clrScr();
        console.writeLine(
            platform::cp437("Para usar la opcion \"p\" debe tener un dibujo en pantalla"));
        // The pause leaves time to read the message before the key goes on to the extended
        // commands.
        platform::host().delay(1500);
        return handToExtended(session);
    }
    if (session.printer.dumpToPdf) {
        ClientDocument& document = session.loop.clientDocument;
        const ChartSlots& slots = session.charts;
        // Asks about the same name startClientDocument will arrive at, as both search from the
        // current document number. A refusal leaves the current document as it was.
        if (print::askFile(
                clientFileName(print::nextNumberedFile("carta", ".pdf", document.number)))) {
            startClientDocument(document, clientPicture(slots.birth1, slots.chart1, session.orbs));
            writeClientDocument(document, session.settings);
        }
        return Next::readKey;
    }
    printScreen();
    return Next::readKey;
}

void changeChartFile(Session& session) {
    textMode(session);
    platform::Console& console = platform::host().console();
    console.clrScr();
    console.gotoXY(12, 5);
    console.write(platform::cp437("El archivo actual es <") + session.settings.chartFileName +
                  platform::cp437(">. Elija otro :"));
    std::string name;
    // Leaving the picker without a file keeps the current name; a chosen one is cut to 80
    // characters.
    if (ui::pickFile(true, 12, 8, "", "*.dat", name))
        session.settings.chartFileName = name.substr(0, 80);
    redraw(session);
}

void colourChoice(Session& session) {
    if (held(session, session.extendedCommands().colourChoice(0))) redraw(session);
}

void aspectChoice(Session& session) {
    if (held(session, session.extendedCommands().aspectAndHouseChoice())) redraw(session);
    keepPreviousCommand(session);
}

// "a": the aspects of one point alone, of the sixteen or of the extra points chart #1 shows, or
// ("t") of all again.
void aspectFocus(Session& session) {
    const chart::ChartRecord& chart = session.charts.chart1;
    std::string extraEntries;
    // Builds entries of the form "key:name," for the shown points, the names padded to a common
    // width.
    for (const int p : chart::shownExtraPoints(chart))
        extraEntries += std::string(1, chartdata::extraPointKeys[p]) + ":" +
                        chartdata::padded(platform::cp437(chartdata::extraPointNames[p]), 11) + ",";
    const std::string answer = ui::choosePoint(1, 2, "\\tel punto", {}, extraEntries);
    chartdata::OrbTable& orbs = session.orbs;
    // An empty answer counts as Esc, which is meant to match none of the choices below and so
    // leaves the focus unchanged.
    const char letter = answer.empty() ? static_cast<char>(platform::key::escape) : answer.front();
    const auto extra = chartdata::extraPointKeys.find(letter);
    if (letter == 't') {
        // Back to all: the partners are once more the whole aspecting set, together with the extra
        // points.
        orbs.partnerSet = orbs.aspectingSet;
        orbs.partnerExtras = chartdata::allExtraPoints;
    } else if (const auto body = chartdata::bodyLetters.find(letter);
               body != std::string_view::npos) {
        // The sets are bit masks with one bit for each point: the body at index 3 gives 1 << 3 =
        // 8. The other mask is cleared, so that a single point remains.
        orbs.partnerSet = static_cast<std::uint16_t>(1u << body);
        orbs.partnerExtras = 0;
    } else if (extra != std::string_view::npos && chart.extra[extra].shown) {
        orbs.partnerSet = 0;
        orbs.partnerExtras = static_cast<std::uint8_t>(1u << extra);
    }
    redraw(session);
    keepPreviousCommand(session);
}

void swapCharts(Session& session) {
    // Without a second chart the first is copied before the exchange, so slot #1 never receives an
    // unfilled record; both slots then hold the same chart.
    if (!session.settings.secondChartValid) {
        session.charts.copyFirstToSecond();
        session.settings.secondChartValid = true;
    }
    session.charts.exchange();
    redraw(session);
}

void synastryToggle(Session& session) {
    session.settings.synastry = !session.settings.synastry;
    bool formHeld = true;
    // The second birth is asked for just once, when synastry is first switched on without one.
    // Without a form the default chart fills the slot, so it can be marked valid either way.
    if (session.settings.synastry && !session.settings.secondChartValid) {
        textMode(session);
        formHeld = enterBirthData(session, session.charts.birth2, true, "DE LA CARTA #2");
        computeChart(session, 2);
        session.settings.secondChartValid = true;
    }
    redraw(session);
    if (!formHeld) sayNotAvailable(session);
}

void heliocentricToggle(Session& session) {
    // The setting is flipped before the computation, which would otherwise repeat the old kind of
    // chart.
    session.settings.heliocentric = !session.settings.heliocentric;
    computeChart(session, 1);
    redraw(session);
}

void colourToggle(Session& session) {
    chartdata::Settings& s = session.settings;
    const graphics::ScreenDescription& screen = graphics::screen();
    // On a low-resolution or Hercules screen the result is true whatever the setting was, so
    // colour cannot be switched on there.
    s.noColour = !s.noColour || screen.lowRes || screen.hercules;
    graphicsMode(session);
    if (s.noColour)
        graphics::applyMonoScheme();
    else
        graphics::applyColourScheme();
    // Read after the scheme has been applied, because the colour is taken from the layer's current
    // slots.
    s.motionArcColour = screen.mono || screen.hercules ? graphics::layer().slots.ink
                                                       : graphics::layer().slots.paper;
    showTitleScreen(session, true);
    session.extendedCommands().colourChangeStep();
    redraw(session);
}

Next rotatePrintToggle(Session& session) {
    session.settings.rotatePrint = !session.settings.rotatePrint;
    // Over a drawing the toggle is all there is to do; on the text screen the key also goes to the
    // extended commands.
    return session.loop.textScreen ? handToExtended(session) : Next::readKey;
}

void fastToggle(Session& session) {
    session.settings.fastCalculation = !session.settings.fastCalculation;
    computeChart(session, 1);
    redraw(session);
}

void exoticAspects(Session& session) {
    if (held(session, session.extendedCommands().exoticAspectsToggle())) redraw(session);
}

void help(Session& session) {
    keepScreen(session);
    textMode(session);
    // When the module has no interpreter, heldOnTextScreen brings back the screen kept above, so
    // the redraw is left out.
    if (heldOnTextScreen(session, session.extendedCommands().reportInterpreter("ayuda.rpn")))
        redraw(session);
}

// An interpretation program over the charts, with the birth data it needs; false when the
// extended commands hold no programs (the screen then stays as it was).
bool interpretation(Session& session) {
    std::string program;
    bool chosen = false;
    if (!held(session, session.extendedCommands().chooseProgram(program, chosen))) return false;
    // True although nothing ran: the callers take it as leave to redraw the chart, which is also
    // wanted after leaving the chooser or, below, a form.
    if (!chosen) return true;
    textMode(session);
    bool firstPerson = false, secondPerson = false;
    // The needs are asked only for programs with "t_" in their name; for others both flags stay
    // false and the program runs on the charts as they are.
    if (program.find("t_") != std::string::npos)
        session.extendedCommands().programNeeds(program, firstPerson, secondPerson);
    // Esc in a person's form leaves the program unread.
    ChartSlots& slots = session.charts;
    if (firstPerson) {
        enterBirthData(session, slots.birth1, session.loop.firstDataEntry, "DE LA PRIMERA PERSONA");
        // Computed before the test for Esc, so that the chart matches whatever the form left in
        // the record, such as the default chart of a first entry.
        computeChart(session, 1);
        if (ui::promptState().cancelled) return true;
    }
    if (secondPerson) {
        enterBirthData(session, slots.birth2, !session.settings.secondChartValid,
                       "DE LA SEGUNDA PERSONA");
        computeChart(session, 2);
        session.settings.secondChartValid = true;
        if (ui::promptState().cancelled) return true;
    }
    platform::host().console().clrScr();
    const bool ran = held(session, session.extendedCommands().reportInterpreter(program));
    // Switched off whether or not the program ran, so the chart drawn next is a single one.
    session.settings.synastry = false;
    return ran;
}

Next searchMenu(Session& session) {
    const char answer = ui::optionMenu(
        1, 1, 25, platform::cp437(" Modalidad"),
        platform::cp437("@:Opciones ampliadas,a:Agrupación armónica,"));
    session.loop.answer = answer;
    // The pending key is still '*' here; the choice itself is kept in loop.answer.
    if (answer == '@') return handToExtended(session);
    if (answer == 'a') harmonicGroupingSearch(session);
    redraw(session);
    return Next::readKey;
}

void interpretationCommand(Session& session) {
    if (interpretation(session)) redraw(session);
}

// Esc is "back": over a listing, a drawing or a screen of the extended commands it brings back
// the chart, and only over the chart itself does it ask, as "f" always does.
Next askToEnd(Session& session) {
    LoopState& loop = session.loop;
    const platform::Graph& graph = platform::host().graph();
    // Graphics mode alone does not prove that the chart is shown, since a grid or map uses it too,
    // so the pixels are compared with those noted for the chart.
    const bool chartShown = !loop.textScreen && graph.showing() && graph.pixels() == loop.chartPixels;
    if (loop.pending == static_cast<char>(platform::key::escape) && !chartShown) {
        graphicsMode(session);
        redraw(session);
        // Esc leaves no trace: a listing shown before still counts as the previous command.
        keepPreviousCommand(session);
        return Next::readKey;
    }
    exitQuestion(session);
    // Carries out the '1' that exitQuestion left when the answer was not to end.
    return Next::redispatch;
}

// The dispatcher's two answers for a command it carried out: nothing more to do, so the previous
// command stays; or the command stands as the last one.
void standAsLastCommand(Session& session) { session.loop.pending = session.loop.handedOver; }
Next nothing(Session&) { return Next::readKey; }

// A command that reads the next key when it is done.
template <void (*command)(Session&)>
Next thenNextKey(Session& session) {
    command(session);
    return Next::readKey;
}

// A row of the command table: the keys that ask for the command (an extended key by its scan
// code), its line on a help page, and what carries it out.
struct Command {
    // Each character is a key of its own; an empty text matches no ordinary key.
    std::string_view keys;
    int scanCode;
    int page;               // 1..3; 0 for the keys no help page names
    std::string_view help;  // the help line, its marker character first
    // A plain function pointer, so rows can be constants; commands that return nothing enter
    // through thenNextKey.
    Next (*carryOut)(Session&);
};

// Lies outside the 0 to 255 that commandFor compares with, so such a row cannot match an extended
// key.
constexpr int none = -1;  // a command of no extended key
namespace key = platform::key;

// The text of a control key, for the keys of a row.
template <int code>
constexpr char controlKey[] = {static_cast<char>(code), '\0'};
// A named array, because a row holds just a view of its keys and the characters must outlive it.
// The closing zero marks where the view ends.
constexpr char escapeOrF[] = {static_cast<char>(key::escape), 'f', '\0'};

// In the order of the help pages.
constexpr Command commands[] = {
    {"s", none, 1, "<        s - Cuadro de aspectos", thenNextKey<aspectGrid>},
    {"1234567890", none, 1, "<1,2,...,0 - Carta radical, armónicos del 2 al 10", thenNextKey<harmonicDigit>},
    {"h", none, 1, "<        h - Otros armónicos (seguido del número de armónico)", thenNextKey<otherHarmonic>},
    {"=", none, 1, "<        = - Carta con casas iguales", thenNextKey<equalHouses>},
    {"K", none, 1, "         K - Permutar casas por signos y viceversa (carta domal)", handToExtended},
    {"D", none, 1, "         D - Gráfico de astroDinas y progresión del C60", handToExtended},
    {"l", none, 1, "         l - <ele> Proyección ecuatorial       (A. recta/Declinación)", handToExtended},
    {"z", none, 1, "         z - El cielo como se vé (mas o menos) (Azimut/Altura)", handToExtended},
    {"L", none, 1, "         L - Gráfico de longitudes             (Longitud/Declinación)", handToExtended},
    {"M", none, 1, "         M - Gráfico de puntos medios", handToExtended},
    {"/", none, 1, "         / - Puntos medios ordenados de Aries a Virgo", handToExtended},
    {"C", none, 1, "         C - Carta compuesta (de puntos medios)", handToExtended},
    {"@", none, 1, "         @ - Cuadro de puntos medios armónicos", handToExtended},
    {"t", none, 1, "<        t - Mapa terrestre (para astrocartografia)", thenNextKey<worldMap>},
    {"T", none, 1, "         T - Transitos en forma gráfica        (Longitud/Tiempo)", handToExtended},
    {"b", none, 1, "         b - Biorritmos para la fecha de hoy", handToExtended},
    {"q", none, 1, "<        q - Arbol de la Vida (astrología kabalística)", thenNextKey<treeOfLife>},
    {"G", none, 1, "         G - Los signos en ampliación", handToExtended},
    {"P", none, 2, "<        P - Prognosis (tránsitos, direcciones, INTERPRETACION, etc.)", thenNextKey<prognosis>},
    {"Q", none, 2, "<        Q - Genios de la Kábala", thenNextKey<genii>},
    {controlKey<key::ctrlL>, none, 2, "    Ctrl-L - Buscar cartas por factores astrológicos. Estadísticas", handToExtended},
    {controlKey<key::ctrlJ>, none, 2, "    Ctrl-J - Ajuste del Ascendente por Tránsitos", handToExtended},
    {controlKey<key::ctrlE>, none, 2, "    Ctrl-E - Evaluar programas sobre un fichero de cartas", handToExtended},
    {"d", none, 2, "<        d - Datos de la carta en forma textual", thenNextKey<dataListing>},
    {"c", none, 2, "         c - Coeficientes planetarios", handToExtended},
    {"x", none, 2, "         x - Partes arábicos", handToExtended},
    {"e", none, 2, "         e - Estrellas próximas a un planeta o ángulo", handToExtended},
    {"E", none, 2, "         E - Todas las estrellas", handToExtended},
    {"<", none, 2, "         < - Ajustar una cúspide a un valor dado", handToExtended},
    {"-+", none, 2, "<      -,+ - Retroceder o avanzar el instante de nacimiento", thenNextKey<stepBirthTime>},
    {"r", none, 2, "<        r - Cálculo de revoluciones", thenNextKey<revolutions>},
    {"R", none, 2, "         R - Id. id. pidiendo la posición del planeta", thenNextKey<revolutions>},
    {"I", none, 2, "         I - Ingresos solares y lunaciones", handToExtended},
    {"k", none, 2, "         k - Progresiones precesionales de cuspides de casas", handToExtended},
    {"H", none, 2, "         H - Recuento de conjunciones en armónicos", handToExtended},
    {"g", none, 3, "<        g - Grabar los datos natales en el fichero de cartas", handToExtended},
    {"!", none, 3, "<        ! - Grabar los datos de la carta para dibujo de calidad (VORTAN)", thenNextKey<chartExport>},
    {"m", key::f5, 3, "<        m - Modificar los datos natales o calcular otra carta", thenNextKey<birthData>},
    {"i", none, 3, "<        i - Imprimir datos textuales (sólo despues de 'd' o 'c')", thenNextKey<printListing>},
    {"p", key::f7, 3, "<        p - Imprimir el gráfico de la pantalla", printScreenCommand},
    {controlKey<key::ctrlA>, none, 3, "<   Ctrl-A - Cambiar de Archivo de datos natales", thenNextKey<changeChartFile>},
    {"#", none, 3, "<        # - Cambiar colores del Zodiaco, impresora, y patrón de sombreado", thenNextKey<colourChoice>},
    {"A", none, 3, "<        A - Elegir tipo de aspectaciones, sistema de casas y zodiaco", thenNextKey<aspectChoice>},
    {"a", none, 3, "<        a - Activar aspectación a un solo planeta o punto", thenNextKey<aspectFocus>},
    {"F", none, 3, "<        F - Alternar las cartas en una sinastria", thenNextKey<swapCharts>},
    {"S", none, 3, "<        S - (ON/OFF) sinastría en forma gráfica", thenNextKey<synastryToggle>},
    {controlKey<key::ctrlH>, none, 3, "<   Ctrl-H - (ON/OFF) coordenadas HELIOCENTRICAS", thenNextKey<heliocentricToggle>},
    {"w", none, 3, "<        w - (ON/OFF) colores en los gráficos", thenNextKey<colourToggle>},
    {"%", none, 3, "<        % - (ON/OFF) Girar 90° los gráficos al imprimir", rotatePrintToggle},
    {"j", none, 3, "         j - (ON/OFF) Modelo planetario", handToExtended},
    {"V", none, 3, "<        V - (ON/OFF) Opción de cálculo rápido (menos preciso)", thenNextKey<fastToggle>},
    {"X", none, 3, "<        X - (ON/OFF) Trazar aspectos exóticos", thenNextKey<exoticAspects>},
    {"Z", none, 3, "         Z - Elección de la mayor magnitud estelar para las opciones 'l' y 'z'", handToExtended},
    {"", key::f1, 0, "", thenNextKey<help>},
    {" ", key::f3, 0, "", handToExtended},
    {"", key::f9, 0, "", thenNextKey<interpretationCommand>},
    {"*", none, 0, "", searchMenu},
    {escapeOrF, none, 0, "", askToEnd},
};

// What a key that no row names asks for: an ordinary key goes to the extended commands, another
// extended key does nothing.
constexpr Command otherKey = {"", none, 0, "", handToExtended};
// Does nothing, and the key, pending as 0, becomes the previous command.
constexpr Command otherExtendedKey = {"", none, 0, "", nothing};
constexpr Command keepPreviousReply = {"", none, 0, "", thenNextKey<keepPreviousCommand>};
constexpr Command carriedOutReply = {"", none, 0, "", thenNextKey<standAsLastCommand>};

// A pending 0 means that extendedCode decides. The dispatcher's two answers are tested before the
// table, so they are not taken for scan codes. F5, for example, arrives as 0 with key::f5 and
// finds the row of 'm'.
const Command& commandFor(char pending, char extendedCode) {
    if (pending == 0) {
        if (extendedCode == extended::noCommandCode) return keepPreviousReply;
        if (extendedCode == extended::carriedOutCode) return carriedOutReply;
        // The cast matters where char is signed: code 255 would turn into -1, equal to none, and
        // match the first row.
        for (const Command& command : commands)
            if (command.scanCode == static_cast<unsigned char>(extendedCode)) return command;
        return otherExtendedKey;
    }
    // The first row that holds the key wins, so a key should stand in one row only.
    for (const Command& command : commands)
        if (command.keys.find(pending) != std::string_view::npos) return command;
    return otherKey;
}

// The heading of each help page, followed by an empty line; page 3 ends with a line of 60 blanks
// and an empty line.
constexpr std::string_view helpHeadings[helpPageCount] = {
    "OPCIONES DE PRESENTACION GRAFICA",
    "OPCIONES DE CALCULO Y PRESENTACION NO GRAFICA",
    "OPCIONES AUXILIARES",
};

}  // namespace

// The page must be from 1 to helpPageCount, as it indexes the headings. Rows marked 0 therefore
// appear on no page. The lines follow the order of the table and are converted to code page 437
// for the screen.
std::vector<std::string> helpPage(int page) {
    std::vector<std::string> lines = {platform::cp437(helpHeadings[page - 1]), ""};
    for (const Command& command : commands)
        if (command.page == page) lines.push_back(platform::cp437(command.help));
    if (page == helpPageCount) {
        lines.push_back(std::string(60, ' '));
        lines.emplace_back();
    }
    return lines;
}

// The loop state is looked at afresh on each round, since commands rewrite it. Esc over the chart,
// answered with no, takes two rounds: askToEnd leaves '1', then harmonicDigit draws and ends the
// loop.
void carryOutPending(Session& session) {
    const LoopState& loop = session.loop;
    while (commandFor(loop.pending, loop.extendedCode).carryOut(session) == Next::redispatch) {
    }
}

void readCommandKey(Session& session) {
    LoopState& loop = session.loop;
    platform::Keyboard& keyboard = platform::host().keyboard();
    // An extended key arrives as two reads, a 0 and then its scan code; an ordinary key gets a
    // blank as its code.
    loop.pending = static_cast<char>(keyboard.readKey());
    loop.extendedCode = loop.pending == 0 ? static_cast<char>(keyboard.readKey()) : ' ';
    // A word left on the status line stays until the next key, and goes before that key's command
    // draws.
    takeBackStatusWord(session);
}

// The pending command is carried out before the first key is read, so the caller has to set one.
// The loop has no exit of its own; the program ends through endProgram.
void runCommandLoop(Session& session) {
    for (;;) {
        carryOutPending(session);
        // Taken after the command has run, because a command may replace pending. After 'c' and
        // then 'A', keepPreviousCommand has put 'c' back, so 'i' still prints the coefficients.
        session.loop.previous = session.loop.pending;
        readCommandKey(session);
    }
}

void endProgram(Session& session) {
    textMode(session);
    // Everything to be tidied up comes before terminate: the record file is closed and the user
    // gets an empty text screen back.
    chartdata::closeRecordFile();
    platform::host().console().clrScr();
    platform::terminate(0);
}

}  // namespace shell
