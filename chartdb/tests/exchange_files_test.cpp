// The AAF and CSV collections: what chartdb writes reads back as the chart file would hold it,
// bad lines are left out with their numbers, and a record without its Greenwich difference takes
// the zone's proposal.
#include "chartdb/exchange_files.h"

#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace chartdb {
namespace {

using chartdata::BirthRecord;

// A few hundred records with what makes a format stumble: accents, commas, quotes, southern and
// western places, fractions of an hour, events and persons of each sex, empty comments.
std::vector<LoadedEntry> collection() {
    const char* names[] = {"Pablo Picasso", "Picasso, Pablo", "Ana \"la Grande\" Peña", "Ñandú Íñiguez", "X", ""};
    const char* places[] = {"Málaga", "Paris, Francia", "Nueva York", "", "São Paulo"};
    const char* comments[] = {":P:V:pintor, malagueño", ":E:N:terremoto", ":P:H:", ":P:N:sin sexo", "", "SIN MARCAS"};
    std::vector<LoadedEntry> entries;
    for (int k = 0; k < 300; ++k) {
        BirthRecord r;
        // Names and comments both cycle by six, so a name keeps its comment, while places cycle by
        // five. The number k tells the names apart, except the empty one (k = 5, 11, 17 and so
        // on), which stays empty to cover records without a name.
        r.name = platform::cp437(names[k % 6]) + (k % 6 == 5 ? "" : " " + std::to_string(k));
        r.place = platform::cp437(places[k % 5]);
        // Every seventh record is ancient: k = 0 gives -44, k = 42 gives -2 and k = 49 gives 5.
        // Year 0 would need k = 44, no multiple of 7, so it does not occur. The others lie from
        // 1800 to 2029.
        r.year = std::int16_t(k % 7 == 0 ? -44 + k : 1800 + k % 230);
        r.month = std::int16_t(1 + k % 12);
        // Days stop at 28, so the date exists in every month.
        r.day = std::int16_t(1 + k % 28);
        r.hour = std::int16_t(k % 24), r.minute = std::int16_t(k % 60), r.second = std::int16_t((k * 7) % 60);
        // The remainder folds the latitude back before it reaches 90: k = 295 gives 89.96, k = 296
        // gives -89.41. Longitude falls from 179.99 to -175.82 and the difference climbs from -12
        // to 11.92.
        r.latitude = -89.99 + std::fmod(0.61 * k, 179.98);
        r.longitude = 179.99 - 1.19 * k;
        r.greenwichDifference = -12 + 0.08 * k;
        r.timeError = 0.01 * (k % 50);
        BirthRecord moment;
        moment.year = std::int16_t(1990 + k % 30), moment.month = std::int16_t(1 + k % 12), moment.day = 5;
        moment.hour = std::int16_t(k % 24), moment.minute = std::int16_t((k * 13) % 60);
        LoadedEntry e{newEntry(r, moment), platform::cp437(comments[k % 6])};
        entries.push_back(e);
    }
    return entries;
}

// The date handed to the readers as the file's own. The entry moments of collection() end in 2019,
// so 2027 in a record shows that it came from here.
BirthRecord fileDate() {
    BirthRecord d;
    d.year = 2027, d.month = 1, d.day = 2, d.hour = 8;
    return d;
}

// No atlas: every record must carry its own coordinates and difference.
const ExchangeLookups noAtlas;

// Compares chart lines rather than fields: both sides go through chartLineOf, so they must agree
// as far as the chart file's text does, not to the last bit of each double.
TEST(ExchangeFiles, WhatIsWrittenReadsBackAsTheChartFileHoldsIt) {
    const std::vector<LoadedEntry> written = collection();
    for (const ExchangeFormat format : {ExchangeFormat::aaf, ExchangeFormat::csv}) {
        SCOPED_TRACE(format == ExchangeFormat::aaf ? "AAF" : "CSV");
        const std::string file = writeExchange(format, written);
        const ExchangeReading read = readExchange(format, file, fileDate(), noAtlas);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(read.bad.empty()) << read.bad.front().line << ": " << read.bad.front().reason;
        ASSERT_EQ(read.entries.size(), written.size());
        for (std::size_t k = 0; k < written.size(); ++k)
            ASSERT_EQ(chartLineOf(read.entries[k].entry, read.entries[k].comment),
                      chartLineOf(written[k].entry, written[k].comment))
                << k;
    }
}

TEST(ExchangeFiles, TheFormatsAsOtherProgramsWriteThem) {
    const std::string aaf =
        "#: a collection of another program\r\n"
        "#A93:Einstein,Albert,m,14.3.1879,11:30,Ulm,D\r\n"
        "#B93:2407512.9,48n24,9e59,0he40,0\r\n"
        "#COM:physicist,\r\n"
        "  theory of relativity\r\n"
        "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n"
        "#B93:*,49n05,8e11,1he,0\n"
        "#ZNAM:CET\n";
    // The first record has CR LF ends and a #COM text continued on an indented line, the second
    // has LF ends and "1he" without minutes. The "#:" and #ZNAM lines must pass without being
    // reported.
    const ExchangeReading a = readExchange(ExchangeFormat::aaf, aaf, fileDate(), noAtlas);
    ASSERT_TRUE(a.bad.empty()) << a.bad.front().reason;
    ASSERT_EQ(a.entries.size(), 2u);
    const BirthRecord& einstein = a.entries[0].entry.record;
    EXPECT_EQ(einstein.name, "Einstein, Albert");
    EXPECT_EQ(einstein.place, "Ulm, D");
    EXPECT_EQ(einstein.year, 1879);
    EXPECT_NEAR(einstein.latitude, 48.4, 1e-9);
    EXPECT_NEAR(einstein.longitude, 9 + 59 / 60.0, 1e-9);
    // Differences are negative to the east, so "0he40" becomes -40/60, and the "1he" of the second
    // record -1.
    EXPECT_NEAR(einstein.greenwichDifference, -40 / 60.0, 1e-9);
    EXPECT_EQ(einstein.sex, 'V');
    EXPECT_EQ(a.entries[0].comment, ":P:V:physicist, theory of relativity");
    EXPECT_NEAR(a.entries[1].entry.record.greenwichDifference, -1, 1e-9);
    EXPECT_EQ(a.entries[1].entry.entryMoment.year, 2027);  // the file's date

    // A spreadsheet of a Spanish locale: ";" between fields, "," as the decimal point, Latin-1.
    const std::string csv =
        "Lugar;Nombre;Fecha;Hora;Latitud;Longitud;Diferencia\n"
        "M\xE1laga;Pablo Ruiz;25/10/1881;23:15;36,72;-4,42;0,29\n";
    // The header decides which column is which, so Lugar may come before Nombre. With ";" as the
    // separator, the comma in "-4,42" is read as a decimal point.
    const ExchangeReading c = readExchange(ExchangeFormat::csv, csv, fileDate(), noAtlas);
    ASSERT_TRUE(c.bad.empty()) << c.bad.front().reason;
    ASSERT_EQ(c.entries.size(), 1u);
    EXPECT_EQ(c.entries[0].entry.record.place, platform::cp437("Málaga"));
    EXPECT_NEAR(c.entries[0].entry.record.longitude, -4.42, 1e-9);
    EXPECT_NEAR(c.entries[0].entry.record.greenwichDifference, 0.29, 1e-9);
    EXPECT_EQ(c.entries[0].comment, ":E:N:");
}

TEST(ExchangeFiles, BadLinesAreReportedWithTheirNumbersAndTheRestRead) {
    const std::string aaf =
        "stray text\n"                                     // 1
        "#A93:Bueno,Uno,f,1.1.1950,10:00,Madrid,E\n"       // 2
        "#B93:*,40n24,3w41,1he00,0\n"                      // 3
        "#A93:Malo,Fecha,m,31.2.1950,10:00,Madrid,E\n"     // 4
        "#B93:*,40n24,3w41,1he00,0\n"                      // 5
        "#A93:Malo,Lugar,m,1.1.1950,10:00,Madrid,E\n"      // 6
        "#B93:*,95n00,3w41,1he00,0\n"                      // 7
        "#A93:Malo,Hora,m,1.1.1950,25:00,Madrid,E\n"       // 8
        "#A93:Bueno,Dos,m,2.1.1950,*,Madrid,E\n"           // 9
        "#B93:*,40n24,3w41,1he00,1\n";                     // 10
    const ExchangeReading a = readExchange(ExchangeFormat::aaf, aaf, fileDate(), noAtlas);
    ASSERT_EQ(a.entries.size(), 2u);
    EXPECT_EQ(a.entries[1].entry.record.timeError, 12);  // a time not known: noon, half a day either way
    // The last field of this #B93 is 1, which adds an hour to 1he00: -1 becomes -2.
    EXPECT_NEAR(a.entries[1].entry.record.greenwichDifference, -2, 1e-9);  // summer time
    std::vector<int> lines;
    for (const BadLine& bad : a.bad) lines.push_back(bad.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 4, 7, 8}));

    const std::string csv =
        "nombre,fecha,hora,diferencia,latitud,longitud,lugar,comentario\n"  // 1
        "Bueno,1950-01-01,10:00,-1,40.4,-3.7,Madrid,\"uno, dos\"\n"         // 2
        "Malo,1950-13-01,10:00,-1,40.4,-3.7,Madrid,\n"                      // 3
        "Malo,1950-01-01,10:00,-1,norte,-3.7,Madrid,\n"                     // 4
        "Bueno,1950-01-01,10:00,-1,40.4,-3.7,Madrid,\"dos\n"                // 5
        "líneas\\b\"\n"                                                       // 6
        "Malo,1950-01-01,10:00,-1,40.4,-3.7,Madrid,\"sin cerrar\n";         // 7
    const ExchangeReading c = readExchange(ExchangeFormat::csv, csv, fileDate(), noAtlas);
    ASSERT_EQ(c.entries.size(), 2u);
    EXPECT_EQ(c.entries[0].comment, ":E:N:uno, dos");
    // A line break or a backslash would break the chart line.
    EXPECT_EQ(c.entries[1].comment, platform::cp437(":E:N:dos líneas/b"));
    lines.clear();
    for (const BadLine& bad : c.bad) lines.push_back(bad.line);
    // Lines are counted as they stand in the file: the header is 1, and the quoted comment running
    // over 5 and 6 leaves the next record at 7, refused for its unclosed quote.
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 7}));

    // Neither "a" nor "b" names a known column, so the file is refused once, at its header, and
    // the row below adds no second report.
    const ExchangeReading headless = readExchange(ExchangeFormat::csv, "a,b\n1,2\n", fileDate(), noAtlas);
    EXPECT_TRUE(headless.entries.empty());
    ASSERT_EQ(headless.bad.size(), 1u);
    EXPECT_EQ(headless.bad[0].line, 1);
}

TEST(ExchangeFiles, AMissingDifferenceTakesTheZonesProposal) {
    ExchangeLookups atlas;
    atlas.placeCoordinates = [](std::string_view place) -> std::optional<std::pair<double, double>> {
        if (place == "Madrid") return std::pair{40.4, -3.7};
        return std::nullopt;
    };
    // Summer time in Madrid from April to September.
    atlas.proposedDifference = [](const BirthRecord& r) -> std::optional<double> {
        if (r.place != "Madrid") return std::nullopt;
        return r.month >= 4 && r.month <= 9 ? -2.0 : -1.0;
    };
    // Gives -1 whatever the date, while the place's proposal is -2 in July. The CSV rows below are
    // all of July, so the value read tells which lookup supplied it.
    atlas.zoneDifference = [](std::string_view zone, const BirthRecord&) -> std::optional<double> {
        if (zone == "Europe/Madrid") return -1.0;
        return std::nullopt;
    };
    const std::string aaf =
        "#A93:Verano,,f,1.7.1980,10:00,Madrid,*\n#B93:*,*,*,*,0\n"
        "#A93:Invierno,,f,1.1.1980,10:00,Madrid,*\n"
        "#A93:Lejos,,f,1.1.1980,10:00,Atlantis,*\n";
    // Verano has a #B93 full of stars and Invierno none at all; both are completed from the atlas.
    // It knows only the exact text "Madrid", so the country "*" must not be joined to the place.
    const ExchangeReading a = readExchange(ExchangeFormat::aaf, aaf, fileDate(), atlas);
    ASSERT_EQ(a.entries.size(), 2u);
    EXPECT_EQ(a.entries[0].entry.record.greenwichDifference, -2);
    EXPECT_EQ(a.entries[0].entry.record.latitude, 40.4);
    EXPECT_EQ(a.entries[1].entry.record.greenwichDifference, -1);
    ASSERT_EQ(a.bad.size(), 1u);
    EXPECT_EQ(a.bad[0].line, 4);

    const std::string csv =
        "name,date,time,zone,latitude,longitude,place\n"
        "Zona,1980-07-01,10:00,Europe/Madrid,40.4,-3.7,\n"
        "Propuesta,1980-07-01,10:00,,40.4,-3.7,Madrid\n"
        "Nada,1980-07-01,10:00,Mars/Olympus,40.4,-3.7,\n";
    // "Zona" has a zone but no place, "Propuesta" a place but no zone. "Nada" has an unknown zone
    // and no place, so nothing can supply its difference and it is refused.
    const ExchangeReading c = readExchange(ExchangeFormat::csv, csv, fileDate(), atlas);
    ASSERT_EQ(c.entries.size(), 2u);
    EXPECT_EQ(c.entries[0].entry.record.greenwichDifference, -1);
    EXPECT_EQ(c.entries[1].entry.record.greenwichDifference, -2);
    ASSERT_EQ(c.bad.size(), 1u);
    EXPECT_EQ(c.bad[0].line, 4);
}

// Damage at random places never stops a reading, and what is read holds values a chart can have.
TEST(ExchangeFiles, RandomDamageLeavesRecordsWithinRange) {
    std::vector<LoadedEntry> few = collection();
    few.resize(12);
    // The C++ standard fixes this engine's sequence and the code takes plain remainders of it, so
    // the seed gives the same numbers on every platform.
    std::mt19937 random(20270102);
    // Separators, quotes, line ends, hemisphere letters and pieces of the #A93 and #B93 tags, then
    // a UTF-8 pair and the byte FF, which UTF-8 does not use.
    const std::string noise = "0123456789.,;:-+*#\"\r\nnswehA93B\xc3\xa1\xff";
    for (const ExchangeFormat format : {ExchangeFormat::aaf, ExchangeFormat::csv}) {
        const std::string good = writeExchange(format, few);
        for (int round = 0; round < 1500; ++round) {
            std::string text = good;
            // One to six changes, drawn once. The text must not be empty when a position is drawn,
            // since a remainder by zero is undefined, and one erase can take thirty characters.
            for (int k = 0, changes = 1 + int(random() % 6); k < changes && !text.empty(); ++k) {
                const std::size_t at = random() % text.size();
                const char c = noise[random() % noise.size()];
                switch (random() % 3) {
                case 0: text[at] = c; break;
                case 1: text.insert(at, 1, c); break;
                default: text.erase(at, 1 + random() % 30); break;
                }
            }
            const ExchangeReading read = readExchange(format, text, fileDate(), noAtlas);
            // Six is the largest number of changes, so the bound allows one extra record for each.
            ASSERT_LE(read.entries.size(), few.size() + 6);
            for (const LoadedEntry& e : read.entries) {
                const BirthRecord& r = e.entry.record;
                // A NaN fails these checks too, as its comparisons are false.
                ASSERT_TRUE(std::fabs(r.latitude) <= 90 && std::fabs(r.longitude) <= 180) << text;
                ASSERT_TRUE(std::fabs(r.greenwichDifference) <= 14 && r.month >= 1 && r.month <= 12) << text;
                ASSERT_TRUE(r.name.size() <= chartdata::maxNameLength && e.comment.size() <= maxCommentLength) << text;
                // The chart file holds one record per line, so a line end left inside would split
                // it.
                ASSERT_EQ(chartLineOf(e.entry, e.comment).find_first_of("\r\n"), std::string::npos) << text;
            }
        }
    }
}

TEST(ExchangeFiles, TheFormatComesFromTheExtension) {
    // Upper or lower case makes no difference. A name that is nothing but the extension gives no
    // format, just as an unknown extension does.
    EXPECT_EQ(exchangeFormatOf("cartas.AAF"), ExchangeFormat::aaf);
    EXPECT_EQ(exchangeFormatOf("hoja.csv"), ExchangeFormat::csv);
    EXPECT_EQ(exchangeFormatOf("cartas.dat"), std::nullopt);
    EXPECT_EQ(exchangeFormatOf(".csv"), std::nullopt);
}

}  // namespace
}  // namespace chartdb
