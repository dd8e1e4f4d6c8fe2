// The cost of one Greenwich difference from the zone history: the zone found by its name and
// its time at a local date, over zones and years from local mean time to the summer-time rule;
// and the cost of finding a place's zone, which the form pays once for each new place.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "chartdata/geo_database.h"
#include "chartdata/time_zones.h"
#include "platform/backend.h"
#include "platform/platform.h"

namespace {

chartdata::ZoneTable shippedTable() {
    std::ifstream in(ORRERY_SOURCE_DIR "/data/files/zonas.dat", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return chartdata::parseZoneTable(lines, "zonas.dat").value();
}

constexpr std::array zoneNames = {"Europe/Madrid", "Europe/London", "America/New_York",
                                  "America/Argentina/Buenos_Aires", "Asia/Kolkata",
                                  "Australia/Sydney", "Asia/Kathmandu", "Europe/Moscow"};

void zoneLookup(benchmark::State& state) {
    const chartdata::ZoneTable table = shippedTable();
    std::size_t i = 0;
    for (auto _ : state) {
        const chartdata::TimeZone* zone = table.find(zoneNames[i % zoneNames.size()]);
        const chartdata::LocalTime local{static_cast<int>(1850 + i * 37 % 250), static_cast<int>(1 + i % 12),
                                         static_cast<int>(1 + i % 28), static_cast<int>(i % 24), 30, 0};
        benchmark::DoNotOptimize(chartdata::zoneTime(*zone, local, -3.7));
        ++i;
    }
}
BENCHMARK(zoneLookup);

// The place in geo.dat, then its line of geo.zon: Madrid is the first line, Sydney far down.
void placeZone(benchmark::State& state, const char* place) {
    platform::Platform host(platform::makeHeadlessBackend("", "."));
    platform::install(&host);
    chartdata::openGeo(ORRERY_SOURCE_DIR "/data/files/");
    for (auto _ : state) {
        const chartdata::PlaceLookup found = chartdata::lookupPlace(place).value();
        benchmark::DoNotOptimize(
            chartdata::readPlaceZone(ORRERY_SOURCE_DIR "/data/files/geo.zon", found.line).value());
    }
    platform::install(nullptr);
}
BENCHMARK_CAPTURE(placeZone, Madrid, "Madrid")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(placeZone, Sydney, "Sydney")->Unit(benchmark::kMillisecond);

// The zone of coordinates typed by hand, which the form asks at each new coordinate: the whole
// atlas searched for the nearest place (read once, as the program keeps it), near Buenos Aires
// and out at sea, and the first question, which reads geo.dat, geo.zon and zonas.dat.
void typedCoordinatesZone(benchmark::State& state, double latitude, double longitude) {
    platform::Platform host(platform::makeHeadlessBackend("", "."));
    platform::install(&host);
    chartdata::openGeo(ORRERY_SOURCE_DIR "/data/files/");
    chartdata::PlaceZones zones;
    benchmark::DoNotOptimize(zones.zoneOf("", latitude, longitude));
    for (auto _ : state) {
        // A new coordinate each time, so that no answer is kept from the question before.
        latitude += 1e-9;
        benchmark::DoNotOptimize(zones.zoneOf("Sin nombre", latitude, longitude));
    }
    platform::install(nullptr);
}
BENCHMARK_CAPTURE(typedCoordinatesZone, BuenosAires, -34.6, -58.37)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typedCoordinatesZone, AtSea, 40.0, -40.0)->Unit(benchmark::kMillisecond);

void firstZoneQuestion(benchmark::State& state) {
    platform::Platform host(platform::makeHeadlessBackend("", "."));
    platform::install(&host);
    chartdata::openGeo(ORRERY_SOURCE_DIR "/data/files/");
    for (auto _ : state) {
        chartdata::PlaceZones zones;
        benchmark::DoNotOptimize(zones.zoneOf("Sevilla", 37.38, -5.97));
    }
    platform::install(nullptr);
}
BENCHMARK(firstZoneQuestion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
