// The world map mundi.rlb: coastlines and borders at three levels of detail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace extended {

struct MapLine {
    bool border = false;                    // else a coastline
    std::vector<std::int16_t> coordinates;  // longitude, latitude pairs, hundredths of a degree
};

// The polylines of one level (0 fine, 1 medium, 2 coarse). A file that is missing, of another
// kind or cut short gives the lines read up to the fault (none when the header is wrong).
std::vector<MapLine> readMapLevel(const std::string& path, int level);

// What the detail letters "0" to "5" of the world map choose: the level, and whether the
// borders are drawn.
struct MapDetail {
    int level;
    bool borders;
};
MapDetail mapDetail(char letter);

}  // namespace extended
