/*
 * Gathers bodies into groupings on the circle of one harmonic, ranks them by sharpness and spells
 * out a pattern code for those asked for. dialAnalysis fills a local Dial and takes it through
 * fixed stages: sort, cut at the wide gaps, join the run that crosses 0 degrees, score, and build
 * the strings. The stages share that Dial and change it in place, so each depends on what the one
 * before left in it. canonicalForm is a separate path that needs only a code string: it goes to
 * gaps, rotates and divides them, and writes a code back.
 */
#include "harmonics/dial.h"

#include "astro/angles.h"
#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace harmonics {

namespace {

// Harmonic 1 gives 'B' and 25 gives 'Z'; only that range stays within the capital letters.
char harmonicLetter(int harmonic) { return static_cast<char>('A' + harmonic); }
char stepLetter(long steps) { return static_cast<char>('a' + steps); }
char upper(char c) { return chartdata::upperCase(c); }

// Positions are counted from 1 as the runs and cuts count them; a run through 0 degrees repeats
// up to all twelve bodies a turn later.
constexpr int positionCapacity = 2 * maxDialBodies + 2;

// Run g holds the sorted positions cut[g - 1] + 1 to cut[g]. Arrays count from 1, while the string
// of letters counts from 0, hence the "- 1" wherever a member number indexes it.
struct Dial {
    int members = 0;
    std::string letters;                               // L, in input order
    std::array<double, maxDialBodies + 1> longitude{};  // X
    std::array<double, positionCapacity> position{};    // Y, sorted
    std::array<int, positionCapacity> member{};         // I: the member at each sorted position
    // Sorted position of the last member of run g; cut[0] is the position just before run 1.
    std::array<int, maxDialBodies + 1> cut{};
    // Degrees from the first to the last member of run g, 0 for a single member.
    std::array<double, maxDialBodies + 1> span{};
    int cuts = 0;
};

// Selection sort of the dial positions, the members following them; a later position takes the
// place only when strictly smaller.
void sortPositions(Dial& dial) {
    for (int i = 1; i < dial.members; ++i) {
        int smallest = i;
        for (int j = i + 1; j <= dial.members; ++j)
            if (dial.position[j] < dial.position[smallest]) smallest = j;
        std::swap(dial.position[i], dial.position[smallest]);
        std::swap(dial.member[i], dial.member[smallest]);
    }
}

void findRawCuts(Dial& dial, double threshold) {
    const int m = dial.members;
    // The first position a turn later serves as a sentinel, so the gap through 0 degrees is tested
    // like the others. The gaps then add up to 360 over at most twelve members, so one of them is
    // at least 30 and exceeds either threshold: there is at least one cut.
    dial.position[m + 1] = dial.position[1] + 360;
    double start = dial.position[1];
    for (int i = 1; i <= m; ++i) {
        if (dial.position[i + 1] - dial.position[i] > threshold) {
            ++dial.cuts;
            dial.cut[dial.cuts] = i;
            dial.span[dial.cuts] = dial.position[i] - start;
            start = dial.position[i + 1];
        }
    }
    dial.cut[0] = 0;
}

// The positions after the last cut continue into the first run, a turn later. True when joined.
bool joinThroughZero(Dial& dial) {
    const int m = dial.members, c = dial.cuts;
    // A cut after the last member means that the gap through 0 degrees is itself wide, so nothing
    // is joined.
    if (dial.cut[c] >= m) return false;
    const int k = dial.cut[1], e = dial.cut[c];
    // The first run loses its own entry and becomes the tail of the last one, so the number of
    // runs stays the same. With positions 5, 100, 350 and threshold 24 the cuts 1, 2 become cut[0]
    // = 1, cut[1] = 2, cut[2] = 4: the runs are {100} and {350, 365}, the latter with span 15.
    for (int j = 1; j <= c; ++j) {
        dial.cut[j - 1] = dial.cut[j];
        dial.span[j - 1] = dial.span[j];
    }
    dial.cut[c] = m + k;
    dial.span[c] = (dial.position[k] + 360) - dial.position[e + 1];
    for (int j = 1; j <= k; ++j) {
        dial.position[m + j] = dial.position[j] + 360;
        dial.member[m + j] = dial.member[j];
    }
    return true;
}

// Under counting, the span takes off less than 1, so it only decides between runs with equally
// many members: three members over 18 degrees give 2.95. Under the weighted rule a lone member
// scores 1, and steps of 6 and 18 degrees add 1.25 and 0.25.
double sharpnessOf(const Dial& dial, int g, GroupingRule rule) {
    if (rule == GroupingRule::counting)
        return (dial.cut[g] - dial.cut[g - 1]) - dial.span[g] / 360;
    double sharpness = 1;
    for (int j = dial.cut[g - 1] + 2; j <= dial.cut[g]; ++j)
        sharpness += stepWeight(dial.position[j] - dial.position[j - 1]);
    return sharpness;
}

Grouping stringsOf(const Dial& dial, int g, int harmonic) {
    Grouping grouping;
    std::vector<double> z;
    for (int j = dial.cut[g - 1] + 1; j <= dial.cut[g]; ++j) {
        grouping.dialLetters += dial.letters[dial.member[j] - 1];
        z.push_back(dial.longitude[dial.member[j]]);
    }
    grouping.zodiacLetters = grouping.dialLetters;
    const std::size_t n = z.size();
    // Longitudes and letters are swapped together, which keeps z[i] the longitude of
    // zodiacLetters[i]. dialLetters keeps the dial order.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::size_t smallest = i;
        for (std::size_t j = i + 1; j < n; ++j)
            if (z[j] < z[smallest]) smallest = j;
        std::swap(z[i], z[smallest]);
        std::swap(grouping.zodiacLetters[i], grouping.zodiacLetters[smallest]);
    }
    const char letter = harmonicLetter(harmonic);
    std::string code = {letter, 'a'};
    // Steps are counted from the smallest longitude. At harmonic 4, longitudes 10, 100 and 190
    // give steps 1 and 2 after the 'a', so the code is "Eabc".
    for (std::size_t j = 1; j < n; ++j)
        code += stepLetter(astro::roundHalfEven(harmonic * astro::normalize360(z[j] - z[0]) / 360));
    // A last member a whole circle of steps from the first lies with it: it moves to the front.
    // Each turn brings one more "a" in, so the loop ends with all of them "a" at the latest.
    std::string& q = grouping.zodiacLetters;
    // At harmonic 4 the steps 0, 1, 4 first read "Eabe"; the 'e' matches the harmonic letter, so
    // it is dropped, an 'a' is put in front and the code becomes "Eaab". The letters turn with it.
    for (std::size_t turn = 0; turn < n && upper(code.back()) == letter; ++turn) {
        q = q.back() + q.substr(0, n - 1);
        code = std::string{letter, 'a'} + code.substr(1, code.size() - 2);
    }
    grouping.code = code;
    return grouping;
}

// Runs after the join, when the positions past the member count are already copied. The first
// positions are unchanged by the join, so the sorted list still shows each member once.
void keepTrace(const Dial& dial, bool joined, GroupingRule rule, DialTrace& trace) {
    for (int j = 1; j <= dial.members; ++j) {
        trace.sortedLetters += dial.letters[dial.member[j] - 1];
        trace.sorted.push_back(dial.position[j]);
    }
    for (int g = 1; g <= dial.cuts; ++g) {
        trace.joinedCuts.push_back({dial.cut[g], dial.span[g]});
        DialTrace::Run run;
        for (int j = dial.cut[g - 1] + 1; j <= dial.cut[g]; ++j) {
            run.positions.push_back(dial.position[j]);
            if (j > dial.cut[g - 1] + 1)
                run.weights.push_back(stepWeight(dial.position[j] - dial.position[j - 1]));
        }
        run.sharpness = sharpnessOf(dial, g, rule);
        trace.runs.push_back(run);
    }
    if (!joined) trace.joinedCuts.clear();
    trace.groupingCount = dial.cuts;
}

}  // namespace

double cutThreshold(GroupingRule rule) { return rule == GroupingRule::weightedGap ? 24 : 12; }

// Falls from 1.5 at 0 degrees to 1 at 12, then as a square to 0 at 24, without a jump at 12.
// Beyond 24 the square would rise again; runs never contain such a step, because both rules cut
// there at the latest.
double stepWeight(double d) {
    if (d < 12) return 1 + (12 - d) * 0.5 / 12;
    const double closeness = (24 - d) / 12;
    return closeness * closeness;
}

DialResult dialAnalysis(std::string_view letters, const chart::PointTable& longitude, int harmonic,
                        GroupingRule rule, std::span<Grouping> groupings, DialTrace* trace) {
    std::fill(groupings.begin(), groupings.end(), Grouping{});
    Dial dial;
    for (const char letter : letters) {
        const auto entry = dialLetters.find(letter);
        if (entry == std::string_view::npos || dial.members == maxDialBodies) continue;
        ++dial.members;
        dial.letters += letter;
        dial.longitude[dial.members] = longitude[entry];
        // At harmonic 4 a longitude of 100 becomes 400 and lands at 40 on the dial.
        dial.position[dial.members] = astro::normalize360(harmonic * longitude[entry]);
        dial.member[dial.members] = dial.members;
    }
    // Without members there would be no cuts, and order[0] below would not exist.
    if (dial.members == 0) return {};

    sortPositions(dial);
    findRawCuts(dial, cutThreshold(rule));
    if (trace) {
        *trace = {};
        // The raw cuts must be copied now, since the join overwrites them.
        for (int g = 1; g <= dial.cuts; ++g) trace->rawCuts.push_back({dial.cut[g], dial.span[g]});
    }
    const bool joined = joinThroughZero(dial);
    if (trace) keepTrace(dial, joined, rule, *trace);

    std::vector<int> order(dial.cuts);
    std::vector<double> sharpness(dial.cuts + 1);
    for (int g = 1; g <= dial.cuts; ++g) {
        order[g - 1] = g;
        sharpness[g] = sharpnessOf(dial, g, rule);
    }
    // Among equal sharpness the grouping found first stays first.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (sharpness[order[j]] > sharpness[order[best]]) best = j;
        std::swap(order[i], order[best]);
    }

    DialResult result;
    result.reported = std::min(static_cast<int>(groupings.size()), dial.cuts);
    for (int r = 0; r < result.reported; ++r) groupings[r] = stringsOf(dial, order[r], harmonic);
    // Taken from the best run even when the caller asked for no groupings.
    result.sharpness = sharpness[order[0]];
    if (trace) trace->bestSpan = dial.span[order[0]];
    return result;
}

// Members on the same step count once, and the harmonic letter closes the circle: "Eaab" is
// retained as "ABE" and gives the gaps 1, 3, which add up to the harmonic 4.
GapList gapsOfCode(std::string_view code) {
    if (code.empty()) return {};
    std::string retained;
    for (const char c : code.substr(1))
        if (std::islower(static_cast<unsigned char>(c)) &&
            (retained.empty() || retained.back() != upper(c)))
            retained += upper(c);
    retained += code.front();
    GapList gaps;
    for (std::size_t i = 0; i + 1 < retained.size(); ++i)
        gaps.push_back(static_cast<unsigned char>(retained[i + 1]) -
                       static_cast<unsigned char>(retained[i]));
    return gaps;
}

// The running sum before each gap names a step and the total names the harmonic, so 1, 1, 2 gives
// "Eabc". An empty list gives "A" alone.
std::string codeOfGaps(const GapList& gaps) {
    int sum = 0;
    std::string steps;
    for (const int gap : gaps) {
        steps += stepLetter(sum);
        sum += gap;
    }
    return harmonicLetter(sum) + steps;
}

// Compares the lists element by element from the front, so 2, 1, 1 turns into 1, 1, 2. Patterns
// that differ only in their starting member thus end up equal.
GapList smallestRotation(const GapList& gaps) {
    GapList smallest = gaps;
    for (std::size_t r = 1; r < gaps.size(); ++r) {
        GapList rotation(gaps.begin() + static_cast<std::ptrdiff_t>(r), gaps.end());
        rotation.insert(rotation.end(), gaps.begin(),
                        gaps.begin() + static_cast<std::ptrdiff_t>(r));
        if (rotation < smallest) smallest = rotation;
    }
    return smallest;
}

void reduceByCommonDivisor(GapList& gaps) {
    if (gaps.empty() || gaps.front() < 2) return;
    // A common divisor cannot exceed the first gap, and counting down finds the greatest one
    // first.
    for (int d = gaps.front(); d >= 2; --d) {
        if (std::all_of(gaps.begin(), gaps.end(), [d](int gap) { return gap % d == 0; })) {
            for (int& gap : gaps) gap /= d;
            return;
        }
    }
}

std::string gapsInDegrees(const GapList& gaps) {
    int sum = 0;
    for (const int gap : gaps) sum += gap;
    std::string text;
    // Avoids dividing by zero for an empty list.
    if (sum <= 0) return text;
    for (const int gap : gaps) text += chartdata::realText(gap * 360.0 / sum, 4, 0);
    return text;
}

// Dividing the gaps lowers the harmonic too: "Iace" has gaps 2, 2, 4, which become 1, 1, 2 and the
// code "Eabc". The degrees depend only on the proportions, here 90, 90 and 180, and are the same
// before and after the division.
CanonicalForm canonicalForm(std::string_view code) {
    GapList gaps = smallestRotation(gapsOfCode(code));
    reduceByCommonDivisor(gaps);
    return {codeOfGaps(gaps), gapsInDegrees(gaps)};
}

}  // namespace harmonics
