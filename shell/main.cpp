// orrery: the habits of the command line, the platform the environment asks for, start-up, and the
// command loop.
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "platform/codepage.h"
#include "platform/command_habits.h"
#include "platform/platform.h"
#include "print/printer_state.h"
#include "shell/command_loop.h"
#include "shell/resident_interface.h"
#include "shell/session.h"
#include "shell/startup.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The program's own name is left out.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string usage;
    for (const std::string& line : shell::usageText()) usage += platform::utf8(line) + "\n";
    // Answered before any platform exists, so a run that only prints its usage never takes over
    // the screen.
    if (const auto exitCode = platform::answerCommandLine("orrery", arguments, usage)) return *exitCode;
    const std::unique_ptr<platform::Platform> machine = platform::createFromEnvironment();
    // Only a plain pointer is handed over; machine keeps the ownership and has to outlive every
    // use of the platform.
    platform::install(machine.get());
    shell::Session session(chartdata::settings(), chartdata::orbTable(), print::printerState());
    shell::Resident resident(session);
    shell::runStartup(*shell::residentStartupSteps(session, resident, arguments), session);
    // Declared noreturn, so main never gets past this call.
    shell::runCommandLoop(session);
}
