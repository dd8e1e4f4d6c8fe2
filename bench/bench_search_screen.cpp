// The harmonic search as the user runs it: a century at one day in harmonic 6, a line on the text
// screen a moment and a look for a key before each, through the headless backend, the window
// (SDL's dummy driver) and the terminal (writing to /dev/null, reading a pipe that brings no
// key), on one worker, and the ratios of
// the two real backends to the headless one.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "harmonics/search.h"
#include "harmonics/search_screens.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace {

harmonics::SearchParameters century() {
    harmonics::SearchParameters parameters;
    parameters.years = 100;
    parameters.interval = 1;
    return parameters;
}

std::unique_ptr<platform::Backend> headless() { return platform::makeHeadlessBackend("", "/tmp"); }
std::unique_ptr<platform::Backend> window() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return platform::makeSdlBackend();
}
std::unique_ptr<platform::Backend> terminal() { return platform::makeTerminalBackend(); }

void searchThrough(benchmark::State& state, std::unique_ptr<platform::Backend> (*backend)()) {
    // The terminal's output goes to /dev/null for the run, and its input is a pipe kept open
    // with nothing in it; the report comes back after the run.
    const int keptOut = ::dup(STDOUT_FILENO), keptIn = ::dup(STDIN_FILENO);
    const int sink = ::open("/dev/null", O_WRONLY);
    int noKeys[2];
    if (::pipe(noKeys) != 0) return;
    harmonics::ResultTable table;
    for (auto _ : state) {
        state.PauseTiming();
        ::dup2(sink, STDOUT_FILENO);
        ::dup2(noKeys[0], STDIN_FILENO);
        auto host = std::make_unique<platform::Platform>(backend());
        platform::install(host.get());
        platform::Keyboard& keyboard = host->keyboard();
        state.ResumeTiming();
        harmonics::runSearch(
            century(), table, [&keyboard] { return !keyboard.keyPressed(); },
            [&host](const harmonics::SearchStep& step) { host->console().writeLine(harmonics::searchLine(step)); },
            harmonics::precisePositionsOf, 1);
        state.PauseTiming();
        platform::install(nullptr);
        host.reset();
        ::dup2(keptOut, STDOUT_FILENO);
        ::dup2(keptIn, STDIN_FILENO);
        state.ResumeTiming();
    }
    for (const int fd : {sink, keptOut, keptIn, noKeys[0], noKeys[1]}) ::close(fd);
}

void BM_SearchHeadless(benchmark::State& state) { searchThrough(state, headless); }
BENCHMARK(BM_SearchHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_SearchInTheWindow(benchmark::State& state) { searchThrough(state, window); }
BENCHMARK(BM_SearchInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_SearchInTheTerminal(benchmark::State& state) { searchThrough(state, terminal); }
BENCHMARK(BM_SearchInTheTerminal)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"window / headless", "BM_SearchInTheWindow/real_time", "BM_SearchHeadless/real_time"},
         {"terminal / headless", "BM_SearchInTheTerminal/real_time", "BM_SearchHeadless/real_time"}});
}
