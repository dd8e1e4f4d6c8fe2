// A bounded fuzz run over the readers of untrusted files: PCA files and the two import files.
// A fixed seed keeps every run the same; the loops stop after a few seconds at most.
#include "chartdb/importers.h"
#include "chartdb/save_dialog.h"

#include "chartdb_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace chartdb {
namespace {

// Applies to each test on its own. The clock is read before a round begins, so a round under way
// is finished and a slow machine runs fewer of them.
constexpr auto timeBudget = std::chrono::seconds(2);

class Random {
public:
    explicit Random(unsigned seed) : random_(seed) {}
    // n must be at least 1: for 0 the upper bound n - 1 would wrap to the largest size_t.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    char byte() { return static_cast<char>(pick(256)); }

private:
    std::mt19937 random_;
};

const char* const importSeeds[] = {
    "Dupont Jean 3 4 1925 14 h", "\\Paris", "Le Roy-Martin (P.) i5 12 1899 0 h", "9230115", "8 8 8 8 8 8 h",
};
// The long number is beyond a 32-bit integer, and "\r" ends a line in its middle.
const char* const importFragments[] = {" ", "-", ",", ".", "(", ")", "h", "H", "i9", "99999999999", "$FF",
                                       "\\", "8", "1950", "31", "\r", "\t"};

// Makes one to six edits to a seed line. The position may equal the line's size: insert and erase
// accept that, while the overwrite skips it. Random bytes can be line ends, so the result may be
// several lines.
std::string mutatedLine(Random& random) {
    std::string line = importSeeds[random.pick(std::size(importSeeds))];
    for (std::size_t edits = 1 + random.pick(6); edits > 0; --edits) {
        const std::size_t at = random.pick(line.size() + 1);
        switch (random.pick(4)) {
        case 0: if (at < line.size()) line[at] = random.byte(); break;
        case 1: line.insert(at, importFragments[random.pick(std::size(importFragments))]); break;
        case 2: line.insert(at, std::string(random.pick(300), random.byte())); break;
        default: line.erase(at, random.pick(10)); break;
        }
    }
    return line;
}

// savedLines shows its progress on the screen and a session keeps a comment file, hence the
// headless platform and its temporary directory.
class Fuzz : public testing::ChartdbTest {};

TEST_F(Fuzz, PcaFilesReadAndConvertWithoutFailing) {
    Random random(20241220);
    const auto start = std::chrono::steady_clock::now();
    const chartdata::BirthRecord fileDate;
    for (int round = 0; round < 3000 && std::chrono::steady_clock::now() - start < timeBudget; ++round) {
        std::string bytes;
        for (std::size_t n = random.pick(40); n > 0; --n) bytes += random.byte();
        const std::vector<LoadedEntry> entries = readPcaEntries(bytes, "F.PCA", fileDate);
        ASSERT_LE(entries.size(), bytes.size());
        for (const LoadedEntry& e : entries) {
            ASSERT_LE(e.entry.record.name.size(), chartdata::maxNameLength);
            ASSERT_TRUE(std::isfinite(e.entry.record.latitude) && std::isfinite(e.entry.record.longitude));
        }
        Session session(3);
        loadPcaFile(session.table, bytes, "F.PCA", fileDate);
        // The table has room for three records; the rest must turn up among the unloaded lines, so
        // that no entry is lost.
        ASSERT_EQ(session.table.count() + session.table.unloadedLines().size(), entries.size());
        // The text is dropped: the call only has to return.
        savedLines(session.table);
    }
}

TEST_F(Fuzz, ImportFilesReadWithoutFailing) {
    Random random(7);
    const auto start = std::chrono::steady_clock::now();
    const chartdata::BirthRecord fileDate;
    for (int round = 0; round < 500 && std::chrono::steady_clock::now() - start < timeBudget; ++round) {
        std::string bytes;
        const std::size_t lines = random.pick(20);
        for (std::size_t n = 0; n < lines; ++n) bytes += mutatedLine(random) + (random.pick(3) ? "\r\n" : "\n");
        const Imported text = importTextLines(bytes, textImportFile, fileDate);
        const Imported numbered = importNumberedLines(bytes, fileDate);
        // Every line but the last ends in CR, LF or both.
        const std::size_t fileLines =
            std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; }) + 1;
        // CR and LF count separately, so the bound is generous: "a\r\nb\n" has two lines and gives
        // 3 + 1 = 4. An empty file gives 1.
        ASSERT_LE(text.entries.size(), fileLines);
        ASSERT_LE(numbered.entries.size(), fileLines);
        for (const LoadedEntry& e : text.entries) ASSERT_LE(e.entry.record.name.size(), chartdata::maxNameLength);
    }
}

}  // namespace
}  // namespace chartdb
