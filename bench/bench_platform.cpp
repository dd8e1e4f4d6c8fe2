// The cost of reading a key script, which grows with its length alone: a script of a million keys
// on one line, of named keys and of characters.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backend.h"

namespace {

std::string repeated(const std::string& piece, long times) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (long i = 0; i < times; ++i) text += piece;
    return text;
}

void parseNamedKeysOnOneLine(benchmark::State& state) {
    const std::string script = repeated("{Enter}", state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(platform::parseKeyScript(script));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(parseNamedKeysOnOneLine)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

void parseCharactersOnOneLine(benchmark::State& state) {
    const std::string script = repeated("añ{{}", state.range(0) / 3);
    for (auto _ : state) benchmark::DoNotOptimize(platform::parseKeyScript(script));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(parseCharactersOnOneLine)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
