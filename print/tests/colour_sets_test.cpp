/*
 * Checks the colour sets from the parsing of their lines to the palette that shows them. The
 * fixture puts the shipped colour file into the test's directory and resets the shared
 * colourSetState() before and after each test. Tests of ink counts first choose a set, then call
 * countInks, and only then look at inkCounts.
 */
#include "print/colour_sets.h"

#include "graphics/graphics_layer.h"
#include "platform/graph.h"
#include "print_fixture.h"

#include <gtest/gtest.h>

namespace print {
namespace {

class ColourSets : public PrintFixture {
protected:
    void SetUp() override {
        // The base goes first, since the copy below needs its directory_; TearDown runs the other
        // way round.
        PrintFixture::SetUp();
        colourSetState() = ColourSetState{};
        std::filesystem::copy_file(std::string(ORRERY_SOURCE_DIR) + "/data/files/orr500c.usc", directory_ / "orr500c.usc");
    }
    void TearDown() override {
        colourSetState() = ColourSetState{};
        PrintFixture::TearDown();
    }
};

TEST_F(ColourSets, SetsAreTheThreeLinesAfterEachName) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 11; ++i) lines.insert(lines.end(), {"---set" + std::to_string(i), "a", "b", "c"});
    // Eleven sets of 4 lines make 44; dropping 2 leaves the last set with its name and one line.
    lines.resize(lines.size() - 2);
    EXPECT_EQ(colourSetsOf(lines).size(), 10u);  // as many as there are names
    // Takes away nine whole sets, so the tenth and the cut one remain; the lines missing from the
    // cut one are expected as empty strings.
    lines.erase(lines.begin(), lines.begin() + 36);
    EXPECT_EQ(colourSetsOf(lines), (std::vector<ColourSet>{{"a", "b", "c"}, {"a", "", ""}}));
}

TEST_F(ColourSets, InkCountsOfTheShippedNormalSet) {
    countInks();  // no choice yet: the first set
    const ColourSetState& state = colourSetState();
    EXPECT_EQ(state.inkScale, 9);
    EXPECT_EQ(state.inkCounts[0], (InkCounts{0, 0, 0}));
    EXPECT_EQ(state.inkCounts[1], (InkCounts{9, 0, 9}));  // fff: cyan and magenta
    // The counts are cyan, yellow, magenta out of 9 places. The 2 places of "n" add to each ink,
    // the 5 of "r" to yellow and magenta, the 2 of "y" to yellow: 2, 9 and 7.
    EXPECT_EQ(state.inkCounts[6], (InkCounts{2, 9, 7}));  // rnr yry rnr
    EXPECT_EQ(state.inkCounts[15], (InkCounts{9, 9, 9}));
    chooseColourSet(2);
    countInks();
    EXPECT_EQ(state.inkCounts[1], (InkCounts{5, 0, 5}));  // f.f .f. f.f
    chooseColourSet(12);
    countInks();
    EXPECT_EQ(state.inkCounts[15], (InkCounts{}));  // no such set: no ink
}

TEST_F(ColourSets, NearestColourFindsAColourByItsInks) {
    for (int set : {1, 2, 3}) {
        chooseColourSet(set);
        countInks();
        const auto& counts = colourSetState().inkCounts;
        for (int c = 0; c < 16; ++c) {
            // Walks back over neighbours with equal counts: if colours 3, 4 and 5 had the same
            // inks, 3 would be expected for 5.
            int first = c;  // an earlier colour of the same inks wins
            while (first > 0 && counts[first - 1] == counts[c]) --first;
            EXPECT_EQ(nearestColour(counts[c].cyan, counts[c].yellow, counts[c].magenta, 0), first) << c;
        }
        // The last argument is a mask of colours to leave out, so even an exact match is refused
        // once its bit is set.
        EXPECT_NE(nearestColour(counts[4].cyan, counts[4].yellow, counts[4].magenta, 1 << 4), 4);
    }
    // With all 16 colours left out, the expected answer is 1.
    EXPECT_EQ(nearestColour(9, 9, 9, 0xFFFF), 1);
    // A grey is matched by its brightness first: a third of ink is nearer to a third than to white.
    chooseColourSet(4);
    countInks();
    // Bit 0 leaves out colour 0, the bare paper.
    const int greyish = nearestColour(3, 3, 3, 1 << 0);
    const auto& grey = colourSetState().inkCounts[greyish];
    EXPECT_LE(std::abs(grey.cyan - 3) + std::abs(grey.yellow - 3) + std::abs(grey.magenta - 3), 3);
}

TEST_F(ColourSets, InkToDacFollowsTheInkCurve) {
    // A scale and three ink levels. More ink gives a lower value: at scale 63 level 0 gives 63,
    // level 4 gives 15 and level 9 gives 0.
    struct Case {
        int scale, a, b, c;
        std::array<int, 3> dac;
    };
    const Case cases[] = {
        {63, 0, 9, 4, {63, 0, 15}},
        {63, -2, 12, 5, {63, 0, 10}},  // levels held to 0..9
        {9, 0, 1, 9, {9, 7, 0}},
        {100, 0, 0, 8, {63, 63, 2}},  // DAC values held to 63
    };
    for (const Case& c : cases) EXPECT_EQ(inkToDac(c.scale, c.a, c.b, c.c), c.dac) << c.scale;
}

TEST_F(ColourSets, ThePaletteShowsTheInksOnPaper) {
    platform_->graph().setAdapter(platform::Adapter::vga);
    graphics::initGraphics("", family::pagePrinter);
    graphics::enterGraphics();
    showInksOnPalette();
    const platform::Graph& graph = platform_->graph();
    // Copies of the values, taken while the ink palette is on; applyPalette below changes them.
    const std::array<std::uint8_t, 3> white = graph.rgbOf(0), blue = graph.rgbOf(1), black = graph.rgbOf(15);
    EXPECT_EQ(white, (std::array<std::uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(blue, (std::array<std::uint8_t, 3>{0, 0, 255}));  // fff: cyan and magenta
    EXPECT_EQ(black, (std::array<std::uint8_t, 3>{0, 0, 0}));   // nnn
    graphics::applyPalette();
    EXPECT_EQ(graph.rgbOf(0), (std::array<std::uint8_t, 3>{0, 0, 0}));
    // These records are shared, so they are put back to their defaults for whatever test runs
    // next.
    graphics::layer() = graphics::Layer{};
    graphics::screen() = graphics::ScreenDescription{};
}

}  // namespace
}  // namespace print
