#include "chartdata/settings.h"

namespace chartdata {

namespace {

// The standard EGA colours as 6-bit DAC levels, the start of the colour settings' RGB table.
constexpr std::array<std::array<std::uint8_t, 3>, 16> standardPalette{{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

// The colours of the chart wheel. The planets, signs and aspects take odd colour numbers: a
// two-colour screen keeps only the lowest bit of a colour, so these all show there as ink. The
// sign sector fills, which two-colour screens never draw, differ from every ring colour, since the
// fill of a sector stops at the ring's colour. The ring, cusp, angle and table colours are those of
// the colour scheme's slots: LightGrey, Red, Cyan, Yellow, Blue, Ink and Magenta.
// Rows: node, Sun, Moon, Mercury ... Pluto, Fortune, "Infortunio", Antivertex.
constexpr std::array<std::uint8_t, 16> wheelPlanetColours = {7, 15, 11, 9, 13, 13, 11, 7,
                                                            3, 9, 5, 7, 7, 7, 7, 7};
// By sign, Aries to Pisces (index 0 unused): fire, earth, air and water.
constexpr std::array<std::uint8_t, 13> wheelSignGlyphColours = {0,  15, 15, 15, 15, 15, 15,
                                                               15, 15, 15, 15, 15, 15};
constexpr std::array<std::uint8_t, 13> wheelSignFillColours = {0,  12, 2, 6, 9, 12, 2,
                                                              6, 9,  12, 2, 6, 9};
// By aspect type, co tr sx qt bq ss op cu sq sc qn: the hard aspects in magenta, the easy ones in
// cyan and blue, the minor ones darker.
constexpr std::array<std::uint8_t, 12> wheelAspectColours = {15, 11, 9, 3, 3, 1, 13, 13, 5, 5, 3, 0};

void setWheelColours(Settings& s) {
    s.planetColour = wheelPlanetColours;
    s.planetBackColour.fill(1);
    s.signGlyphColour = wheelSignGlyphColours;
    s.signFillColour = wheelSignFillColours;
    s.aspectColour = wheelAspectColours;
    s.ringColour = 7;
    s.ringColourH4 = 4;
    s.ringColourH5 = 3;
    s.ringColourH7 = 14;
    s.ringColourH9 = 1;
    s.cuspColour = 7;
    s.angleColour = 15;
    s.tableColour = 7;
    s.retroColour = 5;
}

Settings makeDefaults() {
    Settings s;
    setWheelColours(s);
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
