// A bounded fuzz run over the readers of untrusted files: chart-file lines and geo.dat. A fixed
// seed keeps every run the same; the loops stop after a few seconds at most.
#include "chartdata/chart_file.h"
#include "chartdata/geo_database.h"
#include "chartdata/number_texts.h"

#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace chartdata {
namespace {

// Each test has this budget for itself. The clock is read only between rounds, so a call that does
// not return is not cut short, and the number of rounds reached depends on the speed of the
// machine.
constexpr auto timeBudget = std::chrono::seconds(2);

// Starting points that are nearly valid, so that the edits reach past the first check of a reader.
// The first two literals join into one chart line; the last entry is a geo.dat line.
const char* const seeds[] = {
    "\\A>1990- 1- 5 12:30 -1.00  40.40   -3.70\\S>1990- 1- 5 12:30 -1.00  40.40   -3.70  0.00"
    "\\N>Estudio Vandora\\L>Madrid\\D>:P:V:",
    "\\A>-1234-12-31 23:60 10.50 -33.87  151.21\\S>-500- 6-15  0: 5 -1.00  40.40   -3.70 12.00\\N>X\\L>Y\\D>ligue",
    "\\S>\\A>\\N>\\L>\\D>",
    "  3W42   40N24  Madrid",
};

// Pieces that mean something to the readers: section markers, separators, and numbers too large
// for the fields they land in.
const char* const fragments[] = {"\\A>", "\\S>", "\\N>", "\\L>", "\\D>", "-", ":", " ", "1e308", "-99999",
                                 "ligue", ":P:", ":H:", "\\", "99999999999999999999", "."};

// Makes damaged lines from the seeds. All draws come from one generator, so adding or removing a
// draw changes every later line of the run.
class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string line() {
        std::string text = seeds[pick(std::size(seeds))];
        const int edits = 1 + static_cast<int>(pick(8));
        for (int i = 0; i < edits; ++i) edit(text);
        return text;
    }

    // Gives an index from 0 to n - 1. n must be at least 1, since n - 1 would wrap around for 0.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

private:
    void edit(std::string& text) {
        // The position may equal the length, so that insertions can also go at the end. The case
        // that replaces a character has to leave that position out.
        const std::size_t at = text.empty() ? 0 : pick(text.size() + 1);
        switch (pick(6)) {
        case 0: if (!text.empty() && at < text.size()) text[at] = static_cast<char>(pick(256)); break;
        case 1: text.insert(at, fragments[pick(std::size(fragments))]); break;
        case 2: text.erase(at, pick(20)); break;
        case 3: text.insert(at, std::string(pick(400), static_cast<char>(pick(256)))); break;
        // Appends a copy of the beginning, up to the whole text, which repeats markers and can
        // double the length with each edit.
        case 4: text += text.substr(0, pick(text.size() + 1)); break;
        default: text.resize(at); break;
        }
    }
    std::mt19937 random_;
};

// Apart from the length limits nothing is compared: the calls only have to return for whatever
// they are given. The line written from a parsed entry is parsed again, so the writer's output for
// odd values goes through the reader too.
TEST(Fuzz, ChartLinesParseAndFormatWithoutFailing) {
    Mutator mutator(20240501);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200000 && std::chrono::steady_clock::now() - start < timeBudget; ++i) {
        const std::string line = mutator.line();
        const ChartEntry entry = parseChartLine(line);
        ASSERT_LE(entry.groupS.name.size(), maxNameLength);
        ASSERT_LE(entry.groupS.place.size(), maxNameLength);
        ASSERT_LE(entry.comment.size(), maxCommentLength + maxCommentLength);
        const std::string written = formatChartLine(entry.groupA, entry.groupS, entry.comment);
        parseChartLine(written);
        matchesFilter(line, mutator.line().substr(0, 40));
        realOrZero(line.substr(0, 30));
        integerOrZero(line.substr(0, 12));
    }
}

class FileFuzz : public testsupport::HeadlessTest {};

TEST_F(FileFuzz, ChartFilesAndGeoDatReadWithoutFailing) {
    Mutator mutator(7);
    const auto start = std::chrono::steady_clock::now();
    openGeo("");
    for (int round = 0; round < 300 && std::chrono::steady_clock::now() - start < timeBudget; ++round) {
        std::string file;
        // From 0 to 29 lines, so an empty file also occurs.
        const std::size_t lines = mutator.pick(30);
        for (std::size_t i = 0; i < lines; ++i) file += mutator.line() + (mutator.pick(3) == 0 ? "\n" : "\r\n");
        if (mutator.pick(4) == 0) file += mutator.line();  // no line end at the end
        // Both files get the same bytes, so each reader also meets lines meant for the other.
        writeFile("CARTAS.DAT", file);
        writeFile("geo.dat", file);

        ASSERT_TRUE(openChartFile().value());
        BirthRecord groupA, groupS;
        std::string line, comment;
        std::int32_t offset = 0, previous = -1;
        std::size_t read = 0;
        while (readNextChart(groupA, groupS, "", line, comment, offset)) {
            // Strict growth of the offset shows that each read moves on; an offset that stood
            // still would repeat the same chart without end. Starting previous at -1 lets the
            // first offset be 0.
            ASSERT_GT(offset, previous);
            ASSERT_LE(line.size(), maxLineLength);
            previous = offset;
            // There cannot be more charts than line ends, plus one for a last line without an end.
            ASSERT_LE(++read, static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')) + 1);
        }
        ASSERT_TRUE(lookupPlace(mutator.line().substr(0, 20)).ok());
        // The name is checked whether or not the place was found, because a miss still carries the
        // name of the last line read.
        const auto place = lookupPlace("M");
        ASSERT_TRUE(place.ok());
        ASSERT_LE(place.value().name.size(), geoLineLength);
    }
}

}  // namespace
}  // namespace chartdata
