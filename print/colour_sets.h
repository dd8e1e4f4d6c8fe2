// The colour sets of the DeskJet colour dump, read from "orr500c.usc", and the ink arithmetic the
// colour choice of the extended commands works with: how many dots of each colour's cell carry
// each ink, which screen colour comes nearest to a mix of inks, and the video DAC levels that
// show a mix of inks on the screen.
//
// A set is three definition strings of 64 characters, one per dot row of a 3 x 3 dot cell: for
// colour c, characters 4c .. 4c + 2 (from 0) are the inks of the row's three dots, left to right,
// and character 4c + 3 separates the colours. An ink letter is one of "cmfyvrn".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace print {

using ColourSet = std::array<std::string, 3>;

// Ink values: bit 0 the cyan plane, bit 1 magenta, bit 2 yellow.
constexpr int cyanInk = 1, magentaInk = 2, yellowInk = 4;

// The ink value of a letter: its place in "cmfyvrn" (c 1 ... n 7), any other character 0.
int inkValue(char letter);
// The ink of dot 0..2 of dot row 0..2 of colour c's cell; colour 0 never takes ink.
int inkOf(const ColourSet& set, int colour, int dotRow, int dot);

struct InkCounts {
    int cyan = 0, yellow = 0, magenta = 0;  // dots of the 3 x 3 cell, 0..9
    bool operator==(const InkCounts&) const = default;
};

struct ColourSetState {
    int chosenNumber = 0;  // 1-based number of the chosen set in the file; 0 before any choice
    ColourSet chosen;      // as the extended commands chose it
    ColourSet working;     // the copy a dump and the ink counts work from
    std::array<InkCounts, 16> inkCounts{};
    int inkScale = 9;
};
ColourSetState& colourSetState();

// The sets of a colour file's lines: the three lines after each "---" name line (missing lines
// are empty), at most 10 sets, as the names are.
std::vector<ColourSet> colourSetsOf(const std::vector<std::string>& lines);
// The sets of "orr500c.usc"; a file that cannot be read stops the program with the run-time error.
std::vector<ColourSet> readColourSets();
// Makes set `number` (1-based) of "orr500c.usc" the chosen one; a number beyond the file's sets
// chooses a set without ink.
void chooseColourSet(int number);
// The chosen set; the first set of the file when none was chosen yet.
const ColourSet& chosenColourSet();

// Copies the chosen set into the working set and counts each colour's inks, on the scale 9.
void countInks();
// The colour (0..15) whose inks look nearest to `cyan`, `yellow` and `magenta` dots of 9, among
// the colours whose bit is clear in `excluded`; 1 when every colour is excluded.
int nearestColour(int cyan, int yellow, int magenta, std::uint16_t excluded);
// Three ink levels (0..9 dots of 9) as the video DAC values (0..scale, at most 63) of the paper
// they leave uncovered, in the order of the levels.
std::array<int, 3> inkToDac(int scale, int first, int second, int third);

// The screen's palette as the chosen set prints: each colour shows the paper its inks leave
// (cyan takes the red, magenta the green, yellow the blue), colour 0 white. Nothing on a
// two-colour screen; the graphics layer's applyPalette brings the screen's own colours back.
void showInksOnPalette();

}  // namespace print
