// The settings store: the process-wide record of options, file names, directories and display
// values that every module reads and the commands change. It starts from its defaults on every
// run and is never saved. It lives here, in the library all three programs share, because the
// chart database editor starts from the same defaults.
#pragma once

#include "astro/ayanamsa.h"
#include "astro/houses.h"

#include <array>
#include <cstdint>
#include <string>

namespace chartdata {

struct Settings {
    std::string baseName = "orr";  // configuration files: baseName + ".cfg", baseName + ".orb"

    // Directories: empty (the current directory) or ending in "\" or ":".
    std::string bgiDir, geoDir, chartDir, starsDir, mapDir, fontDir;
    std::string chartFileName = "CARTAS.DAT";
    std::string recordFileName = "registro.orr";

    // Modes the command loop toggles.
    bool heliocentric = false;
    bool fastCalculation = false;
    bool noColour = false;
    bool synastry = false;
    bool secondChartValid = false;
    bool rotatePrint = false;
    bool redrawAfterRevolution = true;
    astro::HouseSystem houseSystem = astro::HouseSystem::placidus;
    double harmonic = 1.0;
    double previousHarmonic = 1.0;
    int exportCount = 0;

    // Display values of the chart wheel and its sister screens.
    std::uint16_t vectorMask = 0x07FE;
    double orbDivisor = 1.0;
    bool sideTable = true;
    bool extendedFrame = false;
    bool skipNode = false;
    bool trueNode = false;  // charts, transits and point codes take the true node, not the mean one
    // The points charts show besides the sixteen, bit p for the chart's extra point p (Lilith,
    // Chiron, Ceres, Pallas, Juno, Vesta).
    std::uint8_t extraPoints = 0;
    astro::Zodiac zodiac{};  // the zodiac of every longitude the charts, searches and lists give
    bool applyingOnly = false;
    bool harmonicVectors = false;
    // The harmonics of the vectors, by key ("1234567890abcdefghij": 1 to 20), in drawing order,
    // and how they are drawn (1-6). The first four show the conjunction, the opposition, the
    // trine and the square; style 3 draws both the rays and the outline of each star.
    std::string vectorHarmonics = "1234";
    int vectorStyle = 3;
    // The fans of the planetary groupings; the colour is set at start-up from the screen.
    int groupFillStyle = 10;
    int groupFillColour = 8;
    bool fillSignSectors = true;
    bool solidFills = false;
    bool solidGlyphBackgrounds = false;
    int glyphBackgroundStyle = 0;  // 0 none, 1 ellipse, 2 box
    bool thickLines = false;
    bool thickAspectLines = false;
    int fontVariant = 0;
    bool showMotionArcs = false;
    int motionArcCount = 10;
    int motionArcColour = 0;  // set at start-up from the Paper or Ink slot
    int innerRingReduction = 0;  // world units taken off the inner ring of the wheel
    int planetRingOffset = 0;    // world units added to the radius of the planet glyphs

    // Colour tables (BGI colour numbers); the store's defaults give the wheel's colours.
    std::array<std::uint8_t, 16> planetColour{};
    std::array<std::uint8_t, 16> planetBackColour{};
    std::array<std::uint8_t, 13> signGlyphColour{};  // 1..12 used
    std::array<std::uint8_t, 13> signFillColour{};   // 1..12 used
    std::uint8_t ringColour{}, ringColourH4{}, ringColourH5{}, ringColourH7{}, ringColourH9{};
    std::uint8_t cuspColour{}, angleColour{};
    std::uint8_t tableColour{}, retroColour{};
    std::array<std::uint8_t, 12> aspectColour{};   // 0..10, then 0
    std::array<std::uint8_t, 3> parallelColour{};  // parallel, contraparallel, then 0
    // The 16-entry RGB table of the colour settings: red, green, blue levels 0..63.
    std::array<std::array<std::uint8_t, 3>, 16> paletteRgb{};

    bool harmonicAspectMode = false;
    double harmonicAspectHarmonic = 7;
    double harmonicAspectOrb = 15.0;
    int harmonicAspectColour = 15;

    // The system clock at start-up, and the default place of new charts, which the extended
    // commands fill during start-up.
    struct {
        int year = 0, month = 0, day = 0, dayOfWeek = 0;
    } startDate;
    struct {
        int hour = 0, minute = 0, second = 0, hundredths = 0;
    } startTime;
    struct {
        double latitude = 0, longitude = 0, greenwichDifference = 0;
        std::string name;
    } homePlace;
};

// The program's one settings store.
Settings& settings();

// Fills the store with its defaults.
void loadSettingsDefaults();

}  // namespace chartdata
