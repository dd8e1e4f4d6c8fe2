#include "chartdata/settings.h"

namespace chartdata {

namespace {

// The standard EGA colours as 6-bit DAC levels, the start of the colour settings' RGB table.
constexpr std::array<std::array<std::uint8_t, 3>, 16> standardPalette{{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

Settings makeDefaults() {
    Settings s;
    s.planetColour.fill(15);
    s.planetBackColour.fill(15);
    s.signGlyphColour.fill(15);
    s.signFillColour.fill(15);
    s.aspectColour.fill(15);
    s.aspectColour.back() = 0;
    s.parallelColour = {15, 15, 0};
    s.paletteRgb = standardPalette;
    return s;
}

}  // namespace

Settings& settings() {
    static Settings store = makeDefaults();
    return store;
}

void loadSettingsDefaults() { settings() = makeDefaults(); }

}  // namespace chartdata
