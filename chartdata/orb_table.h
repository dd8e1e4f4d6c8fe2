// The orb table of the aspects: a conjunction orb per chart point and a proportion per aspect,
// and the three sets of points that take part in aspects and in drawing. It is loaded from the
// ".orb" file at start-up and rewritten by the configuration program, which links only this
// library and the platform; so the file's reading and writing live here.
#pragma once

#include "platform/file_result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chartdata {

// The body letters in body-index order: node, Sun, Moon, Mercury ... Pluto, Ascendant,
// Midheaven, Fortune, "Infortunio", Antivertex.
inline constexpr std::string_view bodyLetters = "Nelhvmjsunpacfix";

inline constexpr int aspectFactorCount = 12;  // entry 12 is read and kept, no aspect uses it
inline constexpr int pointCount = 16;
// The points a chart may show besides the sixteen: Lilith, Chiron, Ceres, Pallas, Juno, Vesta.
inline constexpr int extraPointCount = 6;
// Their conjunction orb when the orb file names none: smaller than the planets'.
inline constexpr double defaultExtraOrb = 3.0;
inline constexpr std::uint8_t allExtraPoints = (1u << extraPointCount) - 1;

// The sets a missing orb file leaves: bodies 0..10 take part in aspects; bodies 0..10 and
// 13..15 are drawn.
inline constexpr std::uint16_t defaultAspectingSet = 2047;
inline constexpr std::uint16_t defaultDrawingSet = 59391;

constexpr std::array<double, extraPointCount> defaultExtraOrbs() {
    std::array<double, extraPointCount> orbs{};
    orbs.fill(defaultExtraOrb);
    return orbs;
}

struct OrbTable {
    // The conjunction orb of a point divided by aspectFactor[k] is its orb for aspect k.
    // Index 0 is unused, so that the indices read as the aspect numbers 1..12.
    std::array<double, aspectFactorCount + 1> aspectFactor{};
    std::array<double, pointCount> pointOrb{};  // by body index
    // The conjunction orbs of the extra points, in the order above.
    std::array<double, extraPointCount> extraOrb = defaultExtraOrbs();
    // One bit per body index.
    std::uint16_t aspectingSet = defaultAspectingSet;
    std::uint16_t partnerSet = defaultAspectingSet;
    // The extra points aspected, bit p for extra point p: all of them, unless the aspects of one
    // point alone are shown (none then, or that one if it is an extra point).
    std::uint8_t partnerExtras = allExtraPoints;
    std::uint16_t drawingSet = defaultDrawingSet;
    bool operator==(const OrbTable&) const = default;
};

// The program's one orb table.
OrbTable& orbTable();

// The table in force when no orb file is read; the same values as the shipped "orr.orb".
OrbTable defaultOrbTable();

// The set of the body letters in a text; characters that are no body letter are ignored.
std::uint16_t setOfLetters(std::string_view text);
// The letters of a set, in body-index order.
std::string lettersOfSet(std::uint16_t set);

// The lines of a text file without their ends, or the run-time error of the failure to open it.
platform::FileResult<std::vector<std::string>> readFileLines(std::string_view dosName);

// Free-format reading of numbers from the lines of a text file, as the run-time library reads
// them: numbers are separated by blanks, tabs or line ends, and a token that is no number of the
// kind asked for, or a number missing at the end of the file, is the run-time error 106 naming
// the file. Used for the orb file and the printer configuration.
class FreeFormatReader {
public:
    FreeFormatReader(const std::vector<std::string>& lines, std::string_view fileName);

    platform::FileResult<double> readReal();
    platform::FileResult<int> readInteger();  // 16-bit: -32768..32767
    // Skips what is left of the current line (after a number: Readln).
    void skipRestOfLine();
    // The rest of the current line, then on to the next one; empty at the end of the file.
    std::string readLine();
    // No further line to read.
    bool atEnd() const { return line_ >= lines_.size(); }

private:
    std::string_view nextToken();
    platform::FileError malformed() const;

    const std::vector<std::string>& lines_;
    std::string fileName_;
    std::size_t line_ = 0, column_ = 0;
};

// Reads an orb file's lines (without their ends) into a table. Numbers are read in free format
// across blanks and line ends; after the twelfth factor and after the sixteenth orb the rest of
// that line is skipped. Then a line of aspecting letters and, when the file has one more line,
// the letters of the drawn points; and when it has a further line that is not blank, the six
// orbs of the extra points (a file without it gives them their default). A number that is
// missing or malformed is the run-time error 106 naming fileName.
platform::FileResult<OrbTable> parseOrbLines(const std::vector<std::string>& lines,
                                             std::string_view fileName);

// The file in its written form: the twelve factors, the sixteen orbs, each with three decimals
// and a blank after it, the aspecting letters and the drawn letters, CR LF after each line; then
// the extra points' orbs in the same form, only when one differs from its default, so that a
// table that never had them is written as it always was.
std::vector<std::string> orbFileLines(const OrbTable& table);

// The table of an orb file: the default table when the file does not exist, else the file's
// (partnerSet follows aspectingSet); the failure of a file that cannot be read or holds a
// malformed number.
platform::FileResult<OrbTable> readOrbFile(std::string_view dosName);

// Rewrites an orb file from the table through a temporary file, so that a failure never leaves
// half a file.
void writeOrbFile(std::string_view dosName, const OrbTable& table);

}  // namespace chartdata
