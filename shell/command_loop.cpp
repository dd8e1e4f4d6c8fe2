#include "shell/command_loop.h"

#include "astro/angles.h"
#include "chart/coefficients.h"
#include "chart/listings.h"
#include "chartdata/chart_file.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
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

LoopState& loopState() {
    static LoopState state;
    return state;
}

void textMode() {
    if (!loopState().textScreen) graphics::enterText();
    loopState().textScreen = true;
}

void graphicsMode() {
    if (loopState().textScreen) graphics::enterGraphics();
    loopState().textScreen = false;
}

std::array<double, 12> equalHouseCusps(char letter, double position) {
    constexpr std::string_view lowerCusps = "456789";
    constexpr std::string_view upperCusps = "coda23";
    if (const auto lower = lowerCusps.find(letter); lower != std::string_view::npos) {
        letter = upperCusps[lower];
        position = astro::normalize360(position + 180);
    }
    const auto k = static_cast<double>(upperCusps.find(letter) + 1);
    const double ascendant = position + (4 - k) * 30;
    std::array<double, 12> cusps{};
    for (int i = 1; i <= 12; ++i) cusps[i - 1] = astro::normalize360(30.0 * (i - 1) + ascendant);
    return cusps;
}

namespace {

enum class Next { readKey, redispatch };

chartdata::Settings& settings() { return chartdata::settings(); }

// The command goes to the extended dispatcher on the text screen; the loop carries out what it
// leaves at once.
Next handToExtended() {
    LoopState& loop = loopState();
    keepScreen();
    textMode();
    loop.handedOver = loop.pending;
    extendedCommands().dispatch(loop.pending, loop.extendedCode);
    return Next::redispatch;
}

// An extended command the module does not hold leaves the screen as it was, with a word on it.
bool held(bool carriedOut) {
    if (!carriedOut) sayNotAvailable();
    return carriedOut;
}

// As held, for the commands that switch to the text screen before the module takes over.
bool heldOnTextScreen(bool carriedOut) {
    if (!carriedOut) {
        restoreKeptScreen();
        sayNotAvailable();
    }
    return carriedOut;
}

// The previous command stays the one before this command.
void keepPreviousCommand() { loopState().pending = loopState().previous; }

// The birth-data form of the extended commands for one birth record; false when the module has
// no form, and then a first entry leaves the record at the default chart.
bool enterBirthData(chartdata::BirthRecord& record, bool firstEntry, std::string_view title) {
    extended::BirthFields fields = fieldsOf(record);
    if (!extendedCommands().birthDataForm(firstEntry, platform::cp437(title), fields)) {
        if (firstEntry) chartdata::defaultChart(record);
        return false;
    }
    takeFields(record, fields);
    return true;
}

void exitQuestion() {
    const char answer =
        ui::askQuestion(true, 1, 2, platform::cp437(" Desea terminar la sesion (s:SI,n:NO) "));
    if (answer == 'S') endProgram();
    loopState().pending = '1';
}

void harmonicDigit() {
    constexpr std::string_view digits = "1234567890";
    graphicsMode();
    settings().harmonic = static_cast<double>(digits.find(loopState().pending) + 1);
    redraw();
    settings().previousHarmonic = settings().harmonic;
}

// A harmonic of 0 or below means no chart: the chooser asks again. Left with Esc at such a value,
// the harmonic shown stays.
void otherHarmonic() {
    for (;;) {
        const double chosen = ui::numericChooser(
            1, 1, 17, platform::cp437(" Armónico Número "), 11, 1, 100, 0.0001);
        if (chosen > 0) {
            settings().harmonic = chosen;
            break;
        }
        if (ui::promptState().cancelled) break;
    }
    redraw();
    settings().previousHarmonic = settings().harmonic;
}

void equalHouses() {
    const char letter = ui::optionMenu(
        1, 2, 18, platform::cp437(" Elija la cuspide"),
        platform::cp437("a:Ascendente,2:casa II,3:casa III,4:casa IV,5:casa V,6:casa VI,"
                        "7:casa VII,8:casa VIII,9:casa IX,c:M.C.,o:casa XI,d:casa XII,"));
    if (ui::promptState().cancelled) return redraw();
    const double position = ui::askAngle(1, 16, platform::cp437(" Escriba la nueva posicion"));
    if (ui::promptState().cancelled) return redraw();
    graphicsMode();
    drawEqualHouseChart(equalHouseCusps(letter, position));
    loopState().aspectGridShown = false;
}

void aspectGrid() {
    graphicsMode();
    graphics::clearGraphics();
    drawAspectGrid();
    loopState().aspectGridShown = true;
}

void worldMap() {
    const char answer = ui::optionMenu(
        1, 1, 18, platform::cp437(" Modalidad "),
        platform::cp437("h:horizonte,z:azimut,a:ambos,0:muy fino,1:detalle fino,2:Id medio,"
                        "3:Id amplio,4:Id grande,5:Id enorme,"));
    loopState().answer = answer;
    held(extendedCommands().worldMap('g', answer, settings().synastry));
    if (ui::promptState().cancelled) redraw();
}

void treeOfLife() {
    if (graphics::screen().maxY <= 340) return;
    graphicsMode();
    held(extendedCommands().treeOfLife());
}

bool interpretation();

// The menu's own screens (a chart of prognosis, a word on the status line) answer noCommand and
// stay.
void prognosis() {
    char& answer = loopState().answer;
    answer = ' ';
    keepScreen();
    if (!held(extendedCommands().prognosisMenu(answer))) return;
    if (answer == extended::noCommand) return;
    if ((answer == 'e' || answer == 'i') && !interpretation()) return;
    redraw();
}

void genii() {
    keepScreen();
    textMode();
    if (!heldOnTextScreen(extendedCommands().genii())) return;
    graphicsMode();
    redraw();
}

void dataListing() {
    textMode();
    platform::host().console().clrScr();
    chartDataListing(Destination::screen);
}

// The chart, or the listing shown before, for the new birth moment.
void showSteppedMoment() {
    LoopState& loop = loopState();
    if (ui::promptState().cancelled) return redraw();
    if (loop.previous == 'd' || loop.previous == 'c') {
        textMode();
        platform::host().console().clrScr();
        if (loop.previous == 'd')
            chartDataListing(Destination::screen);
        else
            coefficientsAndMajorities(Destination::screen);
        loop.pending = loop.previous;
        return;
    }
    redraw();
    keepPreviousCommand();
}

void stepBirthTime() {
    LoopState& loop = loopState();
    if (!held(extendedCommands().stepBirthTime(loop.pending))) return keepPreviousCommand();
    showSteppedMoment();
    if (const int limit = std::exchange(loop.yearLimitReached, 0); limit != 0)
        ui::showStatus(platform::cp437("No se puede pasar del año ") + std::to_string(limit));
}

void revolutions() {
    if (!held(extendedCommands().revolutions(loopState().pending))) return;
    if (settings().redrawAfterRevolution) redraw();
    settings().redrawAfterRevolution = true;
}

void chartExport() {
    if (exportChart()) ++settings().exportCount;
}

void birthData() {
    LoopState& loop = loopState();
    ChartSlots& slots = chartSlots();
    textMode();
    bool formHeld = enterBirthData(slots.birth1, loop.firstDataEntry, "DE LA CARTA #1");
    computeChart(1);
    if (settings().synastry) {
        formHeld = enterBirthData(slots.birth2, !settings().secondChartValid, "DE LA CARTA #2") &&
                   formHeld;
        computeChart(2);
        settings().secondChartValid = true;
    }
    redraw();
    if (!formHeld) sayNotAvailable();
    loop.firstDataEntry = false;
    loop.pending = '1';
}

// The listing that "i" prints, laid out for paper, into the client PDF.
void addListingToClientPdf() {
    const ChartSlots& slots = chartSlots();
    std::string paper;
    chart::ListingOutput out(paper);
    if (loopState().previous == 'c') {
        chart::coefficientTable(slots.birth1, slots.chart1, out);
        chart::majorityTable(slots.birth1, slots.chart1, out);
    } else {
        chart::chartDataListing(slots.birth1, slots.chart1, out);
    }
    ClientDocument& document = loopState().clientDocument;
    addClientListing(document, paper);
    writeClientDocument(document, settings());
}

void printListing() {
    LoopState& loop = loopState();
    if (print::printerState().dumpToPdf) return addListingToClientPdf();
    if (!printerReady()) return;
    loop.screenOutput = false;
    if (loop.previous == 'c') {
        coefficientsAndMajorities(Destination::printer);
        printEmptyLines(36);
    } else {
        chartDataListing(Destination::printer);
    }
    loop.screenOutput = true;
    finishPrinting();
}

Next printScreenCommand() {
    if (loopState().textScreen) {
        platform::Console& console = platform::host().console();
        console.clrScr();
        console.writeLine(
            platform::cp437("Para usar la opcion \"p\" debe tener un dibujo en pantalla"));
        platform::host().delay(1500);
        return handToExtended();
    }
    if (print::printerState().dumpToPdf) {
        ClientDocument& document = loopState().clientDocument;
        const ChartSlots& slots = chartSlots();
        if (print::askFile(clientFileName(print::nextNumberedFile("carta", ".pdf", document.number)))) {
            startClientDocument(document, clientPicture(slots.birth1, slots.chart1, chartdata::orbTable()));
            writeClientDocument(document, settings());
        }
        return Next::readKey;
    }
    printScreen();
    return Next::readKey;
}

void changeChartFile() {
    textMode();
    platform::Console& console = platform::host().console();
    console.clrScr();
    console.gotoXY(12, 5);
    console.write(platform::cp437("El archivo actual es <") + settings().chartFileName +
                  platform::cp437(">. Elija otro :"));
    std::string name;
    if (ui::pickFile(true, 12, 8, "", "*.dat", name))
        settings().chartFileName = name.substr(0, 80);
    redraw();
}

void colourChoice() {
    if (held(extendedCommands().colourChoice(0))) redraw();
}

void aspectChoice() {
    if (held(extendedCommands().aspectAndHouseChoice())) redraw();
    keepPreviousCommand();
}

void aspectFocus() {
    const std::string answer = ui::choosePoint(1, 2, "\\t el punto");
    chartdata::OrbTable& orbs = chartdata::orbTable();
    const char letter = answer.empty() ? static_cast<char>(platform::key::escape) : answer.front();
    if (letter == 't') {
        orbs.partnerSet = orbs.aspectingSet;
    } else if (const auto body = chartdata::bodyLetters.find(letter);
               body != std::string_view::npos) {
        orbs.partnerSet = static_cast<std::uint16_t>(1u << body);
    }
    redraw();
    keepPreviousCommand();
}

void swapCharts() {
    if (!settings().secondChartValid) {
        copyFirstToSecond();
        settings().secondChartValid = true;
    }
    exchangeSlots();
    redraw();
}

void synastryToggle() {
    settings().synastry = !settings().synastry;
    bool formHeld = true;
    if (settings().synastry && !settings().secondChartValid) {
        textMode();
        formHeld = enterBirthData(chartSlots().birth2, true, "DE LA CARTA #2");
        computeChart(2);
        settings().secondChartValid = true;
    }
    redraw();
    if (!formHeld) sayNotAvailable();
}

void heliocentricToggle() {
    settings().heliocentric = !settings().heliocentric;
    computeChart(1);
    redraw();
}

void colourToggle() {
    chartdata::Settings& s = settings();
    const graphics::ScreenDescription& screen = graphics::screen();
    s.noColour = !s.noColour || screen.lowRes || screen.hercules;
    graphicsMode();
    if (s.noColour)
        graphics::applyMonoScheme();
    else
        graphics::applyColourScheme();
    s.motionArcColour = screen.mono || screen.hercules ? graphics::layer().slots.ink
                                                       : graphics::layer().slots.paper;
    showTitleScreen(true);
    extendedCommands().colourChangeStep();
    redraw();
}

Next rotatePrintToggle() {
    settings().rotatePrint = !settings().rotatePrint;
    return loopState().textScreen ? handToExtended() : Next::readKey;
}

void fastToggle() {
    settings().fastCalculation = !settings().fastCalculation;
    computeChart(1);
    redraw();
}

void exoticAspects() {
    if (held(extendedCommands().exoticAspectsToggle())) redraw();
}

void help() {
    keepScreen();
    textMode();
    if (heldOnTextScreen(extendedCommands().reportInterpreter("ayuda.rpn"))) redraw();
}

// An interpretation program over the charts, with the birth data it needs; false when the
// extended commands hold no programs (the screen then stays as it was).
bool interpretation() {
    std::string program;
    bool chosen = false;
    if (!held(extendedCommands().chooseProgram(program, chosen))) return false;
    if (!chosen) return true;
    textMode();
    bool firstPerson = false, secondPerson = false;
    if (program.find("t_") != std::string::npos)
        extendedCommands().programNeeds(program, firstPerson, secondPerson);
    ChartSlots& slots = chartSlots();
    if (firstPerson) {
        enterBirthData(slots.birth1, loopState().firstDataEntry, "DE LA PRIMERA PERSONA");
        computeChart(1);
    }
    if (secondPerson) {
        enterBirthData(slots.birth2, !settings().secondChartValid, "DE LA SEGUNDA PERSONA");
        computeChart(2);
        settings().secondChartValid = true;
    }
    platform::host().console().clrScr();
    const bool ran = held(extendedCommands().reportInterpreter(program));
    settings().synastry = false;
    return ran;
}

Next searchMenu() {
    const char answer = ui::optionMenu(
        1, 1, 25, platform::cp437(" Modalidad"),
        platform::cp437("@:Opciones ampliadas,a:Agrupación armónica,"));
    loopState().answer = answer;
    if (answer == '@') return handToExtended();
    if (answer == 'a') harmonicGroupingSearch();
    redraw();
    return Next::readKey;
}

void interpretationCommand() {
    if (interpretation()) redraw();
}

Next askToEnd() {
    exitQuestion();
    return Next::redispatch;
}

// The dispatcher's two answers for a command it carried out: nothing more to do, so the previous
// command stays; or the command stands as the last one.
void standAsLastCommand() { loopState().pending = loopState().handedOver; }
Next nothing() { return Next::readKey; }

// A command that reads the next key when it is done.
template <void (*command)()>
Next thenNextKey() {
    command();
    return Next::readKey;
}

// A row of the command table: the keys that ask for the command (an extended key by its scan
// code), its line on a help page, and what carries it out.
struct Command {
    std::string_view keys;
    int scanCode;
    int page;               // 1..3; 0 for the keys no help page names
    std::string_view help;  // the help line, its marker character first
    Next (*carryOut)();
};

constexpr int none = -1;  // a command of no extended key
namespace key = platform::key;

// The text of a control key, for the keys of a row.
template <int code>
constexpr char controlKey[] = {static_cast<char>(code), '\0'};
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
    {"A", none, 3, "<        A - Elegir tipo de aspectaciones y sistema de casas", thenNextKey<aspectChoice>},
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
constexpr Command otherExtendedKey = {"", none, 0, "", nothing};
constexpr Command keepPreviousReply = {"", none, 0, "", thenNextKey<keepPreviousCommand>};
constexpr Command carriedOutReply = {"", none, 0, "", thenNextKey<standAsLastCommand>};

const Command& commandFor(char pending, char extendedCode) {
    if (pending == 0) {
        if (extendedCode == extended::noCommandCode) return keepPreviousReply;
        if (extendedCode == extended::carriedOutCode) return carriedOutReply;
        for (const Command& command : commands)
            if (command.scanCode == static_cast<unsigned char>(extendedCode)) return command;
        return otherExtendedKey;
    }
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

void carryOutPending() {
    LoopState& loop = loopState();
    while (commandFor(loop.pending, loop.extendedCode).carryOut() == Next::redispatch) {
    }
}

void readCommandKey() {
    LoopState& loop = loopState();
    platform::Keyboard& keyboard = platform::host().keyboard();
    loop.pending = static_cast<char>(keyboard.readKey());
    loop.extendedCode = loop.pending == 0 ? static_cast<char>(keyboard.readKey()) : ' ';
    takeBackStatusWord();
}

void runCommandLoop() {
    for (;;) {
        carryOutPending();
        loopState().previous = loopState().pending;
        readCommandKey();
    }
}

void endProgram() {
    textMode();
    chartdata::closeRecordFile();
    platform::host().console().clrScr();
    platform::terminate(0);
}

}  // namespace shell
