// "A" through every house system in a running orrery: each draws its own wheel, and the data
// listing names it. The wheels are kept in the build directory to look at.
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::fileText;

struct HouseSystemKey {
    char letter;       // its answer in the menu of "A"
    const char* name;  // as the listing names it
};

constexpr HouseSystemKey houseSystemKeys[] = {
    {'p', "PLACIDUS"},     {'k', "KOCH"},         {'i', "IGUALES"},   {'s', "SIGNOS"},
    {'o', "PORFIRIO"},     {'r', "REGIOMONTANO"}, {'c', "CAMPANO"},   {'a', "ALCABITIUS"},
    {'t', "TOPOCENTRICO"}, {'m', "MORINUS"},      {'e', "MERIDIANO"},
};

TEST(HouseSystemChoice, EverySystemDrawsItsOwnWheelAndIsNamedInTheListing) {
    const testsupport::WorkingDirectory directory("houses");
    // Past the three missing-file screens and the form of the default chart; then, per system,
    // the house system, all aspects, the wheel and the listing.
    std::string keys = "{PgDn}";
    for (const HouseSystemKey& system : houseSystemKeys)
        keys += std::string("A") + system.letter + "t1{snap wheel_" + system.letter +
                "}d{snap list_" + system.letter + "}";
    const testsupport::ProgramRun run =
        directory.run(testsupport::orreryProgram, keys + "fS");
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const fs::path kept = fs::path(ORRERY_BINARY_DIR) / "program_snapshots";
    fs::create_directories(kept);
    std::vector<std::string> wheels;
    for (const HouseSystemKey& system : houseSystemKeys) {
        SCOPED_TRACE(system.name);
        const fs::path png = directory.path() / ("wheel_" + std::string(1, system.letter) + ".png");
        ASSERT_TRUE(fs::exists(png));
        fs::copy_file(png, kept / ("houses_" + std::string(system.name) + ".png"),
                      fs::copy_options::overwrite_existing);
        const std::string wheel = fileText(png);
        for (const std::string& other : wheels) EXPECT_NE(wheel, other);
        wheels.push_back(wheel);
        const std::string listing =
            directory.text("list_" + std::string(1, system.letter) + ".txt");
        EXPECT_NE(listing.find(" " + std::string(system.name) + " T.S."), std::string::npos)
            << listing;
    }
}

}  // namespace
