// The star catalogue starsd.num and the star marks starsw.num as the star commands read them.
#pragma once

#include "extended/sky.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace extended {

struct CatalogueStar {
    CatalogueEntry position;
    double magnitude = 0;
    std::string designation, name;  // code page 437, blanks at the end cut
};

// Every well-formed line of the catalogue (a line whose numbers do not read is left out); empty
// when the file cannot be read.
std::vector<CatalogueStar> readStarCatalogue(const std::string& path);

// The 26 glyph records of the star marks; all empty (width 0) when the file is missing or short.
using GlyphRecord = std::array<std::uint8_t, 48>;
std::array<GlyphRecord, 26> readStarMarks(const std::string& path);

// The mark of a magnitude: glyph 1 for stars brighter than 0 ... 8 for 6 and fainter, 8 further
// on the 640 x 200 screen. 0-based.
int markIndex(double magnitude, bool lowRes);

}  // namespace extended
