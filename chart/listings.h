// The text listings of a chart: the chart data listing here, the coefficient and majority tables
// in coefficients.h. A listing goes to the text screen or to the printer port, and both share the
// output stream and the two lines of birth data below.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/birth_record.h"

#include <string_view>

namespace chart {

// Where a listing goes: the text screen ("pantalla") or the printer ("impresora").
enum class Destination { screen, printer };

// The stream a listing writes to: the console of the installed platform, or its printer port
// with the CR LF line ends a printer expects, or a text laid out as for the printer (the pages of
// a PDF). Texts are code page 437.
class ListingOutput {
public:
    explicit ListingOutput(Destination destination);
    explicit ListingOutput(std::string& paper) : toPrinter_(true), paper_(&paper) {}
    bool toPrinter() const { return toPrinter_; }
    ListingOutput& operator<<(std::string_view text);
    void lineEnd();
    // A line end on paper only: the empty lines between blocks, and the end of lines that on the
    // screen run on into the next.
    void printerLineEnd();
    // On the screen, a listing longer than the screen goes on on a page of its own: the user is
    // asked for a key, and the screen is cleared. Nothing on paper, which has room.
    void screenPageBreak();

private:
    bool toPrinter_;
    std::string* paper_ = nullptr;
};

// The chart's mode in three columns: "(H)" heliocentric, "(v)" simplified, "(h)" both, else blank.
std::string_view modeTag(const ChartRecord& chart);

// Line 1 of every listing: name, local time, Greenwich difference and date, not ended.
void writeBirthLine(ListingOutput& out, const chartdata::BirthRecord& birth);
// Line 2: place, latitude and longitude, not ended.
void writePlaceLine(ListingOutput& out, const chartdata::BirthRecord& birth);

// Birth data, sidereal time, lunar phase angle, cusps, Antivertex, bodies and the two derived
// points with position, house position, declination, right ascension, altitude and daily motion,
// with the element and quality counts beside the cusps; then the extra points the chart shows,
// which on the screen go with the derived points onto a second page when the first is full.
void chartDataListing(const chartdata::BirthRecord& birth, const ChartRecord& chart,
                      Destination destination);
void chartDataListing(const chartdata::BirthRecord& birth, const ChartRecord& chart, ListingOutput& out);

}  // namespace chart
