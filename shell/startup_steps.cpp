// The program's own start-up steps: each reaches the module that owns it.
#include "chartdata/chart_file.h"
#include "chartdata/geo_database.h"
#include "chartdata/settings.h"
#include "graphics/graphics_layer.h"
#include "platform/dosfile.h"
#include "platform/graph.h"
#include "print/printer_config.h"
#include "print/printer_state.h"
#include "shell/extended_module.h"
#include "shell/resident_interface.h"
#include "shell/resident_parts.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "ui/file_picker.h"
#include "ui/prompts.h"

namespace shell {

namespace {

class ResidentStartup final : public StartupSteps {
public:
    explicit ResidentStartup(std::vector<std::string> arguments)
        : arguments_(std::move(arguments)) {}

    void openExtendedModule() override {
        if (const int code = loadExtendedModule(residentInterface()); code != overlay::loaded)
            stopWithOverlayError(code);
    }

    void initialiseModules() override {
        platform::Console& console = platform::host().console();
        console.writeLine();
        console.writeLine(std::to_string(workBufferBytes));
        console.writeLine();
        console.writeLine();
        chartdata::loadSettingsDefaults();
        ui::filePickerState() = {};
        print::initPrinterState();
        ui::promptState() = {};
        chartdata::chartFileState().startNewFile = false;
        extendedCommands().initialise();
    }

    void allocateLinePool() override {
        shell::allocateLinePool(shellState().linePool, shellState().workBuffer, hostFreeMemory);
    }

    void startPager() override { shell::startPager(shellState().linePool); }

    void checkDataFile(const std::string& pattern, bool groupMessage) override {
        shell::checkDataFile(pattern, groupMessage);
    }

    bool configurationExists(const std::string& fileName) override {
        return platform::fileExists(fileName);
    }

    void createConfiguration(const std::string& baseName) override {
        extendedCommands().createConfiguration(baseName);
    }

    platform::DateTime now() override { return platform::host().now(); }

    void parseCommandLine() override { shell::parseCommandLine(arguments_); }

    void fillHomePlace() override {
        auto& home = chartdata::settings().homePlace;
        extended::HomePlace place{home.latitude, home.longitude, home.third, home.name};
        extendedCommands().fillHomePlace(place);
        home.latitude = place.latitude;
        home.longitude = place.longitude;
        home.third = place.third;
        home.name = place.name.substr(0, chartdata::maxNameLength);
    }

    void openGeo(const std::string& directory) override { chartdata::openGeo(directory); }

    void loadPrinterConfig() override { print::loadPrinterConfig(); }

    void openGraphics(const std::string& driverDirectory) override {
        graphics::initGraphics(driverDirectory, print::printerState().printerFamily);
        graphics::clearGraphics();
        shell::loadGlyphFonts();
        graphics::layer().drawColour = 0;
        graphics::kernel().setColor(0);
    }

    void graphicsLayerStart() override {
        graphics::resetCircleMetrics();
        graphics::chooseColourScheme();
    }

    void extendedGraphicsStarted() override { extendedCommands().graphicsStarted(); }
    void extendedSchemeApplied() override { extendedCommands().schemeApplied(); }
    char showTitleScreen() override { return shell::showTitleScreen(false); }
    void printScreen() override { shell::printScreen(); }
    void extendedTitleShown() override { extendedCommands().titleShown(); }
    void extendedTwoColourChosen() override { extendedCommands().twoColourChosen(); }

private:
    std::vector<std::string> arguments_;
};

}  // namespace

std::unique_ptr<StartupSteps> residentStartupSteps(std::vector<std::string> arguments) {
    return std::make_unique<ResidentStartup>(std::move(arguments));
}

}  // namespace shell
