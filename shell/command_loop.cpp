#include "shell/command_loop.h"

#include "astro/angles.h"
#include "chartdata/chart_file.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/chart_slots.h"
#include "shell/extended_module.h"
#include "shell/resident_parts.h"
#include "shell/screen_keeper.h"
#include "ui/file_picker.h"
#include "ui/prompts.h"

#include <string>
#include <string_view>

namespace shell {

LoopState& loopState() {
    static LoopState state;
    return state;
}

Command commandFor(char pending, char extendedCode) {
    if (pending == 0) {
        switch (extendedCode) {
        case platform::key::f1: return Command::help;
        case platform::key::f3: return Command::extendedMenu;
        case platform::key::f5: return Command::birthData;
        case platform::key::f7: return Command::printScreen;
        case platform::key::f9: return Command::interpretation;
        case extended::noCommandCode: return Command::keepPrevious;
        case extended::carriedOutCode: return Command::carriedOut;
        default: return Command::nothing;
        }
    }
    if (pending >= '0' && pending <= '9') return Command::harmonicDigit;
    switch (pending) {
    case 's': return Command::aspectGrid;
    case 'h': return Command::otherHarmonic;
    case '=': return Command::equalHouses;
    case 't': return Command::worldMap;
    case 'q': return Command::treeOfLife;
    case 'P': return Command::prognosis;
    case 'Q': return Command::genii;
    case 'd': return Command::dataListing;
    case '+': case '-': return Command::stepBirthTime;
    case 'r': case 'R': return Command::revolutions;
    case '!': return Command::chartExport;
    case 'm': return Command::birthData;
    case 'i': return Command::printListing;
    case 'p': return Command::printScreen;
    case platform::key::ctrlA: return Command::changeChartFile;
    case '#': return Command::colourChoice;
    case 'A': return Command::aspectChoice;
    case 'a': return Command::aspectFocus;
    case 'F': return Command::swapCharts;
    case 'S': return Command::synastryToggle;
    case platform::key::ctrlH: return Command::heliocentricToggle;
    case 'w': return Command::colourToggle;
    case '%': return Command::rotatePrintToggle;
    case 'V': return Command::fastToggle;
    case 'X': return Command::exoticAspects;
    case '*': return Command::searchMenu;
    case ' ': return Command::extendedMenu;
    case platform::key::escape: case 'f': return Command::exitQuestion;
    default: return Command::extended;
    }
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

void otherHarmonic() {
    settings().harmonic = ui::numericChooser(1, 1, 17, platform::cp437(" Armónico Número "),
                                                    11, 1, 100, 0.0001);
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

void prognosis() {
    char& answer = loopState().answer;
    answer = ' ';
    if (!held(extendedCommands().prognosisMenu(answer))) return;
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

void stepBirthTime() {
    LoopState& loop = loopState();
    if (!held(extendedCommands().stepBirthTime(loop.pending))) return keepPreviousCommand();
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

void printListing() {
    LoopState& loop = loopState();
    if (!printerReady()) return;
    loop.screenOutput = false;
    if (loop.previous == 'c') {
        coefficientsAndMajorities(Destination::printer);
        printEmptyLines(36);
    } else {
        chartDataListing(Destination::printer);
    }
    loop.screenOutput = true;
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
    const char letter = answer.empty() ? ui::escapeCharacter : answer.front();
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
    s.motionArcColour = screen.mono || screen.hercules ? graphics::layer().slots.Ink
                                                       : graphics::layer().slots.Paper;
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

Next carryOut(Command command) {
    switch (command) {
    case Command::aspectGrid: aspectGrid(); break;
    case Command::harmonicDigit: harmonicDigit(); break;
    case Command::otherHarmonic: otherHarmonic(); break;
    case Command::equalHouses: equalHouses(); break;
    case Command::worldMap: worldMap(); break;
    case Command::treeOfLife: treeOfLife(); break;
    case Command::prognosis: prognosis(); break;
    case Command::genii: genii(); break;
    case Command::dataListing: dataListing(); break;
    case Command::stepBirthTime: stepBirthTime(); break;
    case Command::revolutions: revolutions(); break;
    case Command::chartExport: chartExport(); break;
    case Command::birthData: birthData(); break;
    case Command::printListing: printListing(); break;
    case Command::printScreen: return printScreenCommand();
    case Command::changeChartFile: changeChartFile(); break;
    case Command::colourChoice: colourChoice(); break;
    case Command::aspectChoice: aspectChoice(); break;
    case Command::aspectFocus: aspectFocus(); break;
    case Command::swapCharts: swapCharts(); break;
    case Command::synastryToggle: synastryToggle(); break;
    case Command::heliocentricToggle: heliocentricToggle(); break;
    case Command::colourToggle: colourToggle(); break;
    case Command::rotatePrintToggle: return rotatePrintToggle();
    case Command::fastToggle: fastToggle(); break;
    case Command::exoticAspects: exoticAspects(); break;
    case Command::help: help(); break;
    case Command::extendedMenu: return handToExtended();
    case Command::interpretation:
        if (interpretation()) redraw();
        break;
    case Command::searchMenu: return searchMenu();
    case Command::exitQuestion: exitQuestion(); return Next::redispatch;
    case Command::extended: return handToExtended();
    case Command::nothing: break;
    case Command::keepPrevious: keepPreviousCommand(); break;
    case Command::carriedOut: loopState().pending = loopState().handedOver; break;
    }
    return Next::readKey;
}

}  // namespace

void carryOutPending() {
    LoopState& loop = loopState();
    while (carryOut(commandFor(loop.pending, loop.extendedCode)) == Next::redispatch) {
    }
}

void readCommandKey() {
    LoopState& loop = loopState();
    platform::Keyboard& keyboard = platform::host().keyboard();
    loop.pending = static_cast<char>(keyboard.readKey());
    loop.extendedCode = loop.pending == 0 ? static_cast<char>(keyboard.readKey()) : ' ';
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
