// The program's own start-up steps: each reaches the module that owns it.
#include "chartdata/chart_file.h"
#include "chartdata/geo_database.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"
#include "platform/graph.h"
#include "platform/replacement.h"
#include "print/printer_config.h"
#include "print/printer_state.h"
#include "shell/data_set.h"
#include "shell/extended_module.h"
#include "shell/resident_interface.h"
#include "shell/resident_parts.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "ui/file_picker.h"
#include "ui/prompts.h"

namespace shell {

namespace {

// Carries out each start-up step by handing it to the module that owns the work, over one Session
// and one Resident that the steps share. What one step leaves in the session is used by later
// ones: the loaded module answers the extendedCommands() calls, the line pool feeds the pager, and
// the printer family read from the configuration goes into opening the graphics. The object keeps
// no order of its own, so the caller must follow the order in which StartupSteps declares the
// steps.
class ResidentStartup final : public StartupSteps {
public:
    ResidentStartup(Session& session, Resident& resident, std::vector<std::string> arguments)
        : session_(session), resident_(resident), arguments_(std::move(arguments)) {}

    // Comes before every step that uses extendedCommands(). Any code other than overlay::loaded
    // ends the program here, so later steps need no test for an absent module.
    void openExtendedModule() override {
        if (const int code = loadExtendedModule(resident_, session_.module); code != overlay::loaded)
            stopWithOverlayError(code);
    }

    // The DOS program wrote its memory report here (the working buffer's size, then the pager's
    // line count); on this machine the numbers tell a user nothing and only flashed by, so they
    // are not shown.
    void initialiseModules() override {
        // The defaults go in before parseCommandLine, so that directories given as arguments are
        // laid over them and not overwritten.
        chartdata::loadSettingsDefaults();
        ui::filePickerState() = {};
        print::initPrinterState();
        ui::promptState() = {};
        chartdata::chartFileState().startNewFile = false;
        session_.extendedCommands().initialise();
    }

    void allocateLinePool() override {
        // The shell:: is needed: inside the class the plain name finds this member, which takes no
        // arguments, and hides the free function. hostFreeMemory is passed as a function, not as a
        // number, because free memory shrinks while the pool grows.
        shell::allocateLinePool(session_.shell.linePool, session_.shell.workBuffer, hostFreeMemory);
    }

    void startPager() override { shell::startPager(session_.shell.linePool); }

    void restoreDataSet() override {
        // A failed copy is reported and start-up goes on; the clearing below runs in either case.
        if (const auto failure = shell::restoreDataSet(defaultDataSet()))
            reportCopyFailure(failure->fileName, failure->error);
        // What saves that were killed left behind: of the chart file, the text and record files,
        // the .ZI files, the dumps and the exports.
        for (const char* saved : {"*.dat", "*.int", "*.orr", "*.zi?", "*.pcx", "*.png", "*.cht"})
            platform::removeStaleTemporaries(saved);
    }

    void checkDataFile(const std::string& pattern, bool groupMessage) override {
        shell::checkDataFile(pattern, groupMessage);
    }

    bool configurationExists(const std::string& fileName) override {
        return platform::fileExists(fileName);
    }

    void createConfiguration(const std::string& baseName) override {
        session_.extendedCommands().createConfiguration(baseName);
    }

    platform::DateTime now() override { return platform::host().now(); }

    void parseCommandLine() override { shell::parseCommandLine(arguments_); }

    void fillHomePlace() override {
        // The module works on its own HomePlace, so the four values are copied out, filled and
        // copied back through this reference into the settings.
        auto& home = session_.settings.homePlace;
        extended::HomePlace place{home.latitude, home.longitude, home.greenwichDifference, home.name};
        session_.extendedCommands().fillHomePlace(place);
        home.latitude = place.latitude;
        home.longitude = place.longitude;
        home.greenwichDifference = place.greenwichDifference;
        // A name longer than maxNameLength is cut to it; a shorter one, even an empty one, passes
        // whole.
        home.name = place.name.substr(0, chartdata::maxNameLength);
    }

    void openGeo(const std::string& directory) override { chartdata::openGeo(directory); }

    // Must run before openGraphics, which uses the printer family. A file that cannot be read
    // stops the program, with the hint about restoring it for the first two.
    void loadPrinterConfig() override {
        chartdata::Settings& settings = session_.settings;
        print::PrinterState& printer = session_.printer;
        settings.rotatePrint = false;
        // Both come with the default data set: removed, they come back whole at the next start.
        const auto restoredWhenRemoved = [](const std::string& name) {
            return platform::cp437("Si borra " + name + ", el próximo arranque pondrá el de origen");
        };
        // With the base name "orr" these are orr.cfg and orr.orb.
        const std::string configuration = settings.baseName + ".cfg", orbs = settings.baseName + ".orb";
        print::readPrinterConfig(configuration, printer).valueOrStop(restoredWhenRemoved(configuration));
        session_.orbs = chartdata::readOrbFile(orbs).valueOrStop(restoredWhenRemoved(orbs));
        print::readColourSets(print::colourFileName, printer).valueOrStop();
    }

    void openGraphics(const std::string& driverDirectory) override {
        graphics::initGraphics(driverDirectory, session_.printer.printerFamily);
        graphics::clearGraphics();
        // Before the load, which would otherwise stop the program with no screen naming the
        // missing file.
        checkGlyphFonts();
        shell::loadGlyphFonts();
        // The layer keeps its own drawing colour beside the kernel's, so both are set to 0
        // together.
        graphics::layer().drawColour = 0;
        graphics::kernel().setColor(0);
    }

    void graphicsLayerStart() override {
        graphics::resetCircleMetrics();
        graphics::chooseColourScheme();
    }

    void extendedGraphicsStarted() override { session_.extendedCommands().graphicsStarted(); }
    void extendedSchemeApplied() override { session_.extendedCommands().schemeApplied(); }
    char showTitleScreen() override { return shell::showTitleScreen(session_, false); }
    void printScreen() override { shell::printScreen(); }
    void extendedTitleShown() override { session_.extendedCommands().titleShown(); }
    void extendedTwoColourChosen() override { session_.extendedCommands().twoColourChosen(); }

private:
    // The font files this screen loads: one that is missing is reported on the text screen
    // before its load stops the program.
    void checkGlyphFonts() const {
        const graphics::ScreenDescription& screen = graphics::screen();
        const std::string& directory = session_.settings.fontDir;
        const graphics::FontFileNames names =
            graphics::fontFileNames(screen.lowRes, screen.vgaHigh, session_.settings.fontVariant);
        std::vector<std::string> files(std::begin(names.slots), std::end(names.slots));
        // The alternate font is checked only when the screen is not low resolution.
        if (!screen.lowRes) files.push_back(names.alternate);
        for (const std::string& file : files) {
            // Directory and name are joined as they stand, so a non-empty fontDir must end in its
            // separator.
            if (platform::fileExists(directory + file)) continue;
            // Text mode is entered and left for each missing file, so graphics are back before the
            // next check and the load.
            graphics::enterText();
            shell::checkDataFile(directory + file, false);
            graphics::enterGraphics();
        }
    }

    // Both are references: the session and the resident must outlive this object, which owns only
    // the arguments.
    Session& session_;
    Resident& resident_;
    std::vector<std::string> arguments_;
};

}  // namespace

std::unique_ptr<StartupSteps> residentStartupSteps(Session& session, Resident& resident,
                                                   std::vector<std::string> arguments) {
    return std::make_unique<ResidentStartup>(session, resident, std::move(arguments));
}

}  // namespace shell
