/*
 * Runs the dial analysis on small hand-made longitude tables and compares the best grouping's
 * letters, code and sharpness with values worked out by hand. One helper builds the table from
 * letters and longitudes, a second asks for a single grouping and hands it back together with the
 * result. The gap list tests then follow a code to its canonical form: gaps, smallest rotation,
 * common divisor, code again.
 */
#include "harmonics/dial.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

namespace harmonics {
namespace {

// A longitude table with the given letters at the given longitudes, the rest at 0.
chart::PointTable table(std::string_view letters, std::initializer_list<double> longitudes) {
    // Letters and longitudes pair up by position, so the list needs at least one value per letter.
    // Each letter must occur in dialLetters, otherwise find gives npos as the index.
    chart::PointTable longitude{};
    auto value = longitudes.begin();
    for (const char letter : letters) longitude[dialLetters.find(letter)] = *value++;
    return longitude;
}

struct Analysis {
    DialResult result;
    Grouping best;
};
Analysis analyse(std::string_view letters, const chart::PointTable& longitude, int harmonic,
                 GroupingRule rule, DialTrace* trace = nullptr) {
    // Room for one grouping asks for the best one only.
    std::array<Grouping, 1> groupings;
    const DialResult result = dialAnalysis(letters, longitude, harmonic, rule, groupings, trace);
    return {result, groupings[0]};
}

TEST(DialAnalysis, SingleBodyIsOneGroupingOfSharpnessOne) {
    // Both rules meet at 1 here: there is no step to add and no span to deduct.
    for (const GroupingRule rule : {GroupingRule::weightedGap, GroupingRule::counting}) {
        const Analysis a = analyse("v", table("v", {123.4}), 6, rule);
        EXPECT_EQ(a.result.reported, 1);
        EXPECT_DOUBLE_EQ(a.result.sharpness, 1);
        EXPECT_EQ(a.best, (Grouping{"Ga", "v", "v"}));
    }
}

TEST(DialAnalysis, ThreeBodiesATurnOfTheHarmonicApartAreOneGrouping) {
    const Analysis a = analyse("ehv", table("ehv", {10, 130, 250}), 3, GroupingRule::weightedGap);
    EXPECT_EQ(a.best.code, "Dabc");
    EXPECT_EQ(a.best.zodiacLetters, "ehv");
    // Times 3, the longitudes 10, 130 and 250 all fall on 30 of the dial. The first member counts
    // 1 and each of the two steps of 0 degrees adds 1.5.
    EXPECT_DOUBLE_EQ(a.result.sharpness, 1 + 1.5 + 1.5);
    EXPECT_EQ(analyse("el", table("el", {0, 90}), 4, GroupingRule::weightedGap).best.code, "Eab");
}

// The weighted-gap rule cuts only above 24 degrees, where a step adds nothing.
TEST(DialAnalysis, StepsOfTheWeightedGapRule) {
    // A step of exactly 24 still joins the two but adds 0, so the sharpness is that of a single
    // body.
    const Analysis apart = analyse("eh", table("eh", {100, 124}), 1, GroupingRule::weightedGap);
    EXPECT_EQ(apart.best.dialLetters, "eh");
    EXPECT_DOUBLE_EQ(apart.result.sharpness, 1);
    const Analysis twelve = analyse("eh", table("eh", {100, 112}), 1, GroupingRule::weightedGap);
    EXPECT_DOUBLE_EQ(twelve.result.sharpness, 2);
    // Half a degree more cuts the pair, and the best grouping has one member.
    const Analysis beyond = analyse("eh", table("eh", {100, 124.5}), 1, GroupingRule::weightedGap);
    EXPECT_EQ(beyond.best.dialLetters.size(), 1u);
}

TEST(DialAnalysis, CountingRuleScoresMembersLessTheSpan) {
    const Analysis a =
        analyse("ehvm", table("ehvm", {40, 43, 46, 200}), 1, GroupingRule::counting);
    // The members at 40, 43 and 46 span 6 degrees. The span counts as a fraction of the circle, so
    // it takes off less than one member is worth.
    EXPECT_DOUBLE_EQ(a.result.sharpness, 3 - 6.0 / 360);
    EXPECT_EQ(a.best.dialLetters, "ehv");
}

TEST(DialAnalysis, GroupingThroughZeroIsJoined) {
    DialTrace trace;
    const Analysis a =
        analyse("ehv", table("ehv", {5, 180, 355}), 1, GroupingRule::counting, &trace);
    EXPECT_EQ(a.best.dialLetters, "ve");
    // 355 is one whole step of H = 1 from 5: it comes first in the zodiac letters.
    EXPECT_EQ(a.best.zodiacLetters, "ve");
    // In H = 1 the members share the one step, hence the same letter twice.
    EXPECT_EQ(a.best.code, "Baa");
    EXPECT_DOUBLE_EQ(a.result.sharpness, 2 - 10.0 / 360);
    // After the join two cuts remain: the lone member at 180 and then the pair from 355 to 5,
    // which spans 10.
    ASSERT_EQ(trace.joinedCuts.size(), 2u);
    EXPECT_DOUBLE_EQ(trace.joinedCuts[1].span, 10);
}

TEST(DialAnalysis, EqualSharpnessKeepsTheFirstInDialOrder) {
    // Two conjunct pairs; after the join the pair at 100 comes before the pair through 0.
    const Analysis a =
        analyse("ehvm", table("ehvm", {358, 2, 100, 104}), 1, GroupingRule::weightedGap);
    // Both pairs have a step of 4 degrees and so the same sharpness; only the order on the dial
    // decides.
    EXPECT_EQ(a.best.dialLetters, "vm");
}

TEST(DialAnalysis, ClosingRotationMovesTheLastMemberToTheFront) {
    // In H = 3 the member at 359 lies three steps (a whole circle) from the one at 1.
    const Analysis a = analyse("ehv", table("ehv", {1, 121, 359}), 3, GroupingRule::weightedGap);
    // On the dial 1 and 121 both fall on 3 and 359 falls on 357, six degrees before them. Led by
    // v, the members v and e share step a, and h lies one step on at b.
    EXPECT_EQ(a.best.code, "Daab");
    EXPECT_EQ(a.best.zodiacLetters, "veh");
}

TEST(DialAnalysis, ForeignLettersAreSkippedAndNoLettersGiveNoGrouping) {
    EXPECT_EQ(analyse("acv", table("v", {50}), 2, GroupingRule::counting).best.dialLetters, "v");
    // The slots start with other contents so that a slot left untouched would show.
    std::array<Grouping, 2> groupings = {Grouping{"x", "y", "z"}, Grouping{"x", "y", "z"}};
    const DialResult none =
        dialAnalysis("ac", table("", {}), 2, GroupingRule::counting, groupings);
    EXPECT_EQ(none.reported, 0);
    EXPECT_EQ(groupings[0], Grouping{});
    // Asking for more than were found clears the rest.
    groupings[1] = {"x", "y", "z"};
    EXPECT_EQ(dialAnalysis("e", table("e", {1}), 2, GroupingRule::counting, groupings).reported, 1);
    EXPECT_EQ(groupings[1], Grouping{});
}

TEST(GapLists, CodeToCanonicalForm) {
    // G stands for harmonic 6 and the members lie on steps 0, 0, 2, 2. Members on one step give no
    // gap; 2 leads to the next step and 4 back round to the first, together 6.
    const GapList gaps = gapsOfCode("Gaacc");
    EXPECT_EQ(gaps, (GapList{2, 4}));
    GapList rotated = smallestRotation(gaps);
    EXPECT_EQ(rotated, (GapList{2, 4}));
    reduceByCommonDivisor(rotated);
    EXPECT_EQ(rotated, (GapList{1, 2}));
    // The reduced gaps add up to 3, which gives the letter D, and the second member lies one step
    // after the first.
    EXPECT_EQ(codeOfGaps(rotated), "Dab");
    EXPECT_EQ(gapsInDegrees(rotated), " 120 240");
    EXPECT_EQ(canonicalForm("Gaacc").code, "Dab");
}

TEST(GapLists, RotationAndReduction) {
    EXPECT_EQ(smallestRotation({3, 1, 2}), (GapList{1, 2, 3}));
    EXPECT_EQ(smallestRotation({2, 1, 2, 1}), (GapList{1, 2, 1, 2}));
    GapList firstIsOne = {1, 2, 4};
    reduceByCommonDivisor(firstIsOne);
    EXPECT_EQ(firstIsOne, (GapList{1, 2, 4}));
    // The divisor is taken out without changing the order of the gaps.
    GapList byThree = {6, 3, 9};
    reduceByCommonDivisor(byThree);
    EXPECT_EQ(byThree, (GapList{2, 1, 3}));
    // Each gap is its share of the sum: 1 of 4 is 90 degrees and 3 of 4 is 270, in four columns
    // each.
    EXPECT_EQ(gapsInDegrees({1, 3}), "  90 270");
    EXPECT_EQ(gapsInDegrees({}), "");
}

}  // namespace
}  // namespace harmonics
