// chartdb: the chart database editor on the platform the environment asks for.
#include "chartdb/exchange_operations.h"
#include "chartdb/program.h"
#include "platform/platform.h"

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The collections the command line converts need no screen.
    if (const std::optional<int> converted = chartdb::exchangeCommand(arguments)) return *converted;
    if (const std::optional<int> answered = chartdb::answerOptions(arguments)) return *answered;
    const std::unique_ptr<platform::Platform> machine = platform::createFromEnvironment();
    platform::install(machine.get());
    platform::terminate(chartdb::runChartdb(arguments));
}
