// The harmonic grouping search as a user runs it: orrery headless on a key script, the peaks saved
// and checked against a search made here from the engine's positions, a peak opened as a chart.
#include "astro/body_position.h"
#include "astro/time.h"
#include "chart/aspects.h"
#include "harmonics/search.h"
#include "harmonics/zi_file.h"
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::orreryProgram;
using testsupport::ProgramRun;
using testsupport::WorkingDirectory;

// The default search without the Moon, made from the engine's positions and the harmonic strength
// of the chart library: 1900 on for 100 years at 5 days in harmonic 6, the peaks in a table of 300
// that gives up its weakest record, sorted by value.
std::vector<harmonics::ResultRecord> expectedPeaks() {
    constexpr std::string_view bodies = "ehvmjsunp";
    constexpr int H = 6;
    const std::vector<double> weights(bodies.size(), 1);
    std::vector<harmonics::ResultRecord> table;
    double previousValue = -99999, previousMoment = 0, previousPhase = 0;
    bool rising = true;
    const double start = astro::dayNumber(1900, 1, 1, 0, 0, 0);
    for (double t = start; t <= start + 100 * 365.24; t += 5) {
        const astro::BodyPositions positions = astro::precisePositions(t);
        std::vector<double> longitudes;
        for (const char letter : bodies)
            longitudes.push_back(positions[chart::bodyLetters.find(letter)].longitude);
        double product = 1;
        for (int n = 1; n < 2 * H; ++n)
            if (n != H) product *= chart::harmonicStrength(longitudes, weights, n).strength;
        const double value =
            std::max(0.0, chart::harmonicStrength(longitudes, weights, H).strength -
                              std::pow(product, 1.0 / (2 * H - 1)));
        const bool peak = value <= previousValue && rising;
        rising = value > previousValue || (rising && !peak);
        if (peak && t > start) {
            const harmonics::ResultRecord record{previousMoment, static_cast<float>(previousValue),
                                                 static_cast<float>(previousPhase)};
            if (table.size() < 300)
                table.push_back(record);
            else
                *std::min_element(table.begin(), table.end(), [](const auto& a, const auto& b) {
                    return a.value < b.value;
                }) = record;
        }
        previousMoment = t;
        previousValue = value;
        previousPhase = chart::harmonicStrength(longitudes, weights, 1).phase;
    }
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < table.size(); ++j)
            if (table[j].value > table[best].value) best = j;
        std::swap(table[i], table[best]);
    }
    return table;
}

TEST(HarmonicSearch, DefaultSearchSavedOpenedAndTraced) {
    const WorkingDirectory directory("harmonics");
    // Past the missing-file screens and the birth form; the search without the Moon, its keys
    // held until the search waits; F1 saves under the proposed name; Enter opens the best peak,
    // "S" shows the dial's trace, Space goes back to the chart and "P" prints it on the first half
    // of the paper.
    const std::string keys =
        "{PgDn}*a"
        "c{Enter}{Enter}{Enter}{Enter}n{wait}{snap browser}"
        "{F1}{Enter}{Enter}{snap chart}S{snap trace}{Space}{snap view}P1";
    const ProgramRun run = directory.run(orreryProgram, keys);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("keys exhausted"), std::string::npos) << run.errors;

    const std::vector<harmonics::ResultRecord> peaks = expectedPeaks();
    ASSERT_EQ(peaks.size(), 300u);
    std::string expected;
    for (const harmonics::ResultRecord& peak : peaks)
        expected += harmonics::recordLine(peak) + "\r\n";
    EXPECT_EQ(directory.text("G1900H06.ZIM"), expected);

    const std::string browser = directory.text("browser.txt");
    EXPECT_NE(browser.find(" Agrupaciones en el armónico 6"), std::string::npos) << browser;
    EXPECT_NE(browser.find("  1/300"), std::string::npos);
    const std::string trace = directory.text("trace.txt");
    EXPECT_EQ(trace.rfind(" Dial armónico", 0), 0u) << trace;
    EXPECT_NE(trace.find(" k,w, y r "), std::string::npos);
    // The chart view with its dial figure, kept for a look.
    ASSERT_TRUE(fs::exists(directory.path() / "view.png"));
    EXPECT_EQ(directory.text("view.png"), directory.text("chart.png"));
    // "P" sends the chart view to the printer.
    EXPECT_GT(fs::file_size(directory.path() / "lpt1.prn"), 10000u);
    fs::copy_file(directory.path() / "view.png",
                  fs::path(ORRERY_BINARY_DIR) / "harmonic_chart_view.png",
                  fs::copy_options::overwrite_existing);
}

// Esc typed ahead reaches the search's first look at the keyboard; "s" answers the question.
TEST(HarmonicSearch, EscStopsTheSearchAndTheBrowserOpensOnWhatWasFound) {
    const WorkingDirectory directory("harmonics_stopped");
    const ProgramRun run =
        directory.run(orreryProgram, "{PgDn}*ac{Enter}{Enter}{Enter}{Enter}n"
                                     "{Esc}s{wait}{snap stopped}{Esc}{snap back}");
    EXPECT_EQ(run.exitCode, 3);
    const std::string stopped = directory.text("stopped.txt");
    EXPECT_NE(stopped.find(" Agrupaciones en el armónico 6"), std::string::npos) << stopped;
    EXPECT_NE(stopped.find("  1/0"), std::string::npos) << stopped;
    // Esc leaves the browser for the wheel of the command loop.
    EXPECT_TRUE(fs::exists(directory.path() / "back.png"));
}

}  // namespace
