/*
 * Turns search names and result records into fixed-column text and back, and saves and loads whole
 * tables as one such line per record. Writing and reading share one column layout, so a change of
 * width in momentText or recordLine must be matched in widenedBy and parseRecordLine. Reading does
 * not reject bad text: fields that are missing or no numbers count as zero. Only the file
 * operations report failure, as an error code together with the DOS name.
 */
#include "harmonics/zi_file.h"

#include "astro/angles.h"
#include "astro/time.h"
#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"
#include "platform/dosfile.h"
#include "platform/replacement.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace harmonics {

namespace {

using chartdata::integerText;
using chartdata::integerOrZero;

struct Clock {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
Clock clockOf(double moment) {
    Clock c;
    astro::dateFromDayNumber(moment, c.year, c.month, c.day, c.hour, c.minute, c.second);
    return c;
}

std::string dayMonthYear(const Clock& c) {
    return " " + chartdata::dateText(c.year, c.month, c.day) + " ";
}

// Columns first..first + length - 1 (from 1) of a line, as much of them as the line holds.
std::string_view columns(std::string_view line, std::size_t first, std::size_t length) {
    // substr throws when its start lies beyond the end, so a short line is answered with an empty
    // field here. A length that runs past the end is cut by substr itself.
    if (first > line.size()) return {};
    return line.substr(first - 1, length);
}

// The zodiacal text "ddd Sss mm.m " back into degrees; an unknown sign counts from Aries.
double angleOfZodiacalText(std::string_view text) {
    const std::string_view sign = columns(text, 5, 3);
    double signStart = 0;
    // The sign is compared with what zodiacalText writes for the start of each sign, so reader and
    // writer cannot differ in spelling. For 123.5 the fifth sign gives 120, the degrees 3 and the
    // minutes 30.0 / 60.
    for (int k = 0; k < 12; ++k)
        if (astro::zodiacalText(30.0 * k).substr(4, 3) == sign) signStart = 30.0 * k;
    return signStart + integerOrZero(columns(text, 1, 3)) +
           chartdata::realOrZero(columns(text, 8, 5)) / 60;
}

// Only a missing file or directory on the way counts as a path not found; all other failures to
// open are reported as access denied.
int openErrorOf(int error) {
    return error == ENOENT || error == ENOTDIR ? platform::runtime::pathNotFound
                                               : platform::runtime::accessDenied;
}

}  // namespace

std::string dateText(double moment) { return dayMonthYear(clockOf(moment)); }

std::string momentText(double moment) {
    const Clock c = clockOf(moment);
    // The hour is padded with a blank and the minute with a zero. With a year of four characters
    // the text is 18 characters long, and the blank at its end is the one widenedBy looks for.
    return " " + integerText(c.hour, 2) + ":" + chartdata::zeroPadded(c.minute, 2) +
           dayMonthYear(c);
}

std::string proposedFileName(bool heliocentric, const SearchName& search) {
    // Halves go to the even year: 1986.5 becomes 1986 and 1987.5 becomes 1988.
    const long year = astro::roundHalfEven(search.startYear);
    std::string name = std::string(1, heliocentric ? 'H' : 'G') + chartdata::zeroPadded(year, 4) +
                       search.mode + chartdata::zeroPadded(search.harmonic, 2) + ".ZI" +
                       (search.rule == GroupingRule::weightedGap ? 'M' : 'L');
    // This takes out every blank, a blank mode letter too, and the harmonic then stands one place
    // further left than parseFileName expects.
    std::erase(name, ' ');
    return name;
}

// The year runs from the second character to the mode letter: four characters, or five (the
// years before -999 and after 9999) when the sixth is a digit too.
std::size_t yearLength(std::string_view name) {
    // In G1900H06 the sixth character is the mode letter, so the year has four; in G-1000H07 it is
    // a digit, so the year has five. The cast is needed because isdigit is undefined for negative
    // characters.
    return name.size() > 5 && std::isdigit(static_cast<unsigned char>(name[5])) != 0 ? 5 : 4;
}

SearchName parseFileName(std::string_view name) {
    SearchName search;
    const std::size_t year = yearLength(name);
    search.startYear = integerOrZero(columns(name, 2, year));
    // The mode follows the year, at index 5 or 6, and the harmonic follows the mode. A name too
    // short to hold the letter gets a blank.
    search.mode = name.size() >= year + 2 ? chartdata::upperCase(name[year + 1]) : ' ';
    search.harmonic = integerOrZero(columns(name, year + 3, 2));
    const auto dot = name.find('.');
    // The rule is read from the third letter after the first dot, and anything but an M there
    // means counting.
    const bool weighted = dot != std::string_view::npos && dot + 3 < name.size() &&
                          chartdata::upperCase(name[dot + 3]) == 'M';
    search.rule = weighted ? GroupingRule::weightedGap : GroupingRule::counting;
    return search;
}

std::string recordLine(const ResultRecord& record) {
    return momentText(record.moment) + chartdata::realText(record.value, 6, 2) +
           astro::zodiacalText(record.phase);
}

// The columns a year wider than its four (before -999, after 9999) moves the rest of the line by:
// the year ends at the first blank after its first character.
std::size_t widenedBy(std::string_view line) {
    constexpr std::size_t yearEnd = 18;  // the blank after a year of four characters
    // The year starts at index 13, and the search begins one further. A year of four characters
    // has its blank at index 17, which gives 0; -10000 has it at index 19, which gives 2.
    const std::size_t blank = line.find(' ', 14);
    return blank != std::string_view::npos && blank + 1 > yearEnd ? blank + 1 - yearEnd : 0;
}

ResultRecord parseRecordLine(std::string_view line) {
    const std::size_t wider = widenedBy(line);
    const auto field = [line](std::size_t first, std::size_t length) {
        return integerOrZero(columns(line, first, length));
    };
    ResultRecord record;
    // The line holds time, day, month, year, while dayNumber takes the year first. Only the year
    // field grows; the fields before it stay where they are. The seconds are not in the line and
    // count as 0.
    record.moment = astro::dayNumber(field(14, 4 + wider), field(11, 2), field(8, 2), field(2, 2),
                                     field(5, 2), 0);
    // The value and phase lie after the year and move with its width.
    record.value = static_cast<float>(chartdata::realOrZero(columns(line, 20 + wider, 5)));
    record.phase = static_cast<float>(angleOfZodiacalText(columns(line, 25 + wider, 13)));
    return record;
}

platform::FileStatus saveTable(std::string_view dosName, const ResultTable& table) {
    platform::Replacement replacement(platform::resolvePath(dosName));
    if (replacement.descriptor() < 0)
        return platform::FileError{openErrorOf(replacement.error()), std::string(dosName)};
    // The whole text is built before anything is written, then goes out in one write, and commit
    // is tried only if that succeeded.
    std::string bytes;
    for (int n = 1; n <= table.count; ++n) bytes += recordLine(table[n]) + "\r\n";
    if (!replacement.write(bytes) || !replacement.commit())
        return platform::FileError{platform::runtime::diskWrite, std::string(dosName)};
    return platform::Done{};
}

platform::FileStatus loadTable(std::string_view dosName, ResultTable& table,
                               const std::function<void(std::string_view line)>& onLine) {
    platform::DosFile file;
    if (const int error = file.openStatus(dosName, platform::DosFile::Mode::read); error != 0)
        return platform::FileError{error, std::string(dosName)};
    // The table is emptied only once the file is open, so a failed open leaves the caller's
    // records as they were.
    table.count = 0;
    std::string line;
    while (file.readLine(line)) {
        // The view points into a string that the next line overwrites, so a listener that keeps
        // the text must copy it. Every line becomes a record, an empty one too.
        if (onLine) onLine(line);
        table.storeRead(parseRecordLine(line));
    }
    file.close();
    return platform::Done{};
}

}  // namespace harmonics
