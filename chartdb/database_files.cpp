/*
 * Turns the raw bytes of a chart database into LoadedEntry values and back, and reads, dates and
 * replaces whole files. The bytes of readWholeFile can go to detectFormat, whose answer tells
 * whether to cut them with splitLines and parse the lines isChartLine accepts through
 * chartEntryOf, or to hand them undivided to readPcaEntries. Both paths end in one BirthRecord for
 * the birth and another for the entry moment. Nothing is kept between calls, and file failures
 * come back as a FileError with a runtime code and the DOS name.
 */
#include "chartdb/database_files.h"

#include "chartdata/chart_file.h"
#include "chartdata/text_functions.h"
#include "platform/dosfile.h"
#include "platform/replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace chartdb {

namespace {

// The length test comes first so that both index reads stay inside the text.
bool tagged(std::string_view text) { return text.size() >= 3 && text[0] == '\\' && text[2] == '>'; }

// An errno not listed here, 0 included, becomes diskRead.
int errorCodeOf(int error) {
    switch (error) {
    case ENOENT: return platform::runtime::fileNotFound;
    case ENOTDIR: return platform::runtime::pathNotFound;
    case EACCES: case EPERM: case EISDIR: case EROFS: return platform::runtime::accessDenied;
    default: return platform::runtime::diskRead;
    }
}

}  // namespace

namespace {

// Where the line that begins the bytes ends, and where the next one begins (CR LF, LF or CR).
std::pair<std::size_t, std::size_t> firstLineEnd(std::string_view bytes) {
    const auto end = bytes.find_first_of("\r\n");
    // Without a line end both positions are the size, so a caller that drops the line is left with
    // empty bytes.
    if (end == std::string_view::npos) return {bytes.size(), bytes.size()};
    // CR LF counts as one end: "a\r\nb" gives {1, 3}, while "a\rb" gives {1, 2}.
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    return {end, end + (crLf ? 2 : 1)};
}

}  // namespace

// The first byte of a PCA file is a length, and a length of 92 is the same byte as a backslash, so
// the second line is tested as well. Empty bytes count as PCA.
FileFormat detectFormat(std::string_view bytes) {
    if (!tagged(bytes)) return FileFormat::pca;
    const std::string_view rest = bytes.substr(firstLineEnd(bytes).second);
    return rest.empty() || tagged(rest) ? FileFormat::chartFile : FileFormat::pca;
}

// Blank lines stay in the result as empty strings, so an index still gives the line number. A
// final line end adds no extra line.
std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const auto [end, next] = firstLineEnd(bytes);
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(next);
    }
    return lines;
}

bool isChartLine(std::string_view line) {
    // A backslash beyond maxLineLength does not count.
    return line.substr(0, chartdata::maxLineLength).find('\\') != std::string_view::npos;
}

LoadedEntry chartEntryOf(std::string_view line) {
    chartdata::ChartEntry parsed = chartdata::parseChartLine(line);
    LoadedEntry loaded;
    loaded.entry.record = std::move(parsed.groupS);
    // The blank replaces whatever sex the parser left in the record.
    loaded.entry.record.sex = ' ';
    loaded.entry.entryMoment = parsed.groupA;
    loaded.comment = std::move(parsed.comment);
    return loaded;
}

// The fields are found from the end of each entry, since the name in front varies in length. With
// L = 20 the name is bytes 1 to 6, the day byte 7, the year bytes 9 and 10, and the flags byte 20.
std::vector<LoadedEntry> readPcaEntries(std::string_view bytes, std::string_view comment,
                                        const chartdata::BirthRecord& fileDate) {
    std::vector<LoadedEntry> entries;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = static_cast<unsigned char>(bytes[at]);
        // An entry may end exactly on the last byte.
        if (at + 1 + length > bytes.size()) break;
        const std::string_view d = bytes.substr(at + 1, length);
        at += 1 + length;
        // d[k] counted from 1 as the format is laid out; bytes before the entry read as 0.
        const auto byte = [&](long k) -> int {
            return k >= 1 && k <= static_cast<long>(length) ? static_cast<unsigned char>(d[k - 1]) : 0;
        };
        const long L = static_cast<long>(length);
        // Two bytes hold whole units and sixtieths: 40 and 30 give 40.5.
        const auto degrees = [&](long k) { return byte(k) + byte(k + 1) / 60.0; };
        const int flags = byte(L);

        LoadedEntry loaded;
        chartdata::BirthRecord& r = loaded.entry.record;
        std::string name(d.substr(0, L > 14 ? L - 14 : 0));
        for (char& c : name) c = chartdata::upperCase(c);
        r.name = name.substr(0, chartdata::maxNameLength);
        r.day = static_cast<std::int16_t>(byte(L - 13));
        r.month = static_cast<std::int16_t>(byte(L - 12));
        // Century and year are separate bytes: 19 and 85 give 1985.
        r.year = static_cast<std::int16_t>(byte(L - 11) * 100 + byte(L - 10));
        r.hour = static_cast<std::int16_t>(byte(L - 9));
        r.minute = static_cast<std::int16_t>(byte(L - 8));
        r.second = static_cast<std::int16_t>(byte(L - 7));
        // The flag works the other way round from the next two: when set it leaves the difference
        // positive, while theirs make the value negative.
        r.greenwichDifference = (flags & 4) ? degrees(L - 6) : -degrees(L - 6);
        r.latitude = (flags & 2) ? -degrees(L - 4) : degrees(L - 4);
        r.longitude = (flags & 1) ? -degrees(L - 2) : degrees(L - 2);
        // r refers into the entry being overwritten; newEntry builds a separate Entry first, so
        // the record is read before it is replaced.
        loaded.entry = newEntry(r, fileDate);
        loaded.comment = std::string(comment.substr(0, maxCommentLength));
        entries.push_back(std::move(loaded));
    }
    return entries;
}

std::string chartLineOf(const Entry& entry, std::string_view comment) {
    // The seconds are cleared on a copy, so the caller's entry keeps its own.
    chartdata::BirthRecord moment = entry.entryMoment;
    moment.second = 0;
    return chartdata::formatChartLine(moment, entry.record, comment);
}

platform::FileResult<std::string> readWholeFile(std::string_view dosName) {
    const std::string path = platform::resolvePath(dosName);
    // Only a file is read whole: a folder, a device such as /dev/zero or a pipe is refused.
    std::error_code ignored;
    // A missing path passes this test and reaches the open, whose errno then gives the exact code.
    if (std::filesystem::exists(path, ignored) && !std::filesystem::is_regular_file(path, ignored))
        return platform::FileError{platform::runtime::accessDenied, std::string(dosName)};
    std::ifstream in(path, std::ios::binary);
    // Braces evaluate left to right, so errno is read before the string is built.
    if (!in) return platform::FileError{errorCodeOf(errno), std::string(dosName)};
    std::ostringstream bytes;
    // An empty file sets failbit on `bytes`, which is not tested, so it comes back as an empty
    // string.
    bytes << in.rdbuf();
    if (in.bad()) return platform::FileError{platform::runtime::diskRead, std::string(dosName)};
    return bytes.str();
}

Entry newEntry(const chartdata::BirthRecord& record, const chartdata::BirthRecord& date) {
    Entry entry;
    entry.record = record;
    entry.entryMoment = date;
    entry.entryMoment.greenwichDifference = record.greenwichDifference;
    entry.entryMoment.latitude = record.latitude;
    entry.entryMoment.longitude = record.longitude;
    return entry;
}

chartdata::BirthRecord entryMomentOf(const platform::DateTime& t) {
    chartdata::BirthRecord moment;
    moment.year = static_cast<std::int16_t>(t.year);
    moment.month = static_cast<std::int16_t>(t.month);
    moment.day = static_cast<std::int16_t>(t.day);
    moment.hour = static_cast<std::int16_t>(t.hour);
    moment.minute = static_cast<std::int16_t>(t.minute);
    return moment;
}

chartdata::BirthRecord fileDate(std::string_view dosName) {
    struct stat status {};
    std::tm local{};
    if (stat(platform::resolvePath(dosName).c_str(), &status) != 0 ||
        !localtime_r(&status.st_mtime, &local))
        return entryMomentOf(platform::host().now());
    // tm counts years from 1900 and months from 0: 124 and 3 become 2024 and 4.
    return entryMomentOf({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday,
                          local.tm_hour, local.tm_min, local.tm_sec, 0});
}

platform::FileStatus replaceFile(std::string_view dosName, std::string_view bytes) {
    platform::Replacement replacement(platform::resolvePath(dosName));
    if (replacement.descriptor() < 0)
        return platform::FileError{errorCodeOf(replacement.error()), std::string(dosName)};
    // commit runs only after a complete write, because || stops at the first failure.
    if (!replacement.write(bytes) || !replacement.commit())
        return platform::FileError{platform::runtime::diskWrite, std::string(dosName)};
    return platform::Done{};
}

}  // namespace chartdb
