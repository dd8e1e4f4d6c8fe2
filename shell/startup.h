// Start-up of orrery: everything between the program being started and the first command of the
// command loop, in its fixed order; the command line; the data-file check; the text pager's line
// pool.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The text pager's line pool: a first block of 125 lines, then one more 204-byte line at a time
// while memory allows, up to 1 024 lines.
constexpr int lineSlotBytes = 204;  // a text of at most 203 characters
constexpr int firstPoolLines = 125;
constexpr int maxPoolLines = 1024;
constexpr long long firstBlockBytes = 25645;
constexpr long long workBufferBytes = 5632;  // the working buffer of the extended commands
constexpr long long keptFreeBytes = 34000;    // the pool stops growing at this much free memory

struct LinePool {
    std::unique_ptr<char[]> firstBlock;
    std::vector<std::unique_ptr<char[]>> addedLines;
    std::vector<char*> lines;  // lines[n - 1] is line n
    int maxLines() const { return static_cast<int>(lines.size()); }  // MAXLIN
};

// The free memory of the machine in bytes, as the pool sees it.
long long hostFreeMemory();

// Allocates the pool and the extended commands' working buffer. Too little memory for either of
// these two requests stops the program with the run-time error 203 (out of memory); the pool then
// grows while more than 34 000 bytes stay free.
void allocateLinePool(LinePool& pool, std::vector<std::uint8_t>& workBuffer,
                      const std::function<long long()>& freeMemory);

// The program arguments (without the program's name) into the six directories and chartFileName.
// An argument beginning with "/?" writes the usage text and ends the program with exit code 0.
void parseCommandLine(const std::vector<std::string>& arguments);
// The usage text, one line each (code page 437).
std::vector<std::string> usageText();

// Looks for a normal file matching the pattern; when there is none, shows the missing-file screen
// and waits for the space bar. It never stops the program.
void checkDataFile(std::string_view pattern, bool groupMessage);

// The screen that reports a file of the data set that could not be copied in, with the cause
// (errno), and waits for the space bar.
void reportCopyFailure(std::string_view fileName, int error);

// The steps of start-up that reach into other modules, in the order start-up calls them. A test
// replaces them to follow the order; `residentStartupSteps` gives the program's own.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;
    // Opens orr.ovr; a module that cannot be loaded ends the program.
    virtual void openExtendedModule() = 0;
    // The memory report, the settings defaults and every module's own initial state.
    virtual void initialiseModules() = 0;
    virtual void allocateLinePool() = 0;
    virtual void startPager() = 0;
    // Copies in the files of the default data set that the working directory lacks.
    virtual void restoreDataSet() = 0;
    virtual void checkDataFile(const std::string& pattern, bool groupMessage) = 0;
    virtual bool configurationExists(const std::string& fileName) = 0;
    virtual void createConfiguration(const std::string& baseName) = 0;
    virtual platform::DateTime now() = 0;
    virtual void parseCommandLine() = 0;
    virtual void fillHomePlace() = 0;
    virtual void openGeo(const std::string& directory) = 0;
    virtual void loadPrinterConfig() = 0;
    // Opens the graphics session with the driver directory, clears the screen, loads the glyph
    // fonts and sets drawing colour 0.
    virtual void openGraphics(const std::string& driverDirectory) = 0;
    virtual void graphicsLayerStart() = 0;
    virtual void extendedGraphicsStarted() = 0;
    virtual void extendedSchemeApplied() = 0;
    virtual char showTitleScreen() = 0;  // without waiting for a key
    virtual void printScreen() = 0;
    virtual void extendedTitleShown() = 0;
    virtual void extendedTwoColourChosen() = 0;
};

class Resident;
struct Session;
// The steps for the session, the module joined through the resident.
std::unique_ptr<StartupSteps> residentStartupSteps(Session& session, Resident& resident,
                                                   std::vector<std::string> arguments);

// The start-up sequence, up to the hand-over to the command loop (pending command "m").
void runStartup(StartupSteps& steps, Session& session);

}  // namespace shell
