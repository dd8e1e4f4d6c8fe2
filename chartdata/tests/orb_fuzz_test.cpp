// A bounded fuzz run over the orb file reader: every mutated file must either give a table or the
// run-time error 106 naming the file, never crash or hang.
#include "chartdata/orb_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace chartdata {
namespace {

// Twelve aspect factors, sixteen orbs, and the letters of the aspecting and drawing sets. Starting
// from a valid file lets a single edit reach the later lines.
const std::vector<std::string> shippedFile = {
    "1.000 1.250 2.000 4.000 4.000 5.000 1.000 1.250 4.000 4.000 4.000 1.000 ",
    "3.000 10.000 10.000 7.000 7.000 7.000 6.000 6.000 5.000 5.000 5.000 8.000 8.000 3.000 3.000 3.000 ",
    "Nelhvmjsunp",
    "Nelhvmjsunpfix",
};

// Number parts and whole numbers at the limits: 1e308 still fits a double, while -1e400 does not.
const char* const fragments[] = {" ", "-", "1e308", "-1e400", ".", "e", "+", "99999999999999999999",
                                 "\t", "0", "nan", "inf", "x"};

// The generator is passed by reference so that each round continues the sequence instead of
// repeating the same edits.
std::vector<std::string> mutated(std::mt19937& random) {
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::vector<std::string> lines = shippedFile;
    const int edits = 1 + static_cast<int>(pick(6));
    for (int i = 0; i < edits; ++i) {
        // An earlier edit can have removed the last line, and pick needs at least one to choose
        // from.
        if (lines.empty()) lines.emplace_back();
        std::string& line = lines[pick(lines.size())];
        const std::size_t at = pick(line.size() + 1);
        switch (pick(6)) {
        case 0: if (at < line.size()) line[at] = static_cast<char>(pick(256)); break;
        case 1: line.insert(at, fragments[pick(std::size(fragments))]); break;
        case 2: line.erase(at, pick(12)); break;
        // This can remove the very string that line refers to, so line must not be used after the
        // switch; the next edit fetches a new reference.
        case 3: lines.erase(lines.begin() + static_cast<long>(pick(lines.size()))); break;
        case 4: lines.push_back(std::string(pick(300), static_cast<char>(pick(256)))); break;
        default: line.resize(at); break;
        }
    }
    return lines;
}

// A table that parses is accepted whatever its values are. Only a refusal is looked at, and it
// must carry this one code and the name handed in.
TEST(Fuzz, OrbFilesReadOrAreTheRunTimeError) {
    std::mt19937 random(19900105);
    for (int round = 0; round < 300; ++round) {
        const std::vector<std::string> lines = mutated(random);
        const auto table = parseOrbLines(lines, "ORR.ORB");
        if (table.ok()) continue;
        ASSERT_EQ(table.error().code, platform::runtime::invalidNumeric) << "round " << round;
        ASSERT_EQ(table.error().fileName, "ORR.ORB") << "round " << round;
    }
}

}  // namespace
}  // namespace chartdata
