/*
 * Brings the program from its launch to the first command: it checks the data files, reads the
 * command line, opens the graphics screen, shows the title and sets the values a run begins with.
 * runStartup fixes the order and reaches the other modules through the StartupSteps it is given,
 * while the remaining functions do single jobs such as building the line pool or reporting a
 * missing file. Results go into the shared settings store, the printer state and the session. The
 * order matters, since later steps use directories, screen properties and settings that earlier
 * ones fill in.
 */
#include "shell/startup.h"

#include "chartdata/settings.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"
#include "platform/runtime_error.h"
#include "print/printer_state.h"
#include "shell/chart_slots.h"
#include "shell/command_loop.h"
#include "shell/drawing_preset.h"
#include "shell/exit_report.h"
#include "ui/prompts.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <unistd.h>

namespace shell {

long long hostFreeMemory() {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns a negative number when it cannot tell; the answer is then 0, which
    // allocateLinePool takes as no memory at all.
    if (pages < 0 || pageSize < 0) return 0;
    return static_cast<long long>(pages) * pageSize;
}

// The first block and the work buffer are required, and lack of memory for either is a runtime
// error. Further lines are optional and come one slot at a time. The entries of pool.lines are
// bare pointers into memory that firstBlock and addedLines own, so they are valid only as long as
// those blocks are.
void allocateLinePool(LinePool& pool, std::vector<std::uint8_t>& workBuffer,
                      const std::function<long long()>& freeMemory) {
    // Free memory is asked once; what the pool takes is then counted off it, as the pool's
    // own blocks are all that changes it meanwhile.
    long long free = freeMemory();
    const auto request = [&](long long bytes) {
        // A request for exactly what is left still passes.
        if (free < bytes) platform::runtimeError(platform::runtime::outOfMemory);
        free -= bytes;
    };
    request(firstBlockBytes);
    pool.firstBlock = std::make_unique<char[]>(firstBlockBytes);
    // Emptying both lists lets a second call build the pool afresh, without pointers into the
    // replaced block.
    pool.addedLines.clear();
    pool.lines.clear();
    for (int n = 0; n < firstPoolLines; ++n)
        pool.lines.push_back(pool.firstBlock.get() + n * lineSlotBytes);
    request(workBufferBytes);
    workBuffer.assign(workBufferBytes, 0);
    // Ends at the line limit or once the remainder is down to keptFreeBytes. If the required
    // blocks already took it that low, no line is added and the pool keeps its first lines.
    while (pool.maxLines() < maxPoolLines && free > keptFreeBytes) {
        free -= lineSlotBytes;
        pool.addedLines.push_back(std::make_unique<char[]>(lineSlotBytes));
        pool.lines.push_back(pool.addedLines.back().get());
    }
}

namespace {

// Counted in code page 437 characters, as the cut follows the conversion: an accented letter
// counts once, though it takes two bytes in UTF-8.
constexpr std::size_t maxArgumentLength = 60;
constexpr std::size_t maxPathLength = 80;

std::string upperCase(std::string text) {
    // The lambda takes an unsigned char because toupper is undefined for negative values, which
    // accented code page 437 letters would give where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Returns a pointer into the settings store, so the caller writes the directory in place, or null
// for an unknown switch. The letter must already be upper case.
std::string* directoryOfSwitch(std::string_view switchText) {
    chartdata::Settings& s = chartdata::settings();
    if (switchText == "/B:") return &s.bgiDir;
    if (switchText == "/G:") return &s.geoDir;
    if (switchText == "/C:") return &s.chartDir;
    if (switchText == "/S:") return &s.starsDir;
    if (switchText == "/M:") return &s.mapDir;
    if (switchText == "/F:") return &s.fontDir;
    return nullptr;
}

[[noreturn]] void showUsageAndStop() {
    platform::Console& console = platform::host().console();
    std::string text;
    for (const std::string& line : usageText()) {
        console.writeLine(line);
        text += platform::utf8(line) + "\n";
    }
    // Has to come before terminate, which does not return. The report takes the lines as UTF-8,
    // while the console got them in code page 437.
    reportAtExit(ExitStream::output, text);
    platform::terminate(0);
}

}  // namespace

std::vector<std::string> usageText() {
    static const char* const lines[] = {
        "",
        "Parámetros válidos : ",
        "",
        "  /b:<ruta> - directorio de los drivers de pantalla (*.BGI)",
        "  /g:<ruta> - id. id. de coordenadas geográficas",
        "  /c:<ruta> - id. id. de cartas natales",
        "  /s:<ruta> - id. id. de estrellas",
        "  /m:<ruta> - id. id. del mapa mundi",
        "  /f:<ruta> - id. id. de fonts astrológicos (*.NUM)",
        "",
        "  El archivo de cartas por defecto es CARTAS.DAT",
        "  Utilice la forma 'ORRERY archivo.dat' para usar otro archivo de cartas",
    };
    std::vector<std::string> text;
    for (const char* line : lines) text.push_back(platform::cp437(line));
    return text;
}

// Among several plain arguments the last becomes the chart file, and a repeated switch likewise
// keeps its last path. A "/?" stops the program at once, whatever follows it.
void parseCommandLine(const std::vector<std::string>& arguments) {
    chartdata::Settings& s = chartdata::settings();
    // A directory without a switch stays empty, so the file name is then looked up alone, as in
    // "geo.dat".
    for (std::string* directory : {&s.bgiDir, &s.geoDir, &s.chartDir, &s.starsDir, &s.mapDir,
                                   &s.fontDir})
        directory->clear();
    s.chartFileName = "cartas.dat";
    for (const std::string& given : arguments) {
        const std::string argument = platform::cp437(given).substr(0, maxArgumentLength);
        if (argument.starts_with("/?")) showUsageAndStop();
        if (argument.starts_with("/")) {
            std::string switchText = argument.substr(0, 3);
            // A lone "/" has no letter to convert.
            if (switchText.size() > 1)
                switchText[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(switchText[1])));
            std::string path = argument.size() > 3 ? argument.substr(3) : std::string();
            // Makes the path ready to have a file name appended: "/g:c:\geo" gives "c:\geo\",
            // while "/g:a:" stays "a:". A switch without a path gives a single backslash.
            if (path.empty() || (path.back() != '\\' && path.back() != ':')) path += '\\';
            // Unknown switches are passed over without a message.
            if (std::string* directory = directoryOfSwitch(switchText))
                *directory = path.substr(0, maxPathLength);
        } else {
            s.chartFileName = argument;
        }
    }
    // Done after the loop so that it covers the default name as well as a given one.
    s.chartFileName = upperCase(s.chartFileName);
}

namespace {

// The prompt to go on, then keys until a space arrives; other keys are ignored.
void waitForSpace() {
    platform::Console& console = platform::host().console();
    console.writeLine(platform::cp437("Pulse <espacio> para continuar ... "));
    platform::Keyboard& keyboard = platform::host().keyboard();
    for (;;) {
        const std::uint8_t key = keyboard.readKey();
        if (key == 0)
            keyboard.readKey();  // the scan code of an extended key is no space
        else if (key == ' ')
            return;
    }
}

}  // namespace

// Only reports: after the space key it returns and start-up goes on. The pattern may hold
// wildcards, and one match is enough. With groupMessage the text leaves out the file name.
void checkDataFile(std::string_view pattern, bool groupMessage) {
    platform::SearchRec found;
    if (platform::findFirst(pattern, found) == 0) return;
    platform::Console& console = platform::host().console();
    console.clrScr();
    console.writeLine();
    if (groupMessage)
        console.write(platform::cp437("Faltan ficheros ... "));
    else
        console.write(platform::cp437("Falta el fichero : ") + std::string(pattern));
    console.writeLine();
    console.writeLine(platform::cp437("   Nota : Si está trabajando con disco duro"));
    console.writeLine(platform::cp437("   es posible que no haya realizado bien la"));
    console.writeLine(platform::cp437("   instalación. "));
    console.writeLine();
    console.writeLine();
    waitForSpace();
}

namespace {

// Takes an errno value. Causes without a wording of their own show the number, and the caller
// converts the text to code page 437.
std::string copyFailureCause(int error) {
    switch (error) {
    case ENOSPC: return "El disco está lleno";
    case EDQUOT: return "Se ha agotado la cuota del disco";
    case EACCES: case EPERM: case EROFS: return "No se puede escribir en el directorio";
    default: return "Error de escritura " + std::to_string(error);
    }
}

}  // namespace

void reportCopyFailure(std::string_view fileName, int error) {
    platform::Console& console = platform::host().console();
    console.clrScr();
    console.writeLine();
    console.writeLine(platform::cp437("No se pudo copiar el fichero : ") + std::string(fileName));
    console.writeLine(platform::cp437("   " + copyFailureCause(error)));
    console.writeLine();
    waitForSpace();
}

namespace {

// Start-up values of the settings that every run begins with, whatever the title key was: the
// store's own initial values, for the settings a run starts from afresh.
void applyRunDefaults(Session& session) {
    chartdata::Settings& s = session.settings;
    // A fresh Settings supplies the values, so the defaults are written down in one place only.
    const chartdata::Settings initial;
    if (graphics::screen().lowRes) {
        ui::promptState().boxHeight = 8;
        ui::promptState().textOffset = 1;
    }
    // Copied one by one because assigning the whole object would also wipe what start-up has
    // already stored, such as the directories, the start date and fastCalculation.
    s.harmonic = initial.harmonic;
    s.previousHarmonic = initial.previousHarmonic;
    s.orbDivisor = initial.orbDivisor;
    s.vectorMask = initial.vectorMask;
    s.sideTable = initial.sideTable;
    s.extendedFrame = initial.extendedFrame;
    s.skipNode = initial.skipNode;
    s.applyingOnly = initial.applyingOnly;
    s.harmonicVectors = initial.harmonicVectors;
    s.thickLines = initial.thickLines;
    s.thickAspectLines = initial.thickAspectLines;
    s.synastry = initial.synastry;
    s.secondChartValid = initial.secondChartValid;
    s.exportCount = initial.exportCount;
    s.houseSystem = initial.houseSystem;
    s.heliocentric = initial.heliocentric;
    const chartdata::BirthRecord blank;
    // Only the sex is reset; the other fields of both birth records stay as they are.
    session.charts.birth1.sex = blank.sex;
    session.charts.birth2.sex = blank.sex;
    s.noColour = initial.noColour;
}

bool isTwoColourScreen() { return graphics::screen().mono || graphics::screen().hercules; }

}  // namespace

// Runs once before the command loop. The steps object does the outside work, and the code here
// decides the order and sets the values that depend on the screen and the title key.
void runStartup(StartupSteps& steps, Session& session) {
    chartdata::Settings& s = session.settings;
    print::PrinterState& printer = session.printer;

    steps.openExtendedModule();
    steps.initialiseModules();
    steps.allocateLinePool();
    steps.startPager();
    steps.restoreDataSet();
    steps.checkDataFile("starsw.num", true);

    const std::string configuration = s.baseName + ".cfg";
    // A missing configuration is created first, and the checks that follow still report a file
    // that is not there afterwards.
    if (!steps.configurationExists(configuration)) steps.createConfiguration(s.baseName);
    steps.checkDataFile(configuration, false);
    steps.checkDataFile(s.baseName + ".orb", false);
    // The DeskJet colour file, which the printer configuration reads with the other two.
    steps.checkDataFile("orr500c.usc", false);

    const platform::DateTime now = steps.now();
    s.startDate = {now.year, now.month, now.day, now.dayOfWeek};
    s.startTime = {now.hour, now.minute, now.second, now.hundredths};

    // Must precede the next four checks, which build their paths from the directories it sets.
    steps.parseCommandLine();
    steps.checkDataFile(s.geoDir + "geo.dat", false);
    steps.checkDataFile(s.fontDir + "*.num", false);
    steps.checkDataFile(s.mapDir + "mundi.rlb", false);
    steps.checkDataFile(s.starsDir + "starsd.num", false);

    steps.fillHomePlace();
    steps.openGeo(s.geoDir);
    steps.loadPrinterConfig();

    steps.openGraphics(s.bgiDir);
    // The graphics screen is showing from here on, and commands choose their way of drawing and
    // printing by this flag.
    session.loop.textScreen = false;
    if (graphics::screen().heightClass <= 1) {
        s.noColour = true;
        printer.canPrintColour = false;
    }

    // Needs the opened screen, because the preset depends on whether it is monochrome.
    applyDrawingPreset(s, printer, graphics::screen().mono);
    steps.graphicsLayerStart();
    steps.extendedGraphicsStarted();
    steps.extendedSchemeApplied();

    const char titleKey = steps.showTitleScreen();
    if (titleKey == 'P' || titleKey == 'p') {
        printer.dumpBusy = false;
        steps.printScreen();
    }
    // Assigned in both directions, so a title key other than V turns fast calculation off.
    s.fastCalculation = titleKey == 'V' || titleKey == 'v';
    steps.extendedTitleShown();

    applyRunDefaults(session);

    // Comes after applyRunDefaults, which sets noColour back to its initial value and would undo
    // this choice.
    if (titleKey == 'W' || titleKey == 'w') {
        s.noColour = true;
        printer.canPrintColour = false;
        printer.colourMode = print::colour::monochrome;
        // Passes true whatever the screen is, so a colour screen gets the monochrome preset too.
        applyDrawingPreset(s, printer, true);
        steps.extendedTwoColourChosen();
    }

    s.motionArcCount = chartdata::Settings{}.motionArcCount;
    // Goes by the screen itself and not by the W key: ink on a monochrome or Hercules screen,
    // paper on the others.
    s.motionArcColour = isTwoColourScreen() ? graphics::layer().slots.ink
                                            : graphics::layer().slots.paper;
    // Dark grey is the paper of a two-colour screen: the grouping fans take light grey there.
    s.groupFillColour = isTwoColourScreen() ? graphics::layer().slots.lightGrey
                                            : graphics::layer().slots.darkGrey;

    LoopState& loop = session.loop;
    // The loop carries out the pending key before it reads one, so the run opens with command "m".
    loop.pending = 'm';
    loop.extendedCode = ' ';
    loop.firstDataEntry = true;
    loop.screenOutput = true;
}

}  // namespace shell
