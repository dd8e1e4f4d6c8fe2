/*
 * Reads the colour sets from their file, keeps the chosen one in a single shared state and
 * computes with its inks. chooseColourSet fills the chosen set, and countInks copies it to the
 * working set and counts the dots of each ink per colour. nearestColour compares those counts in
 * hue, saturation and brightness, so countInks must have run before it. showInksOnPalette calls
 * countInks itself and turns the counts into DAC levels.
 */
#include "print/colour_sets.h"

#include "astro/angles.h"
#include "graphics/graphics_layer.h"
#include "platform/dosfile.h"
#include "platform/graph.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace print {

namespace {

// The order is the encoding: a letter's place plus one is its set of ink bits. For example "f" is
// third, so 3, which is cyan 1 + magenta 2.
constexpr std::string_view inkLetters = "cmfyvrn";
constexpr std::string_view colourFileName = "orr500c.usc";
constexpr std::size_t maxColourSets = 10;
constexpr int dotsPerCell = 9;

// How dark a level of ink (0..9 dots of 9) makes the paper, 63 being black: the first dots
// darken most, the last ones little.
constexpr std::array<int, 10> inkCurve = {0, 12, 24, 36, 48, 53, 57, 60, 62, 63};

struct Hsv {
    double h, s, v;  // h in degrees, 720 when there is no hue
};

Hsv hsvOf(double r, double g, double b) {
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    // Black has no maximum to divide by, so its saturation is set to 0.
    Hsv hsv{720, max == 0 ? 0 : (max - min) / max, max};
    // Greys leave here, keeping hue 720; below, delta would be 0 and the divisions undefined.
    if (hsv.s == 0) return hsv;
    const double delta = max - min;
    // When two channels share the maximum the later line wins, but both give the same hue: for 1,
    // 1, 0 the first gives 1 and the second 2 - 1 = 1, so 60 degrees.
    if (r == max) hsv.h = (g - b) / delta;
    if (g == max) hsv.h = 2 + (b - r) / delta;
    if (b == max) hsv.h = 4 + (r - g) / delta;
    hsv.h *= 60;
    if (hsv.h < 0) hsv.h += 360;
    return hsv;
}

// The look of a mix of inks: the light that cyan, yellow and magenta dots leave.
Hsv hsvOfInks(int cyan, int yellow, int magenta) {
    return hsvOf(1 - cyan / double(dotsPerCell), 1 - yellow / double(dotsPerCell),
                 1 - magenta / double(dotsPerCell));
}

// A missing hue counts as 720 / 360 = 2, so a grey is more than 1 away in hue from any real
// colour. With whole dot counts of 9, a saturation below 0.1 occurs only when all three counts are
// equal.
double distance(const Hsv& target, const Hsv& candidate) {
    const double dh = std::fabs(target.h / 360 - candidate.h / 360);
    const double ds = std::fabs(target.s - candidate.s), dv = std::fabs(target.v - candidate.v);
    // Near-greys are told apart by their brightness, colours by their hue.
    return target.s < 0.1 ? dh + ds + 4 * dv : 4 * dh + ds + dv;
}

}  // namespace

int inkValue(char letter) {
    const std::size_t place = inkLetters.find(letter);
    return place == std::string_view::npos ? 0 : int(place) + 1;
}

int inkOf(const ColourSet& set, int colour, int dotRow, int dot) {
    if (colour == 0) return 0;
    const std::string& row = set[std::size_t(dotRow)];
    // Colour 5, dot 2 is character 4 * 5 + 2 = 22. A row too short to reach it gives no ink, which
    // is how empty and cut-off sets stay usable.
    const std::size_t at = std::size_t(4 * colour + dot);
    return at < row.size() ? inkValue(row[at]) : 0;
}

ColourSetState& colourSetState() {
    static ColourSetState state;
    return state;
}

std::vector<ColourSet> colourSetsOf(const std::vector<std::string>& lines) {
    std::vector<ColourSet> sets;
    for (std::size_t i = 0; i < lines.size() && sets.size() < maxColourSets; ++i) {
        if (!lines[i].starts_with("---")) continue;
        ColourSet set;
        for (std::size_t r = 0; r < set.size() && i + 1 + r < lines.size(); ++r) set[r] = lines[i + 1 + r];
        sets.push_back(set);
    }
    return sets;
}

std::vector<ColourSet> readColourSets() {
    platform::DosFile file;
    file.open(colourFileName, platform::DosFile::Mode::read);
    std::vector<std::string> lines;
    for (std::string line; file.readLine(line);) lines.push_back(line);
    file.close();
    return colourSetsOf(lines);
}

void chooseColourSet(int number) {
    ColourSetState& state = colourSetState();
    const std::vector<ColourSet> sets = readColourSets();
    state.chosenNumber = number;
    // An empty set has empty rows, for which inkOf returns 0 everywhere.
    state.chosen = number >= 1 && std::size_t(number) <= sets.size() ? sets[std::size_t(number) - 1]
                                                                      : ColourSet{};
}

const ColourSet& chosenColourSet() {
    // Number 0 marks that no choice was made, so the file is read at the first use.
    if (colourSetState().chosenNumber == 0) chooseColourSet(1);
    return colourSetState().chosen;
}

void countInks() {
    ColourSetState& state = colourSetState();
    state.working = chosenColourSet();
    state.inkScale = dotsPerCell;
    for (int colour = 0; colour < 16; ++colour) {
        InkCounts counts;
        for (int row = 0; row < 3; ++row)
            for (int dot = 0; dot < 3; ++dot) {
                // One dot can count for several inks: a value of 3 adds to both cyan and magenta.
                const int ink = inkOf(state.working, colour, row, dot);
                counts.cyan += (ink & cyanInk) != 0;
                counts.magenta += (ink & magentaInk) != 0;
                counts.yellow += (ink & yellowInk) != 0;
            }
        state.inkCounts[std::size_t(colour)] = counts;
    }
}

int nearestColour(int cyan, int yellow, int magenta, std::uint16_t excluded) {
    const Hsv target = hsvOfInks(cyan, yellow, magenta);
    // Stays the answer when every colour is excluded.
    int nearest = 1;
    double best = 1e35;
    for (int colour = 0; colour < 16; ++colour) {
        if (excluded >> colour & 1) continue;
        const InkCounts& c = colourSetState().inkCounts[std::size_t(colour)];
        const double d = distance(target, hsvOfInks(c.cyan, c.yellow, c.magenta));
        // Strictly less, so the lowest colour number wins a tie.
        if (d < best) {
            best = d;
            nearest = colour;
        }
    }
    return nearest;
}

std::array<int, 3> inkToDac(int scale, int first, int second, int third) {
    auto dac = [scale](int level) {
        // The curve gives darkness, so it is taken from 63 to get light. Level 1 leaves 63 - 12 =
        // 51, which on a scale of 31 becomes 25.
        const int light = 63 - inkCurve[std::size_t(std::clamp(level, 0, 9))];
        return std::clamp(int(astro::roundHalfEven(light * double(scale) / 63)), 0, 63);
    };
    return {dac(first), dac(second), dac(third)};
}

void showInksOnPalette() {
    // With two colours there is no palette of 16 to show the inks on.
    if (graphics::screen().mono || graphics::screen().hercules) return;
    countInks();
    platform::Graph& graph = platform::host().graph();
    constexpr int fullLight = 63;
    for (int colour = 0; colour < 16; ++colour) {
        const InkCounts& inks = colourSetState().inkCounts[std::size_t(colour)];
        const std::array<int, 3> rgb = inkToDac(fullLight, inks.cyan, inks.magenta, inks.yellow);
        // The DAC register is the one the palette assigns to the colour, which need not have the
        // colour's own number.
        graph.setRGBPalette(graph.getPalette().entries[std::size_t(colour)], rgb[0], rgb[1], rgb[2]);
    }
}

}  // namespace print
