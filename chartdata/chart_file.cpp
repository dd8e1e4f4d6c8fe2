#include "chartdata/chart_file.h"

#include "astro/angles.h"
#include "chartdata/number_texts.h"
#include "chartdata/settings.h"
#include "chartdata/text_functions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace chartdata {

namespace {

constexpr std::size_t maxFieldLength = 20;
// Fits "\N>" and its like, and also the ":P:" that completedComment steps over.
constexpr std::size_t tagLength = 3;

// Pascal's Copy with 1-based positions: a start before the text counts from its first character.
std::string copyText(std::string_view text, long start, long count) {
    if (start < 1) start = 1;
    // substr throws on a start past the end and takes a negative count as a huge one. A missing
    // closing tag gives such a count: with nameAt 60 and placeAt 0 it is -63, and the name comes
    // out empty.
    if (count <= 0 || start > static_cast<long>(text.size())) return {};
    return std::string(text.substr(start - 1, count));
}

// Pascal's Pos: the 1-based position of the first occurrence, 0 when there is none.
long positionOf(std::string_view pattern, std::string_view text) {
    const auto at = text.find(pattern);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

// Converting a double that does not fit is undefined in C++, so NaN, infinities and values out of
// range become 0; a fraction is cut off.
std::int16_t toInt16(double value) {
    if (!std::isfinite(value) || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<std::int16_t>(value);
}

// Blanks and ":" separate fields; "-" separates them until three are found and afterwards begins
// a field of its own (the sign of the Greenwich difference and the coordinates).
std::vector<std::string> splitGroupFields(std::string_view text) {
    std::vector<std::string> fields;
    std::string current;
    const auto endField = [&] {
        if (!current.empty()) fields.push_back(current);
        current.clear();
    };
    for (const char c : text) {
        if (c == ' ' || c == ':') {
            endField();
        } else if (c == '-') {
            endField();
            // In "12-05 10:30 -1.00 40.40-103.70" the first "-" only separates, as no three fields
            // are complete yet. The later ones end the field before them and start the next, so
            // 40.40 and -103.70 split without a blank.
            if (fields.size() >= 3) current = "-";
        } else if (current.size() < maxFieldLength) {
            current += c;
        }
    }
    endField();
    return fields;
}

// The length of the year written after a tag: 4 characters when the 8th of the group is "-", 5
// otherwise, as the first writers laid it out; a year that widened further (below -9999) is read
// to the "-" after its digits.
long yearLength(std::string_view group) {
    if (group.size() >= 8 && group[7] == '-') return 4;
    std::size_t at = tagLength;
    while (at < group.size() && group[at] == ' ') ++at;
    if (at < group.size() && group[at] == '-') ++at;
    const std::size_t digits = at;
    while (at < group.size() && group[at] >= '0' && group[at] <= '9') ++at;
    const bool widened = at > digits && at < group.size() && group[at] == '-' && at - tagLength > 5;
    return widened ? static_cast<long>(at - tagLength) : 5;
}

// One data group from its tag on: the year, then the fields.
void parseDataGroup(std::string_view line, std::string_view tag, BirthRecord& record) {
    std::string group = copyText(line, positionOf(tag, line), maxLineLength);
    record.timeError = 0;
    const long year = yearLength(group);
    record.year = static_cast<std::int16_t>(integerOrZero(copyText(group, 4, year)));
    group = copyText(group, year + 5, maxLineLength);
    group = group.substr(0, group.find('\\'));
    const std::vector<std::string> fields = splitGroupFields(group);
    const auto field = [&](std::size_t n) { return n <= fields.size() ? fields[n - 1] : ""; };
    record.month = static_cast<std::int16_t>(integerOrZero(field(1)));
    record.day = static_cast<std::int16_t>(integerOrZero(field(2)));
    record.hour = static_cast<std::int16_t>(integerOrZero(field(3)));
    const double minutes = realOrZero(field(4));
    record.minute = toInt16(astro::intPart(minutes));
    record.second = toInt16(static_cast<double>(astro::roundHalfEven(astro::fracPart(minutes) * 60)));
    record.greenwichDifference = realOrZero(field(5));
    record.latitude = realOrZero(field(6));
    record.longitude = realOrZero(field(7));
    if (fields.size() > 7) record.timeError = realOrZero(field(8));
}

// The search resumes behind the inserted text, so a replacement containing the pattern is not
// replaced again. An empty pattern would never end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Joined as they stand: the directory has to bring its own closing separator.
std::string chartFilePath() { return settings().chartDir + settings().chartFileName; }

bool chartFileExists() { return fileExists(settings().chartDir, settings().chartFileName); }

}  // namespace

bool fileExists(std::string_view directory, std::string_view name) {
    // A wildcard could match some other file and make this name seem to exist.
    if (name.find_first_of("*?") != std::string_view::npos) return false;
    platform::SearchRec rec;
    return platform::findFirst(std::string(directory) + std::string(name), rec) == 0;
}

// The criteria between "^" must all hold, and "!" asks that the text be absent: "Madrid^!:H:"
// takes the lines with Madrid and without :H:. The added "^" closes the last criterion. An empty
// criterion never occurs in a line, so an empty filter matches nothing.
bool matchesFilter(std::string_view line, std::string_view filter) {
    std::string rest = std::string(filter.substr(0, maxFilterLength)) + "^";
    bool result = true;
    for (auto caret = rest.find('^'); caret != std::string::npos && result; caret = rest.find('^')) {
        const std::string criterion = rest.substr(0, caret);
        const bool negated = !criterion.empty() && criterion[0] == '!';
        const std::string_view wanted = negated ? std::string_view(criterion).substr(1) : criterion;
        const bool occurs = !wanted.empty() && line.find(wanted) != std::string_view::npos;
        result = result && (negated ? !occurs : occurs);
        rest.erase(0, caret + 1);
    }
    return result;
}

// ":H:" is looked for first and wins when a line has both markers.
char sexFromMarkers(std::string_view line) {
    if (line.find(":H:") != std::string_view::npos) return 'H';
    if (line.find(":V:") != std::string_view::npos) return 'V';
    return ' ';
}

ChartEntry parseChartLine(std::string_view line) {
    line = line.substr(0, maxLineLength);
    ChartEntry entry;
    const long nameAt = positionOf("\\N>", line), placeAt = positionOf("\\L>", line),
               commentAt = positionOf("\\D>", line);
    // The length is what lies between the two tags: in "\N>Test\L>" they stand at 1 and 8, and 8 -
    // 1 - 3 leaves 4 characters.
    entry.groupS.name = copyText(line, nameAt + tagLength, placeAt - nameAt - tagLength)
                            .substr(0, maxNameLength);
    entry.groupS.place = copyText(line, placeAt + tagLength, commentAt - placeAt - tagLength)
                             .substr(0, maxNameLength);
    entry.comment = copyText(line, commentAt + tagLength, maxCommentLength);
    entry.groupS.sex = sexFromMarkers(line);
    replaceAll(entry.comment, "ligue", ".....");
    parseDataGroup(line, "\\S>", entry.groupS);
    parseDataGroup(line, "\\A>", entry.groupA);
    return entry;
}

namespace {

// A number that fills its width would run into the field before it ("12:30100.00"): it gets a
// blank in front. Fields that fit keep the layout, so ordinary lines stay as they always were.
// A "-" in front begins a field of its own already.
std::string separated(std::string text) {
    if (!text.empty() && text[0] != ' ' && text[0] != '-') text.insert(0, 1, ' ');
    return text;
}

// Name and place are written between tags and the whole line is searched for sex markers: a tag
// or a marker typed into them would move the fields or change the sex on the next reading, so
// their backslash or colons are written as "/" and ";".
std::string withoutTags(std::string text) {
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        if (text[at] == '\\' && text[at + 2] == '>') text[at] = '/';
        if (text[at] == ':' && text[at + 2] == ':' && (text[at + 1] == 'V' || text[at + 1] == 'H'))
            text[at] = text[at + 2] = ';';
    }
    return text;
}

}  // namespace

std::string dataGroupText(const BirthRecord& record, bool withTimeError) {
    std::string text = integerText(record.year, 4) + "-" + integerText(record.month, 2) + "-" +
                       integerText(record.day, 2) + separated(integerText(record.hour, 3)) + ":" +
                       realText(record.minute + record.second / 60.0, 2, 0) +
                       separated(realText(record.greenwichDifference, 6, 2)) +
                       separated(realText(record.latitude, 7, 2)) +
                       separated(realText(record.longitude, 8, 2));
    if (withTimeError) text += separated(realText(record.timeError, 6, 2));
    return text;
}

std::string completedComment(std::string_view comment, char sex) {
    std::string text(comment.substr(0, maxCommentLength));
    const auto person = text.find(":P:");
    if (person == std::string::npos || sexFromMarkers(text) != ' ' || (sex != 'V' && sex != 'H'))
        return text;
    // The last colon of ":P:" also opens the new marker: ":P:" becomes ":P:V:", in which
    // sexFromMarkers finds ":V:".
    text.insert(person + tagLength, std::string(1, sex) + ":");
    return text;
}

std::string formatChartLine(const BirthRecord& groupA, const BirthRecord& groupS,
                            std::string_view comment) {
    return "\\A>" + dataGroupText(groupA, false) + "\\S>" + dataGroupText(groupS, true) + "\\N>" +
           withoutTags(groupS.name) + "\\L>" + withoutTags(groupS.place) + "\\D>" +
           std::string(comment);
}

ChartFileState& chartFileState() {
    static ChartFileState state;
    return state;
}

platform::FileResult<bool> openChartFile() {
    // A missing file gives false, not an error, and leaves a file that is already open as it was.
    if (!chartFileExists()) return false;
    auto& state = chartFileState();
    if (state.file.isOpen()) state.file.close();
    const std::string path = chartFilePath();
    if (const int error = state.file.openStatus(path, platform::DosFile::Mode::read); error != 0)
        return platform::FileError{error, path};
    state.nextLineOffset = 0;
    return true;
}

bool readNextChart(BirthRecord& groupA, BirthRecord& groupS, std::string_view filter,
                   std::string& line, std::string& comment, std::int32_t& offset) {
    auto& state = chartFileState();
    // An empty filter would match nothing; a backslash stands in every tagged line, so this takes
    // all charts and passes over blank lines.
    const std::string criteria = filter.empty() ? "\\" : std::string(filter);
    offset = -1;
    std::string text;
    for (;;) {
        if (!state.file.isOpen() || !state.file.readLine(text)) {
            closeChartFile();
            state.nextLineOffset = 0;
            return false;
        }
        offset = state.nextLineOffset;
        // The offset follows the file itself, so that a line longer than the part read, or one
        // ended by LF alone, does not shift the offsets of the lines after it.
        state.nextLineOffset = static_cast<std::int32_t>(state.file.position());
        text.resize(std::min(text.size(), maxLineLength));
        if (matchesFilter(text, criteria)) break;
    }
    const ChartEntry entry = parseChartLine(text);
    const BirthRecord& parsedA = entry.groupA;
    // Copied field by field so that the caller's name, place and sex in groupA survive; groupS is
    // replaced whole.
    groupA.year = parsedA.year, groupA.month = parsedA.month, groupA.day = parsedA.day;
    groupA.hour = parsedA.hour, groupA.minute = parsedA.minute, groupA.second = parsedA.second;
    groupA.greenwichDifference = parsedA.greenwichDifference;
    groupA.latitude = parsedA.latitude, groupA.longitude = parsedA.longitude;
    groupA.timeError = parsedA.timeError;
    groupS = entry.groupS;
    comment = entry.comment;
    line = text;
    return true;
}

// Does nothing when the file is not open, so readNextChart may call it in either case.
void closeChartFile() {
    auto& file = chartFileState().file;
    if (file.isOpen()) file.close();
}

void appendChart(const BirthRecord& groupA, const BirthRecord& groupS, std::string_view comment,
                 const std::function<char(std::string_view name)>& askSex) {
    char sex = groupS.sex;
    // Cut before the test, so that a ":P:" beyond the limit, which will not be written, raises no
    // question.
    const std::string cut(comment.substr(0, maxCommentLength));
    if (cut.find(":P:") != std::string::npos && sexFromMarkers(cut) == ' ' && sex != 'V' &&
        sex != 'H')
        sex = askSex(groupS.name);
    const std::string line = formatChartLine(groupA, groupS, completedComment(cut, sex));

    auto& state = chartFileState();
    const std::string path = chartFilePath();
    platform::DosFile file;
    // startNewFile works once: this append replaces the existing file, and the flag is then
    // cleared so that later charts are added behind it.
    if (chartFileExists() && !state.startNewFile) file.open(path, platform::DosFile::Mode::append);
    else file.openReplacing(path);
    state.startNewFile = false;
    file.writeLine(line);
    file.close();
}

void closeRecordFile() {
    OutputFile& record = chartFileState().recordFile;
    if (record.file.isOpen()) record.file.close();
    // The flag is kept apart from the file's own state and is cleared even when the file was not
    // open.
    record.isOpen = false;
}

}  // namespace chartdata
