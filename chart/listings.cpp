#include "chart/listings.h"

#include "astro/angles.h"
#include "astro/houses.h"
#include "astro/time.h"
#include "astro/transforms.h"
#include "chart/chart_computation.h"
#include "chart/coefficients.h"
#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"
#include "platform/codepage.h"
#include "platform/platform.h"

#include <array>
#include <ranges>
#include <string>

namespace chart {

namespace {

using chartdata::integerText;
using chartdata::realText;

// A point derived from three others: base + added - subtracted.
struct DerivedPoint {
    int base, subtracted, added;
    std::string_view label;  // 10 characters
};

constexpr std::array<DerivedPoint, 2> derivedPoints = {{
    {ascendant, sun, moon, "Fortuna   "},
    {ascendant, saturn, mars, "Infortunio"},
}};

// House labels of 10 characters, houses 1..12.
constexpr std::array<std::string_view, 13> houseLabels = {
    "",           "Asc       ", "  2       ", "  3       ", "I C       ", "  5       ",
    "  6       ", "Dsc       ", "  8       ", "  9       ", "M C       ", " 11       ",
    " 12       ",
};

// The cusps' labels where I and X are not the angles.
constexpr std::array<std::string_view, 13> cuspNumberLabels = {
    "",           "  1       ", "  2       ", "  3       ", "  4       ", "  5       ",
    "  6       ", "  7       ", "  8       ", "  9       ", " 10       ", " 11       ",
    " 12       ",
};

// Beside the cusp rows and the Antivertex: fire, earth, air, water, cardinal, fixed, mutable.
constexpr std::array<std::string_view, 7> countLabels = {
    "Fue ", "Tie ", "Air ", "Agu ", "Car ", "Fij ", "Mut ",
};

// The cusp rows, from the Midheaven down to the third house.
constexpr std::array<int, 6> cuspRowHouses = {10, 11, 12, 1, 2, 3};

// What every row of a point shows after its label and zodiacal position: house and degrees
// passed in it, declination, right ascension and altitude.
struct SkyPlace {
    double mundanePosition;
    double declination;
    double rightAscension;
};

void writeSkyPlace(ListingOutput& out, const SkyPlace& place, double ramc, double phi) {
    out << integerText(astro::truncate(place.mundanePosition), 3)
        << realText(astro::fracPart(place.mundanePosition) * 30, 5, 1)
        << astro::latitudeText(place.declination) << realText(place.rightAscension, 7, 2)
        << realText(astro::altitude(place.rightAscension, place.declination, ramc, phi), 7, 2);
}

// A point of the ecliptic that the chart record does not hold, placed in the houses.
SkyPlace eclipticPointPlace(double lambda, const astro::Obliquity& eps, double ramc, double phi) {
    SkyPlace place{};
    astro::eclipticToEquatorial(lambda, 0, eps, place.rightAscension, place.declination);
    int quadrant = 0;
    astro::mundanePosition(ramc, astro::diurnalSemiArc(place.declination, phi),
                           place.rightAscension, place.mundanePosition, quadrant);
    return place;
}

std::string_view retrogradeMark(bool retrograde) { return retrograde ? "R  " : "   "; }

// Line 3: house system, local sidereal time and the Moon's elongation from the Sun.
void writeSiderealLine(ListingOutput& out, const ChartRecord& chart, double lst) {
    const std::string name(houseSystemName(chart.houseSystem));
    // A sidereal chart names its zodiac after the houses.
    const std::string zodiac = chart.zodiac.sidereal() ? zodiacTag(chart.zodiac) : "";
    if (out.toPrinter())
        out << platform::cp437("Casas (" + name + ")") << (zodiac.empty() ? "" : " " + zodiac)
            << "       ";
    else
        out << " " << name << " " << (zodiac.empty() ? "" : zodiac + " ");
    out << platform::cp437("T.S. ") << integerText(astro::truncate(lst), 3) << "h"
        << realText((lst - astro::intPart(lst)) * 60, 6, 2) << "m ";
    out << (out.toPrinter() ? platform::cp437("   A. Quorel ") : std::string(" "));
    out << realText(astro::normalize360(chart.longitude[moon] - chart.longitude[sun]), 8, 3);
    out.lineEnd();
    out.printerLineEnd();
}

// In the equal, whole-sign, Morinus and meridian houses cusps I and X are not the angles: the
// listing then gives the Midheaven and the Ascendant rows of their own, before the cusps, and
// the cusps their numbers.
bool anglesAreCusps(const ChartRecord& chart) {
    return chart.cusp[10] == chart.longitude[midheaven] &&
           chart.cusp[1] == chart.longitude[ascendant];
}

void writeAngleRows(ListingOutput& out, const ChartRecord& chart, double phi, double ramc) {
    const astro::Obliquity eps(chart.obliquity);
    for (const int angle : {midheaven, ascendant}) {
        const double lambda = chart.longitude[angle];
        out << "   " << houseLabels[angle == midheaven ? 10 : 1] << "  "
            << astro::zodiacalText(lambda);
        writeSkyPlace(out, eclipticPointPlace(tropicalLongitude(chart, lambda), eps, ramc, phi),
                      ramc, phi);
        out.lineEnd();
    }
}

void writeCuspRows(ListingOutput& out, const ChartRecord& chart, const MajorityCounts& counts,
                   double phi, double ramc) {
    const astro::Obliquity eps(chart.obliquity);
    const bool angles = anglesAreCusps(chart);
    if (!angles) writeAngleRows(out, chart, phi, ramc);
    for (std::size_t r = 0; r < cuspRowHouses.size(); ++r) {
        const int k = cuspRowHouses[r];
        double alpha = 0, delta = 0;
        astro::eclipticToEquatorial(tropicalLongitude(chart, chart.cusp[k]), 0, eps, alpha, delta);
        const std::string_view label = angles ? houseLabels[k] : cuspNumberLabels[k];
        out << "   " << label << "  " << astro::zodiacalText(chart.cusp[k])
            << integerText(k, 3) << "  0.0" << astro::latitudeText(delta) << realText(alpha, 7, 2)
            << realText(astro::altitude(alpha, delta, ramc, phi), 7, 2) << " || "
            << countLabels[r] << integerText(counts[r], 2);
        out.lineEnd();
    }
}

// The Antivertex of the birth latitude at the sidereal time of the listing (0 near the equator).
void writeAntivertexRow(ListingOutput& out, const ChartRecord& chart, const MajorityCounts& counts,
                        double lst, double ramc, double phi) {
    const double av = astro::antivertex(chart.houseSystem, lst, phi, 0);
    out << "   " << "Antivertex" << "  "
        << astro::zodiacalText(antivertexInZodiac(av, chart.ayanamsa, phi));
    writeSkyPlace(out, eclipticPointPlace(av, astro::Obliquity(chart.obliquity), ramc, phi), ramc,
                  phi);
    out << " || " << countLabels[6] << integerText(counts[6], 2);
    out.lineEnd();
    out.printerLineEnd();
}

void writeBodyRows(ListingOutput& out, const ChartRecord& chart, double ramc, double phi) {
    for (int i = node; i <= pluto; ++i) {
        out << retrogradeMark(i >= sun && chart.speed[i] < 0) << longNames[i] << " "
            << astro::zodiacalText(chart.longitude[i]);
        writeSkyPlace(out, {chart.mundanePosition[i], chart.declination[i],
                            chart.rightAscension[i]},
                      ramc, phi);
        out << dailyMotionText(chart.speed[i]);
        out.lineEnd();
    }
}

void writeBodiesHeading(ListingOutput& out, const ChartRecord& chart) {
    out << platform::cp437("Planetas ") << modeTag(chart)
        << platform::cp437("      Longitud  Pos. dom. ")
        << platform::cp437("Declin.   A. R.   Alt.  Mov./dia");
    out.lineEnd();
    out.printerLineEnd();
}

// Rows of the screen above the derived points: the birth line, the place and sidereal line,
// the cusps (with the angles' own rows where they are no cusps), the Antivertex, the heading and
// the eleven bodies.
int rowsAboveDerived(const ChartRecord& chart) {
    return 2 + static_cast<int>(cuspRowHouses.size()) + (anglesAreCusps(chart) ? 0 : 2) + 1 + 1 +
           computedBodyCount;
}

// How the rows after the bodies share the screen: on the first page when they fit, else on a
// second page after a key; the last row ends its line only while the screen has a row to spare,
// since a last line end on the bottom row would scroll the first row away.
struct ScreenLayout {
    bool secondPage = false;
    bool endLastRow = true;
};
ScreenLayout screenLayout(const ListingOutput& out, const ChartRecord& chart, int extraRows) {
    if (out.toPrinter()) return {};
    const int derivedRows = static_cast<int>(derivedPoints.size());
    const int rows = rowsAboveDerived(chart) + derivedRows + extraRows;
    if (rows <= platform::screenRows) return {false, rows < platform::screenRows};
    return {true, 1 + derivedRows + extraRows < platform::screenRows};
}

void writeDerivedRows(ListingOutput& out, const ChartRecord& chart, double ramc, double phi,
                      bool endLastRow) {
    const astro::Obliquity eps(chart.obliquity);
    PointTable longitude = chart.longitude;
    longitude[ascendant] = chart.cusp[1];
    for (const DerivedPoint& point : derivedPoints) {
        const double lambda = astro::normalize360(longitude[point.base] + longitude[point.added] -
                                                  longitude[point.subtracted]);
        const double v =
            chart.speed[point.base] + chart.speed[point.added] - chart.speed[point.subtracted];
        out << retrogradeMark(v < 0) << point.label << "  " << astro::zodiacalText(lambda);
        writeSkyPlace(out, eclipticPointPlace(tropicalLongitude(chart, lambda), eps, ramc, phi),
                      ramc, phi);
        out << dailyMotionText(v);
        if (endLastRow || &point != &derivedPoints.back()) out.lineEnd();
    }
}

void writeExtraRows(ListingOutput& out, const ChartRecord& chart, double ramc, double phi,
                    bool endLastRow) {
    int left = static_cast<int>(std::ranges::distance(shownExtraPoints(chart)));
    for (const int p : shownExtraPoints(chart)) {
        const ExtraPlace& place = chart.extra[p];
        out << retrogradeMark(place.speed < 0) << extraPointNames[p] << " "
            << astro::zodiacalText(place.longitude);
        writeSkyPlace(out, {place.mundanePosition, place.declination, place.rightAscension}, ramc,
                      phi);
        out << dailyMotionText(place.speed);
        if (endLastRow || --left > 0) out.lineEnd();
    }
}

}  // namespace

std::string_view modeTag(const ChartRecord& chart) {
    if (chart.heliocentric) return chart.simplified ? "(h)" : "(H)";
    return chart.simplified ? "(v)" : "   ";
}

ListingOutput::ListingOutput(Destination destination)
    : toPrinter_(destination == Destination::printer) {}

ListingOutput& ListingOutput::operator<<(std::string_view text) {
    if (paper_)
        paper_->append(text);
    else if (toPrinter_)
        platform::host().printer().write(text);
    else
        platform::host().console().write(text);
    return *this;
}

void ListingOutput::lineEnd() { *this << "\r\n"; }

void ListingOutput::printerLineEnd() {
    if (toPrinter_) lineEnd();
}

void ListingOutput::screenPageBreak() {
    if (toPrinter_) return;
    platform::Console& console = platform::host().console();
    console.write(platform::cp437("Pulse una tecla"));
    platform::Keyboard& keyboard = platform::host().keyboard();
    if (keyboard.readKey() == 0) keyboard.readKey();
    console.clrScr();
}

void writeBirthLine(ListingOutput& out, const chartdata::BirthRecord& birth) {
    out << birth.name << integerText(birth.hour, 4) << "h" << integerText(birth.minute, 3)
        << "m " << "(" << realText(birth.greenwichDifference, 5, 2) << "h)" << " /"
        << integerText(birth.day, 2) << "-" << integerText(birth.month, 2) << "-"
        << integerText(birth.year, 4);
}

void writePlaceLine(ListingOutput& out, const chartdata::BirthRecord& birth) {
    out << birth.place << chartdata::coordinateText(birth.latitude, "NS") << " / "
        << chartdata::coordinateText(birth.longitude, "EW");
}

void chartDataListing(const chartdata::BirthRecord& birth, const ChartRecord& chart,
                      Destination destination) {
    ListingOutput out(destination);
    chartDataListing(birth, chart, out);
}

void chartDataListing(const chartdata::BirthRecord& birth, const ChartRecord& chart, ListingOutput& out) {
    const double phi = birth.latitude;
    const std::string dayText =
        out.toPrinter() ? std::string() : realText(universalDayNumber(birth), 12, 4);
    // The sidereal time and the altitudes come from the Midheaven, which in the equal, whole-sign
    // and Morinus houses is not cusp X.
    double ramc = 0, midheavenDelta = 0;
    astro::eclipticToEquatorial(tropicalLongitude(chart, chart.longitude[midheaven]), 0,
                                astro::Obliquity(chart.obliquity), ramc, midheavenDelta);
    const double lst = ramc / 15;

    writeBirthLine(out, birth);
    out << dayText;
    out.lineEnd();
    writePlaceLine(out, birth);
    out.printerLineEnd();
    out.printerLineEnd();
    writeSiderealLine(out, chart, lst);

    const MajorityCounts counts = majorityCounts(chart);
    writeCuspRows(out, chart, counts, phi, ramc);
    writeAntivertexRow(out, chart, counts, lst, ramc, phi);

    writeBodiesHeading(out, chart);
    writeBodyRows(out, chart, ramc, phi);
    const int extraRows = static_cast<int>(std::ranges::distance(shownExtraPoints(chart)));
    const ScreenLayout layout = screenLayout(out, chart, extraRows);
    if (layout.secondPage) {
        out.screenPageBreak();
        writeBodiesHeading(out, chart);
    }
    writeDerivedRows(out, chart, ramc, phi, layout.endLastRow || extraRows > 0);
    writeExtraRows(out, chart, ramc, phi, layout.endLastRow);
}

}  // namespace chart
