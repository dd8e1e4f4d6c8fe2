// "A" through every house system in a running orrery: each draws its own wheel, and the data
// listing names it. The wheels are kept in the build directory to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    const fs::path directory =
        fs::path(::testing::TempDir()) / ("orrery_houses_" + std::to_string(getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    for (const fs::directory_entry& file : fs::directory_iterator(ORRERY_SOURCE_DIR "/data/files"))
        fs::copy_file(file.path(), directory / file.path().filename());

    // Past the three missing-file screens and the form of the default chart; then, per system,
    // the house system, all aspects, the wheel and the listing.
    std::string keys = "{Space}{Space}{Space}{PgDn}";
    for (const HouseSystemKey& system : houseSystemKeys)
        keys += std::string("A") + system.letter + "t1{snap wheel_" + system.letter +
                "}d{snap list_" + system.letter + "}";
    keys += "{Esc}S";
    std::ofstream(directory / "keys.txt", std::ios::binary) << keys;
    const std::string command = "cd '" + directory.string() +
                                "' && ORRERY_VIDEO=headless ORRERY_KEYS=keys.txt "
                                "ORRERY_NOW=1990-01-05T12:30:00 ORRERY_PRINTER=lpt1.prn "
                                "timeout 120 '" ORRERY_BINARY_DIR "/shell/orrery' "
                                ">stdout.txt 2>stderr.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << fileText(directory / "stderr.txt");

    const fs::path kept = fs::path(ORRERY_BINARY_DIR) / "program_snapshots";
    fs::create_directories(kept);
    std::vector<std::string> wheels;
    for (const HouseSystemKey& system : houseSystemKeys) {
        SCOPED_TRACE(system.name);
        const fs::path png = directory / ("wheel_" + std::string(1, system.letter) + ".png");
        ASSERT_TRUE(fs::exists(png));
        fs::copy_file(png, kept / ("houses_" + std::string(system.name) + ".png"),
                      fs::copy_options::overwrite_existing);
        const std::string wheel = fileText(png);
        for (const std::string& other : wheels) EXPECT_NE(wheel, other);
        wheels.push_back(wheel);
        const std::string listing =
            fileText(directory / ("list_" + std::string(1, system.letter) + ".txt"));
        EXPECT_NE(listing.find(" " + std::string(system.name) + " T.S."), std::string::npos)
            << listing;
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(directory);
}

}  // namespace
