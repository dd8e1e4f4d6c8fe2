// orrery: the platform the environment asks for, start-up, and the command loop.
#include "platform/platform.h"
#include "shell/command_loop.h"
#include "shell/startup.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::unique_ptr<platform::Platform> machine = platform::createFromEnvironment();
    platform::install(machine.get());
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    shell::runStartup(*shell::residentStartupSteps(arguments));
    shell::runCommandLoop();
}
