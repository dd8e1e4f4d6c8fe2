/*
 * Reads the star catalogue from fixed columns and the star marks from fixed-size binary records,
 * and holds the magnitude rules that pick a star's mark, its rank and its orb. A bad catalogue
 * line costs only that line, while a short marks file gives up every mark.
 */
#include "extended/star_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

namespace extended {

namespace {

bool readNumber(const std::string& line, std::size_t from, std::size_t length, double& value) {
    const char* begin = line.data() + from;
    const char* end = begin + length;
    while (begin < end && *begin == ' ') ++begin;
    // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first.
    if (begin < end && *begin == '+') ++begin;
    const auto [rest, error] = std::from_chars(begin, end, value);
    // Only blanks may follow the number, and a blank field fails; isfinite turns away "inf" and
    // "nan", which from_chars would accept.
    return error == std::errc() && std::all_of(rest, end, [](char c) { return c == ' '; }) &&
           std::isfinite(value);
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

std::vector<CatalogueStar> readStarCatalogue(const std::string& path) {
    std::vector<CatalogueStar> stars;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        // The designation ends at column 46 + 11 = 57, so shorter lines would be read past their
        // end; the name after it is optional.
        if (line.size() < 57) continue;
        CatalogueStar star;
        CatalogueEntry& p = star.position;
        if (!readNumber(line, 0, 10, p.rightAscension) ||
            !readNumber(line, 11, 10, p.declination) ||
            !readNumber(line, 22, 8, p.properMotionRa) ||
            !readNumber(line, 31, 8, p.properMotionDec) || !readNumber(line, 40, 5, star.magnitude))
            continue;
        if (p.rightAscension < 0 || p.rightAscension >= 360 || std::fabs(p.declination) > 90)
            continue;
        star.designation = trimmed(line.substr(46, 11));
        if (line.size() > 58) star.name = trimmed(line.substr(58, 20));
        stars.push_back(std::move(star));
    }
    return stars;
}

std::array<GlyphRecord, 26> readStarMarks(const std::string& path) {
    std::array<GlyphRecord, 26> marks{};
    std::ifstream file(path, std::ios::binary);
    for (GlyphRecord& record : marks)
        if (!file.read(reinterpret_cast<char*>(record.data()), record.size())) return {};
    return marks;
}

int markIndex(double magnitude, bool lowRes) {
    // Magnitude 2.3 gives 3, or 11 in low resolution; -1.4 gives 0 and 6.0 or fainter gives 7.
    const int magnitudeClass = std::clamp(static_cast<int>(std::floor(magnitude)) + 1, 0, 7);
    return magnitudeClass + (lowRes ? 8 : 0);
}

bool isPrincipalStar(const CatalogueStar& star, double magnitudeLimit) {
    return star.magnitude <= magnitudeLimit || !star.name.empty();
}

double brightnessOrb(double orbAtMagnitude4, double magnitude) {
    // The factor is 2.5 at magnitude 1, 1 at magnitude 4, and stays at 0.25 from 5.5 on, so the
    // orb never reaches zero or turns negative for faint stars.
    return orbAtMagnitude4 * std::max(0.25, 3 - magnitude / 2);
}

}  // namespace extended
