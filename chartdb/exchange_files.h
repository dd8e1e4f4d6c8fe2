// Chart collections that travel between programs: the AAF exchange format of the birth-data
// collections and of the astrologers' programs, and CSV for spreadsheets, chosen by the file's
// extension. Both are written in UTF-8; a file that is not UTF-8 is read as Latin-1.
//
// AAF, one record:
//   #A93:name,first name,sex,day.month.year,hour:minute:second,place,country
//   #B93:*,40n24,3w41,1he00,0          (Julian day, latitude, longitude, zone east or west, summer hour)
//   #COM:comment                        (with this program's type and sex markers)
//   #ORR:time error in hours,entry date day.month.year hour:minute
// The #ORR chunk is this program's: the other readers pass over it. A name or place holding a
// comma is split there into the two fields of the format ("Picasso, Pablo"; "Paris, Francia") and
// joined again on reading.
//
// CSV: a header line naming the columns nombre, fecha, hora, diferencia (hours added to local time
// to give universal time, or a zone name such as Europe/Madrid), latitud, longitud (degrees, north
// and east positive), lugar, comentario, error, alta; the English names and any order are read too,
// and a file whose header holds more ";" than "," is read with ";" between fields and "," as the
// decimal point.
//
// Reading never stops at a bad line: it is reported with its number and left out.
#pragma once

#include "chartdata/birth_record.h"
#include "chartdb/database_files.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chartdb {

enum class ExchangeFormat { aaf, csv };
// By the extension of the name (.aaf, .csv in any case); nothing for another.
std::optional<ExchangeFormat> exchangeFormatOf(std::string_view fileName);

// What the reader asks of the atlas for a record that lacks it.
struct ExchangeLookups {
    // The coordinates (latitude, longitude) of a place (code page 437).
    std::function<std::optional<std::pair<double, double>>(std::string_view place)> placeCoordinates;
    // The Greenwich difference the place's zone proposes for the record's date and time.
    std::function<std::optional<double>(const chartdata::BirthRecord& record)> proposedDifference;
    // The Greenwich difference of a named zone at the record's date and time.
    std::function<std::optional<double>(std::string_view zone, const chartdata::BirthRecord& record)> zoneDifference;
};

struct BadLine {
    int line = 0;        // 1-based
    std::string reason;  // code page 437
};
struct ExchangeReading {
    std::vector<LoadedEntry> entries;
    std::vector<BadLine> bad;
};

// entryDate: the entry moment of records that do not carry one (the file's date).
ExchangeReading readExchange(ExchangeFormat format, std::string_view bytes, const chartdata::BirthRecord& entryDate,
                             const ExchangeLookups& lookups);
std::string writeExchange(ExchangeFormat format, const std::vector<LoadedEntry>& entries);

// The lookups of the working directory's atlas: geo.dat for places, geo.zon and zonas.dat for zones.
ExchangeLookups atlasLookups();

}  // namespace chartdb
