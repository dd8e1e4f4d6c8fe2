// The harmonic dial: which bodies gather most tightly on the circle of one harmonic, how sharply,
// and in what shape. Every body's longitude is multiplied by the harmonic H and reduced to the
// circle; positions that follow each other without a wide gap form a grouping; the sharpest one is
// named by a pattern code: the harmonic letter chr('A' + H), then one lower-case letter per member
// counting the steps of 360/H degrees that separate it from the first member in the zodiac.
//
// Gap lists describe a code as the steps from each distinct position to the next, the last one
// closing the circle; turned to their smallest rotation and divided by their common divisor they
// give the canonical code.
#pragma once

#include "chart/chart_record.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace harmonics {

// The body letters the dial knows; entry p of the chart's longitude table belongs to letter p, and
// entry 11 is the Ascendant.
inline constexpr std::string_view dialLetters = "Nelhvmjsunp";
inline constexpr int maxDialBodies = 12;

enum class GroupingRule {
    weightedGap,  // cut above 24 degrees, sharpness from the steps between neighbours
    counting,     // cut above 12 degrees, sharpness from the members and the span
};

double cutThreshold(GroupingRule rule);
// What one step of d degrees between neighbours adds under the weighted-gap rule.
double stepWeight(double d);

// One grouping as the dial reports it.
struct Grouping {
    std::string code;           // pattern code, at most 14 characters
    std::string zodiacLetters;  // members by longitude, after the closing rotation
    std::string dialLetters;    // members in dial order from the one after the cut
    bool operator==(const Grouping&) const = default;
};

// The dial's intermediate steps, kept for the trace screen.
struct DialTrace {
    struct Cut {
        int position = 0;  // sorted position of the run's last member
        double span = 0;   // degrees on the dial
    };
    std::string sortedLetters;    // letters in dial order
    std::vector<double> sorted;   // dial positions, ascending
    std::vector<Cut> rawCuts, joinedCuts;  // joinedCuts empty when no run went through 0 degrees
    struct Run {
        std::vector<double> positions;  // dial positions of its members, in order
        std::vector<double> weights;    // what each step adds, from the second member on
        double sharpness = 0;
    };
    std::vector<Run> runs;  // every grouping, in dial order after the join
    int groupingCount = 0;
    double bestSpan = 0;
};

struct DialResult {
    int reported = 0;      // the smaller of the groupings asked for and those found
    double sharpness = 0;  // of the best grouping; 0 when there is none
};

// The analysis of the bodies named by `letters` (letters not in dialLetters are skipped, at most
// twelve bodies taken) at harmonic H (1 or more), asking for groupings.size() groupings, best
// first. Elements of `groupings` beyond those reported are cleared; no body gives no grouping.
DialResult dialAnalysis(std::string_view letters, const chart::PointTable& longitude, int harmonic,
                        GroupingRule rule, std::span<Grouping> groupings,
                        DialTrace* trace = nullptr);

using GapList = std::vector<int>;

GapList gapsOfCode(std::string_view code);
std::string codeOfGaps(const GapList& gaps);
GapList smallestRotation(const GapList& gaps);
void reduceByCommonDivisor(GapList& gaps);
// Each gap in degrees of the whole circle, right-aligned in four columns, without separators.
std::string gapsInDegrees(const GapList& gaps);

// Both parts of the line under the chart: the canonical code and its gaps in degrees.
struct CanonicalForm {
    std::string code;
    std::string degrees;
};
CanonicalForm canonicalForm(std::string_view code);

}  // namespace harmonics
