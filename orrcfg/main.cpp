// orrcfg: the platform the environment asks for, and the main menu.
#include "orrcfg/main_menu.h"
#include "platform/platform.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const std::optional<int> exitCode = orrcfg::commandLineExit(arguments, std::cout, std::cerr))
        return *exitCode;
    const std::unique_ptr<platform::Platform> machine = platform::createFromEnvironment();
    platform::install(machine.get());
    orrcfg::runMainMenu();
}
