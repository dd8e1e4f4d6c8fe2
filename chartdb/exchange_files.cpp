/*
 * Converts chart entries to and from two text formats for exchange with other programs, AAF chunks
 * and CSV rows. readExchange gives the entries it could read plus a BadLine with a reason for what
 * it refused, so one bad record does not stop the rest; writeExchange goes the other way. Texts
 * are held in code page 437 and written as UTF-8. Both readers parse into a BirthRecord, let
 * completeRecord ask the ExchangeLookups for coordinates or a Greenwich difference the file lacks,
 * and finish in loadedEntry. atlasLookups supplies such lookups from the place atlas and the zone
 * tables.
 */
#include "chartdb/exchange_files.h"

#include "chartdata/field_parsing.h"
#include "chartdata/geo_database.h"
#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"
#include "chartdata/time_zones.h"
#include "platform/codepage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace chartdb {

namespace {

using chartdata::BirthRecord;

// ---- Texts -------------------------------------------------------------------------------

// The file's text in code page 437: UTF-8 (a byte-order mark dropped), else Latin-1.
std::string cp437Text(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    bool utf8 = true;
    // The first fault ends the loop and sends the whole text down the Latin-1 path, so one text is
    // not read partly in each encoding.
    for (std::size_t at = 0; at < bytes.size() && utf8;) {
        const platform::Utf8Character c = platform::decodeUtf8(bytes, at);
        utf8 = c.fault == platform::Utf8Fault::none;
        at += c.length;
    }
    if (utf8) return platform::cp437(bytes);
    std::string text;
    for (const char c : bytes) {
        // A Latin-1 byte equals its Unicode code point, so it can be looked up directly. A
        // negative answer means that code page 437 lacks the character.
        const int byte = platform::cp437Byte(static_cast<unsigned char>(c));
        text += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return text;
}

// The result owns its characters, so it may outlive the text it came from. Text of blanks alone
// gives an empty string.
std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// One more field than there are separators: "a,,b" gives three and empty text gives one empty
// field. Callers rely on this when they read element 0 without a size check.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    for (;;) {
        const std::size_t at = text.find(separator);
        fields.push_back(trimmed(text.substr(0, at)));
        if (at == std::string_view::npos) return fields;
        text.remove_prefix(at + 1);
    }
}

// The whole trimmed text must be the number, so "12x" fails, and so does "+5", because from_chars
// takes no plus sign. After a failure `value` may still have changed: "12x" leaves 12 in it.
bool readInteger(std::string_view text, int& value) {
    const std::string t = trimmed(text);
    if (t.empty()) return false;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc() && end == t.data() + t.size();
}

bool readReal(std::string_view text, double& value, char decimalPoint = '.') {
    std::string t = trimmed(text);
    // With a decimal comma "40,5" becomes "40.5"; a text that already has a point is read as well.
    if (decimalPoint != '.') std::replace(t.begin(), t.end(), decimalPoint, '.');
    // from_chars refuses a leading plus, so it is taken off first.
    if (t.starts_with('+')) t.erase(0, 1);
    if (t.empty()) return false;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars also reads "inf" and "nan", which isfinite turns away. NaN would otherwise slip
    // through the range checks of the callers, since its comparisons are false.
    return error == std::errc() && end == t.data() + t.size() && std::isfinite(value);
}

// Pads but does not cut: 7 gives "07" and 123 stays "123".
std::string twoDigits(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// ---- The record's parts -------------------------------------------------------------------

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool validDate(int year, int month, int day) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it serves as an index below, and the year is held to 16 bits
    // because readDate stores it in an int16_t.
    if (year < -32768 || year > 32767 || month < 1 || month > 12 || day < 1) return false;
    // The century rule decides 29 February: it is refused in 1900 and accepted in 2000.
    return day <= days[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
}

// Day, month and year separated by `separator`, or year-month-day.
bool readDate(std::string_view text, BirthRecord& r) {
    const std::string t = trimmed(text);
    int year = 0, month = 0, day = 0;
    std::vector<std::string> parts;
    // The search for a hyphen starts at position 1, so the minus of a negative year is not taken
    // for a separator. A point or slash anywhere selects the day-first form, which lets "1.3.-500"
    // through to it.
    const bool iso = t.size() > 5 && t.find('-', 1) != std::string::npos && t.find_first_of("./") == std::string::npos;
    if (iso) {
        // In "-500-3-1" the separators are found at 4 and 6, which gives "-500", "3" and "1".
        const std::size_t first = t.find('-', 1), second = t.find('-', first + 1);
        if (second == std::string::npos) return false;
        parts = {t.substr(0, first), t.substr(first + 1, second - first - 1), t.substr(second + 1)};
        if (!readInteger(parts[0], year) || !readInteger(parts[1], month) || !readInteger(parts[2], day)) return false;
    } else {
        // A slash is preferred over a point as separator. The year is taken as written, so
        // "23.4.85" is the year 85.
        parts = split(t, t.find('/') != std::string::npos ? '/' : '.');
        if (parts.size() != 3 || !readInteger(parts[0], day) || !readInteger(parts[1], month) || !readInteger(parts[2], year))
            return false;
    }
    // The record is written only after every check, so a refused date leaves it as it was.
    if (!validDate(year, month, day)) return false;
    r.year = std::int16_t(year), r.month = std::int16_t(month), r.day = std::int16_t(day);
    return true;
}

// hours:minutes[:seconds], "." also separating.
bool readTime(std::string_view text, BirthRecord& r) {
    std::string t = trimmed(text);
    // With points turned into colons, "10.30" and "10:30" read alike.
    std::replace(t.begin(), t.end(), '.', ':');
    const std::vector<std::string> parts = split(t, ':');
    int hour = 0, minute = 0, second = 0;
    // Without a third part the seconds stay 0.
    if (parts.size() < 2 || parts.size() > 3 || !readInteger(parts[0], hour) || !readInteger(parts[1], minute) ||
        (parts.size() == 3 && !readInteger(parts[2], second)))
        return false;
    // The limits are strict: 24:00 and a 60th second are refused.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    r.hour = std::int16_t(hour), r.minute = std::int16_t(minute), r.second = std::int16_t(second);
    return true;
}

// Day first and without padding, a form readDate takes back, also for negative years.
std::string dateText(const BirthRecord& r) {
    return std::to_string(r.day) + "." + std::to_string(r.month) + "." + std::to_string(r.year);
}

// The hour is not padded, so nine o'clock is "9:00:00".
std::string clockText(int hour, int minute, int second) {
    return std::to_string(hour) + ":" + twoDigits(minute) + ":" + twoDigits(second);
}

// Degrees, minutes and seconds of an angle's size, rounded to the second.
struct Sexagesimal {
    // Holds no sign; the callers take the direction from the value itself.
    long degrees, minutes, seconds;
};
Sexagesimal sexagesimal(double value) {
    // Rounding to whole seconds before splitting lets the carry run through: 40.99999 gives 147600
    // seconds, hence 41, 0, 0, and not 40 degrees with 60 seconds.
    const long total = std::lround(std::fabs(value) * 3600);
    return {total / 3600, total / 60 % 60, total % 60};
}

// "40n24", "3w41:05": degrees, the direction letter, minutes, and the seconds when there are any.
std::string aafCoordinate(double value, char positive, char negative) {
    const Sexagesimal s = sexagesimal(value);
    // The letter carries the sign. For -3.684722 the size is 13265 seconds, which gives 3, 41 and
    // 5, so with 'e' and 'w' the text becomes "3w41:05".
    std::string text = std::to_string(s.degrees) + (value < 0 ? negative : positive) + twoDigits(s.minutes);
    if (s.seconds != 0) text += ":" + twoDigits(s.seconds);
    return text;
}

// `letters` holds the positive direction first and the negative one second, both in lower case
// because the text is lowered before the search. `value` is set before the limit is tested, so it
// means something only when the result is true.
bool readAafCoordinate(std::string_view text, const char* letters, double limit, double& value) {
    const std::string t = lowered(trimmed(text));
    const std::size_t at = t.find_first_of(letters);
    // A letter at the very start has no degrees before it and is refused.
    if (at == std::string::npos || at == 0) return false;
    int degrees = 0, minutes = 0, seconds = 0;
    const std::vector<std::string> rest = split(t.substr(at + 1), ':');
    // Empty minutes count as 0, so "40n" is 40 degrees. The part after the letter may hold minutes
    // and seconds but no third number.
    if (!readInteger(t.substr(0, at), degrees) || rest.size() > 2 || (!rest[0].empty() && !readInteger(rest[0], minutes)) ||
        (rest.size() == 2 && !readInteger(rest[1], seconds)))
        return false;
    if (degrees < 0 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return false;
    value = degrees + minutes / 60.0 + seconds / 3600.0;
    if (t[at] == letters[1]) value = -value;
    // The limit itself is allowed, so 90 degrees of latitude passes.
    return std::fabs(value) <= limit;
}

// The zone east or west of Greenwich, "1he00", "0hw17:40": the Greenwich difference negated.
std::string aafZone(double greenwichDifference) {
    const Sexagesimal s = sexagesimal(greenwichDifference);
    // A positive difference lies west of Greenwich: 5.5 gives "5hw30". Zero is written as east,
    // "0he00".
    std::string text = std::to_string(s.degrees) + "h" + (greenwichDifference > 0 ? "w" : "e") + twoDigits(s.minutes);
    if (s.seconds != 0) text += ":" + twoDigits(s.seconds);
    return text;
}

// The hours east of Greenwich of "1he00", "0hw17:40", "1he", "0e21:48", "-1h00" or "1".
bool readAafZone(std::string_view text, double& east) {
    std::string t = lowered(trimmed(text));
    // A bare number is decimal hours east, so "-3.5" means three and a half hours west.
    if (readReal(t, east)) return std::fabs(east) <= 14;
    double sign = 1;
    // The minus is taken off before the hours are read so that it covers the minutes too: "-1h30"
    // gives -1.5, not -1 plus half an hour.
    if (t.starts_with('-')) sign = -1, t.erase(0, 1);
    const std::size_t letter = t.find_first_of("hew");
    if (letter == std::string::npos || letter == 0) return false;
    int hours = 0;
    if (!readInteger(t.substr(0, letter), hours)) return false;
    // The rest still begins with the letter found, which is then taken off piece by piece. For
    // "0hw17:40" it goes from "hw17:40" to "w17:40", which turns the sign, and to "17:40", giving
    // about -0.2944 hours.
    std::string rest = t.substr(letter);
    if (rest.starts_with('h')) rest.erase(0, 1);
    if (rest.starts_with('w')) sign = -sign, rest.erase(0, 1);
    else if (rest.starts_with('e')) rest.erase(0, 1);
    int minutes = 0, seconds = 0;
    const std::vector<std::string> parts = split(rest, ':');
    // Empty minutes are allowed, as in "1he".
    if (parts.size() > 2 || (!parts[0].empty() && !readInteger(parts[0], minutes)) ||
        (parts.size() == 2 && !readInteger(parts[1], seconds)) || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return false;
    east = sign * (hours + minutes / 60.0 + seconds / 3600.0);
    return std::fabs(east) <= 14;
}

// ---- Markers -------------------------------------------------------------------------------

// The type and sex markers at the head of a comment (":P:V:"), or nothing.
struct Markers {
    // The defaults are also what a comment without markers counts as in aafSex, an event.
    char type = 'E', sex = 'N';
};
std::optional<Markers> markersOf(std::string_view comment) {
    // The size is tested first so that the five index reads stay inside the comment; what follows
    // the third colon is not looked at.
    if (comment.size() < 5 || comment[0] != ':' || comment[2] != ':' || comment[4] != ':') return std::nullopt;
    if ((comment[1] != 'P' && comment[1] != 'E') || std::string_view("VHN").find(comment[3]) == std::string_view::npos)
        return std::nullopt;
    return Markers{comment[1], comment[3]};
}

// The record's sex letter from the markers: 'V', 'H', or ' '.
char sexOfComment(std::string_view comment) {
    const std::optional<Markers> m = markersOf(comment);
    // The marker 'N' and a comment without markers both give a blank.
    return m && m->sex != 'N' ? m->sex : ' ';
}

// Writes the form markersOf reads: P and V give ":P:V:".
std::string markerText(Markers m) { return std::string(":") + m.type + ":" + m.sex + ":"; }

// The sex field of AAF: m, f, e (an event), * (a person whose sex is not told).
std::string aafSex(std::string_view comment) {
    const Markers m = markersOf(comment).value_or(Markers{});
    // The type is asked first, so ":E:V:" is written as an event whatever its sex marker.
    if (m.type == 'E') return "e";
    return m.sex == 'V' ? "m" : m.sex == 'H' ? "f" : "*";
}

Markers markersOfAafSex(std::string_view sex) {
    const std::string s = lowered(sex);
    if (s == "m") return {'P', 'V'};
    if (s == "f" || s == "w") return {'P', 'H'};
    if (s == "e" || s == "l" || s == "o" || s == "h" || s == "u") return {'E', 'N'};
    // A letter not listed, "*" and an empty field included, means a person whose sex is not told.
    return {'P', 'N'};
}

// A text of the format's fields, which hold no commas: split at the first one into two fields.
std::pair<std::string, std::string> splitAtComma(std::string_view text) {
    const std::size_t at = text.find(',');
    // Without a comma the text goes back as it stands, untrimmed, with an empty second field.
    if (at == std::string_view::npos) return {std::string(text), ""};
    std::string second(text.substr(at + 1));
    // Later commas become blanks, because each half must fit one comma-separated field.
    std::replace(second.begin(), second.end(), ',', ' ');
    return {trimmed(text.substr(0, at)), trimmed(second)};
}

// Undoes splitAtComma when reading. A "*" in the second field stands for no value and adds
// nothing.
std::string joined(const std::string& first, const std::string& second) {
    return second.empty() || second == "*" ? first : first + ", " + second;
}

// Counts bytes, which in code page 437 are whole characters, so a cut does not split one.
std::string cut(std::string text, std::size_t length) {
    if (text.size() > length) text.resize(length);
    return text;
}

// A text of another program made fit for a chart line: no line breaks or tabs, and no backslash,
// which would open a field of its own there.
std::string chartText(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        if (c == '\\') c = '/';
    }
    return text;
}

// The Greenwich difference of a record that has none, from the lookups; false when there is none.
bool completeRecord(BirthRecord& r, bool coordinatesKnown, bool differenceKnown, const ExchangeLookups& lookups,
                    std::string& reason) {
    // Coordinates come first because the lookup for the difference gets the whole record, and the
    // one in atlasLookups uses its latitude and longitude. The date, time and place must already
    // be in the record as well.
    if (!coordinatesKnown) {
        // A lookup that was not supplied is treated like one that found nothing, since calling an
        // empty std::function would throw.
        const auto place = lookups.placeCoordinates ? lookups.placeCoordinates(r.place) : std::nullopt;
        if (!place) return reason = platform::cp437("sin coordenadas, y el lugar no está en el atlas"), false;
        r.latitude = place->first, r.longitude = place->second;
    }
    if (!differenceKnown) {
        const auto proposed = lookups.proposedDifference ? lookups.proposedDifference(r) : std::nullopt;
        if (!proposed) return reason = platform::cp437("sin diferencia con GMT, y el lugar no tiene zona horaria"), false;
        r.greenwichDifference = *proposed;
    }
    return true;
}

LoadedEntry loadedEntry(const BirthRecord& r, const BirthRecord& entryDate, std::string comment) {
    LoadedEntry loaded;
    // newEntry copies the coordinates and the Greenwich difference into the entry moment, so the
    // record must be complete by now.
    loaded.entry = newEntry(r, entryDate);
    loaded.comment = cut(std::move(comment), maxCommentLength);
    return loaded;
}

// "1.5 23.4.2024 10:30": the time error and the entry moment of the #ORR chunk.
bool readOwnChunk(std::string_view data, double& timeError, BirthRecord& entryDate) {
    // The chunk is cut at its comma, then the second field at its first blank: "1.5000,23.4.2024
    // 10:30" gives an error of 1.5, a date and a time.
    const std::vector<std::string> fields = split(data, ',');
    // On failure the outputs may be partly written; aafEntry then drops the whole record.
    if (fields.size() != 2 || !readReal(fields[0], timeError) || timeError < 0 || timeError > 24) return false;
    const std::size_t blank = fields[1].find(' ');
    return blank != std::string::npos && readDate(fields[1].substr(0, blank), entryDate) &&
           readTime(fields[1].substr(blank + 1), entryDate);
}

// ---- AAF ----------------------------------------------------------------------------------

struct Chunk {
    // `line` is where the chunk starts, even if its data runs on, and is what a BadLine reports.
    std::string id, data;
    int line = 0;
};

// The first chunk is the A93 one, because readAaf opens a record only on meeting that chunk and
// adds it at once.
struct AafRecord {
    std::vector<Chunk> chunks;
    // The first chunk with the id wins and later repeats are ignored. The pointer refers into
    // `chunks`, so it holds only while the vector is unchanged.
    const Chunk* find(std::string_view id) const {
        for (const Chunk& c : chunks)
            if (c.id == id) return &c;
        return nullptr;
    }
};

std::optional<LoadedEntry> aafEntry(const AafRecord& record, const BirthRecord& fileDate, const ExchangeLookups& lookups,
                                    BadLine& bad) {
    const Chunk& a = record.chunks.front();
    // The reported line moves on to each chunk as it is examined, so a reason points at the chunk
    // being read when the record was refused.
    bad.line = a.line;
    const std::vector<std::string> fields = split(a.data, ',');
    if (fields.size() < 6) return bad.reason = platform::cp437("#A93 con menos de 6 campos"), std::nullopt;
    BirthRecord r;
    // Name and first name become one text: "Smith" and "Ann" give "Smith, Ann". The place and its
    // country are joined the same way below.
    r.name = cut(chartText(joined(fields[0], fields[1])), chartdata::maxNameLength);
    r.place = cut(chartText(joined(fields[5], fields.size() > 6 ? fields[6] : "")), chartdata::maxNameLength);
    if (!readDate(fields[3], r)) return bad.reason = platform::cp437("fecha no válida: ") + fields[3], std::nullopt;
    if (fields[4] == "*") {
        r.hour = 12;  // a birth of unknown time: noon, give or take half a day
        r.timeError = 12;
    } else if (!readTime(fields[4], r)) {
        return bad.reason = platform::cp437("hora no válida: ") + fields[4], std::nullopt;
    }
    bool coordinatesKnown = false, differenceKnown = false;
    if (const Chunk* b = record.find("B93")) {
        bad.line = b->line;
        const std::vector<std::string> place = split(b->data, ',');
        if (place.size() < 4) return bad.reason = platform::cp437("#B93 con menos de 4 campos"), std::nullopt;
        // Only two stars mean that the coordinates are unknown. With a single star the pair counts
        // as given and the star then fails to parse.
        coordinatesKnown = place[1] != "*" || place[2] != "*";
        if (coordinatesKnown && (!readAafCoordinate(place[1], "ns", 90, r.latitude) ||
                                 !readAafCoordinate(place[2], "ew", 180, r.longitude)))
            return bad.reason = platform::cp437("coordenadas no válidas: ") + place[1] + "," + place[2], std::nullopt;
        double east = 0;
        differenceKnown = place[3] != "*";
        if (differenceKnown && !readAafZone(place[3], east))
            return bad.reason = platform::cp437("zona no válida: ") + place[3], std::nullopt;
        // The summer hour, when the zone field gives standard time.
        int summer = 0;
        // "1he00" with a summer field of 1 gives 2 hours east, so a difference of -2. A field that
        // is unreadable or not positive adds nothing.
        if (place.size() > 4 && readInteger(place[4], summer) && summer > 0) east += summer;
        // place[4] exists whenever this test holds: readAafZone has kept the zone within 14 hours,
        // so only a summer value taken from that field can lead here.
        if (summer > 2 || std::fabs(east) > 14) return bad.reason = platform::cp437("zona no válida: ") + place[3] + "," + place[4], std::nullopt;
        // AAF counts hours east as positive and the record counts them west, hence the minus. For
        // an unknown zone the value is provisional and completeRecord replaces it.
        r.greenwichDifference = -east;
    }
    std::string reason;
    if (!completeRecord(r, coordinatesKnown, differenceKnown, lookups, reason)) return bad.reason = reason, std::nullopt;
    BirthRecord entryDate = fileDate;
    std::string comment;
    if (const Chunk* com = record.find("COM")) comment = chartText(com->data);
    const Chunk* own = record.find("ORR");
    if (own) {
        bad.line = own->line;
        // The chunk overrides both the file date and the time error, including the 12 hours set
        // above for an unknown time.
        if (!readOwnChunk(own->data, r.timeError, entryDate)) return bad.reason = platform::cp437("#ORR no válido"), std::nullopt;
    }
    // A comment written by this program is taken as it is, markers and all; another program's
    // gets the markers of its sex field.
    if (!own) comment = markerText(markersOfAafSex(fields[2])) + comment;
    // The sex is taken from the comment after any markers were added, so own and foreign records
    // go through the same step.
    r.sex = sexOfComment(comment);
    return loadedEntry(r, entryDate, comment);
}

// Works in two passes: the lines are first gathered into records of chunks, then each record is
// parsed. Parsing has to wait because the B93, COM and ORR chunks follow their A93 chunk and may
// come in any order.
ExchangeReading readAaf(const std::string& text, const BirthRecord& fileDate, const ExchangeLookups& lookups) {
    ExchangeReading reading;
    std::vector<AafRecord> records;
    int number = 0;
    for (const std::string& raw : splitLines(text)) {
        // Blank and skipped lines are counted too, so reported numbers match the file.
        ++number;
        const std::string line = trimmed(raw);
        if (line.empty() || raw.starts_with("#:")) continue;
        // The untrimmed line is tested, so a chunk must start in the first column; an indented "#"
        // is read as a continuation.
        if (raw.starts_with('#')) {
            const std::size_t colon = raw.find(':');
            const std::string id = raw.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
            if (colon == std::string::npos || id.empty()) {
                reading.bad.push_back({number, platform::cp437("línea sin el nombre de su bloque")});
                continue;
            }
            Chunk chunk{id, raw.substr(colon + 1), number};
            // Each A93 chunk opens a new record, and the chunks after it belong to that record
            // until the next one.
            if (id == "A93") records.emplace_back();
            if (records.empty()) {
                reading.bad.push_back({number, platform::cp437("bloque antes del primer #A93")});
                continue;
            }
            // A new record gets its A93 chunk here in the same step, so `chunks` is not empty when
            // a continuation line or aafEntry reads it.
            records.back().chunks.push_back(std::move(chunk));
        } else if (!records.empty()) {
            // A chunk may go on over the following lines.
            records.back().chunks.back().data += records.back().chunks.back().id == "COM" ? " " + line : line;
        } else {
            reading.bad.push_back({number, platform::cp437("línea fuera de un registro")});
        }
    }
    for (const AafRecord& record : records) {
        BadLine bad;
        if (std::optional<LoadedEntry> entry = aafEntry(record, fileDate, lookups, bad))
            reading.entries.push_back(std::move(*entry));
        else
            reading.bad.push_back(bad);
    }
    // The second pass added its refusals after those of the first, so sorting puts the list back
    // in file order.
    std::sort(reading.bad.begin(), reading.bad.end(), [](const BadLine& a, const BadLine& b) { return a.line < b.line; });
    return reading;
}

std::string utf8Field(std::string_view cp437Text) {
    std::string field = platform::utf8(cp437Text);
    // The fields have no quoting, so a comma inside one would shift all that follow it.
    std::replace(field.begin(), field.end(), ',', ' ');
    return trimmed(field);
}

std::string writeAaf(const std::vector<LoadedEntry>& entries) {
    std::string out;
    for (const LoadedEntry& e : entries) {
        const BirthRecord& r = e.entry.record;
        // The stored "name, first name" is taken apart again into the two fields that aafEntry
        // joins; place and country likewise.
        const auto [name, firstName] = splitAtComma(r.name);
        const auto [place, country] = splitAtComma(r.place);
        const BirthRecord& moment = e.entry.entryMoment;
        out += "#A93:" + utf8Field(name) + "," + utf8Field(firstName) + "," + aafSex(e.comment) + "," + dateText(r) + "," +
               clockText(r.hour, r.minute, r.second) + "," + utf8Field(place) + "," + (country.empty() ? "*" : utf8Field(country)) +
               "\r\n";
        // The difference already includes any summer hour, so the last field is 0; another value
        // would make aafEntry add it a second time. The leading "*" fills a field that aafEntry
        // does not read.
        out += "#B93:*," + aafCoordinate(r.latitude, 'n', 's') + "," + aafCoordinate(r.longitude, 'e', 'w') + "," +
               aafZone(r.greenwichDifference) + ",0\r\n";
        // Commas may stay in the comment because the reader takes this chunk whole instead of
        // splitting it.
        if (!e.comment.empty()) out += "#COM:" + platform::utf8(e.comment) + "\r\n";
        // Written for every entry, even without a comment: the presence of this chunk is what
        // makes aafEntry take the comment unchanged.
        out += "#ORR:" + fixed(r.timeError, 4) + "," + dateText(moment) + " " + std::to_string(moment.hour) + ":" +
               twoDigits(moment.minute) + "\r\n";
    }
    return out;
}

// ---- CSV ----------------------------------------------------------------------------------

enum class Column { name, date, time, difference, latitude, longitude, place, comment, timeError, entered };
// One accepted header spelling; a column may have several.
struct ColumnName {
    std::string_view name;
    Column column;
};
// Spellings must be in lower case, because readCsv lowers the header cell before comparing.
constexpr ColumnName columnNames[] = {
    {"nombre", Column::name},        {"name", Column::name},
    {"fecha", Column::date},         {"date", Column::date},
    {"hora", Column::time},          {"time", Column::time},
    {"diferencia", Column::difference}, {"gmt", Column::difference}, {"zona", Column::difference}, {"zone", Column::difference},
    {"latitud", Column::latitude},   {"latitude", Column::latitude},
    {"longitud", Column::longitude}, {"longitude", Column::longitude},
    {"lugar", Column::place},        {"place", Column::place},
    {"comentario", Column::comment}, {"comment", Column::comment},
    {"error", Column::timeError},
    {"alta", Column::entered},       {"entered", Column::entered},
};
// The order here must match the order in which writeCsv puts out its values.
constexpr std::string_view csvHeader = "nombre,fecha,hora,diferencia,latitud,longitud,lugar,comentario,error,alta";
// The difference column may be missing since a lookup can propose a value. The coordinate columns
// must be named, although their cells may be empty.
constexpr Column requiredColumns[] = {Column::name, Column::date, Column::time, Column::latitude, Column::longitude};

// Fields are still in the file's own encoding; csvEntry converts them one cell at a time.
struct CsvRow {
    std::vector<std::string> fields;
    int line = 0;
    bool closed = true;  // every quoted field ended
};

// The rows of a CSV text, a quoted field running over line ends; each row with the line it
// starts on.
std::vector<CsvRow> csvRows(std::string_view text, char separator) {
    std::vector<CsvRow> rows;
    int line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        CsvRow row;
        row.line = line;
        std::string field;
        // `quoted` is true while inside quotes; `wasQuoted` remembers it until the field ends, so
        // that blanks inside the quotes are not trimmed away.
        bool quoted = false, wasQuoted = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (quoted) {
                // A doubled quote is tested before a closing one, so "a ""b""" in quotes becomes a
                // "b". The extra step of `at` skips the second quote.
                if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') field += '"', ++at;
                else if (c == '"') quoted = false;
                else {
                    // Line ends inside quotes are counted as well, which keeps the starting lines
                    // of later rows right.
                    if (c == '\n') ++line;
                    field += c;
                }
            } else if (c == '"' && trimmed(field).empty()) {
                // A quote opens a field only when nothing but blanks precede it, and clearing
                // drops those blanks. Further into an unquoted field it is an ordinary character.
                quoted = wasQuoted = true;
                field.clear();
            } else if (c == separator) {
                row.fields.push_back(wasQuoted ? field : trimmed(field));
                field.clear();
                wasQuoted = false;
            } else if (c == '\n') {
                break;
            } else if (c != '\r') {
                field += c;
            }
        }
        // The last field of a row has no separator after it, so it is added here.
        row.fields.push_back(wasQuoted ? field : trimmed(field));
        // Quotes can still be open only when the text has run out, since a line end inside them
        // does not end the row.
        row.closed = !quoted;
        ++line;
        // Steps over the line end. After the last row `at` may lie one past the size, which the
        // loop test accepts.
        ++at;
        // An empty line is dropped, while a row of separators alone has several fields and is
        // kept.
        const bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!blank) rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<LoadedEntry> csvEntry(const CsvRow& row, const std::map<Column, std::size_t>& columns, char decimalPoint,
                                    const BirthRecord& fileDate, const ExchangeLookups& lookups, BadLine& bad) {
    bad.line = row.line;
    if (!row.closed) return bad.reason = platform::cp437("comillas sin cerrar"), std::nullopt;
    // A column the header lacks and a row too short to reach it both give an empty text. Each cell
    // is converted by itself, so one cell that is not UTF-8 does not change how the others are
    // read.
    const auto field = [&](Column c) -> std::string {
        const auto it = columns.find(c);
        return it == columns.end() || it->second >= row.fields.size() ? std::string()
                                                                        : chartText(cp437Text(row.fields[it->second]));
    };
    BirthRecord r;
    r.name = cut(field(Column::name), chartdata::maxNameLength);
    r.place = cut(field(Column::place), chartdata::maxNameLength);
    if (!readDate(field(Column::date), r)) return bad.reason = platform::cp437("fecha no válida: ") + field(Column::date), std::nullopt;
    if (!readTime(field(Column::time), r)) return bad.reason = platform::cp437("hora no válida: ") + field(Column::time), std::nullopt;
    const std::string latitude = field(Column::latitude), longitude = field(Column::longitude);
    // One filled cell is enough to count the pair as given, and then both must parse; only two
    // empty cells lead to the atlas.
    const bool coordinatesKnown = !latitude.empty() || !longitude.empty();
    if (coordinatesKnown && (!readReal(latitude, r.latitude, decimalPoint) || !readReal(longitude, r.longitude, decimalPoint) ||
                             std::fabs(r.latitude) > 90 || std::fabs(r.longitude) > 180))
        return bad.reason = platform::cp437("coordenadas no válidas: ") + latitude + " " + longitude, std::nullopt;
    const std::string difference = field(Column::difference);
    bool differenceKnown = !difference.empty();
    std::string reason;
    // The difference is passed as known so that this call fills in the coordinates alone. The zone
    // lookup below gets the record and may need its longitude.
    if (!completeRecord(r, coordinatesKnown, true, lookups, reason)) return bad.reason = reason, std::nullopt;
    // A number is tried before a zone name. It is stored as it stands, so -1 is one hour east,
    // whereas the AAF zone is negated.
    if (differenceKnown && !readReal(difference, r.greenwichDifference, decimalPoint)) {
        // A zone's name: its difference at the birth.
        const auto zone = lookups.zoneDifference ? lookups.zoneDifference(difference, r) : std::nullopt;
        if (!zone) return bad.reason = platform::cp437("diferencia con GMT o zona no válida: ") + difference, std::nullopt;
        r.greenwichDifference = *zone;
    }
    // The limit covers typed numbers and differences found by zone name alike.
    if (std::fabs(r.greenwichDifference) > 14) return bad.reason = platform::cp437("diferencia con GMT no válida: ") + difference, std::nullopt;
    // The second call looks up the difference if the cell was empty, now that the coordinates are
    // in place.
    if (!completeRecord(r, true, differenceKnown, lookups, reason)) return bad.reason = reason, std::nullopt;
    const std::string timeError = field(Column::timeError);
    // An empty cell leaves the record's default; otherwise the error must lie within 0 to 24
    // hours.
    if (!timeError.empty() && (!readReal(timeError, r.timeError, decimalPoint) || r.timeError < 0 || r.timeError > 24))
        return bad.reason = platform::cp437("error de la hora no válido: ") + timeError, std::nullopt;
    BirthRecord entryDate = fileDate;
    const std::string entered = field(Column::entered);
    if (!entered.empty()) {
        // The first blank parts date from time, as in "2024-04-23 10:30"; a date alone is refused.
        const std::size_t blank = entered.find(' ');
        if (blank == std::string::npos || !readDate(entered.substr(0, blank), entryDate) ||
            !readTime(entered.substr(blank + 1), entryDate))
            return bad.reason = platform::cp437("fecha de alta no válida: ") + entered, std::nullopt;
        // Entry moments carry no seconds, so any that were given are dropped.
        entryDate.second = 0;
    }
    // The comments of this program's files (those with the entry date) are taken as they are;
    // another file's get the markers of an event.
    std::string comment = field(Column::comment);
    // What counts is the column in the header, not the cell: a row with an empty entry date still
    // keeps its comment unchanged. Markers already present are not added twice.
    if (!columns.count(Column::entered) && !markersOf(comment)) comment = markerText(Markers{}) + comment;
    r.sex = sexOfComment(comment);
    return loadedEntry(r, entryDate, comment);
}

ExchangeReading readCsv(std::string_view bytes, const BirthRecord& fileDate, const ExchangeLookups& lookups) {
    ExchangeReading reading;
    // A byte-order mark left in place would stick to the first header name, which would then match
    // no column.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    const std::string_view header = bytes.substr(0, bytes.find('\n'));
    // The header alone decides the separator; on a tie, as with a single column, it is the comma.
    const char separator =
        std::count(header.begin(), header.end(), ';') > std::count(header.begin(), header.end(), ',') ? ';' : ',';
    const std::vector<CsvRow> rows = csvRows(bytes, separator);
    // A file without rows gives neither entries nor bad lines.
    if (rows.empty()) return reading;
    std::map<Column, std::size_t> columns;
    // Unknown header names are passed over, and when two cells name the same column the first one
    // is used.
    for (std::size_t k = 0; k < rows[0].fields.size(); ++k)
        for (const ColumnName& c : columnNames)
            if (lowered(rows[0].fields[k]) == c.name && !columns.count(c.column)) columns[c.column] = k;
    // Without a required column no row can be read, so a single BadLine for the header stands for
    // the whole file.
    for (const Column required : requiredColumns)
        if (!columns.count(required)) {
            reading.bad.push_back({rows[0].line, platform::cp437("la cabecera no nombra las columnas nombre, fecha, hora, latitud y longitud")});
            return reading;
        }
    // Semicolons go with a decimal comma: "40,4" in such a file is 40.4.
    const char decimalPoint = separator == ';' ? ',' : '.';
    for (std::size_t k = 1; k < rows.size(); ++k) {
        BadLine bad;
        if (std::optional<LoadedEntry> entry = csvEntry(rows[k], columns, decimalPoint, fileDate, lookups, bad))
            reading.entries.push_back(std::move(*entry));
        else
            reading.bad.push_back(bad);
    }
    return reading;
}

std::string csvField(std::string_view cp437) {
    const std::string text = platform::utf8(cp437);
    // Blanks at either end also call for quotes, because csvRows trims unquoted fields.
    if (text.find_first_of(",\"\r\n") == std::string::npos && trimmed(text) == text) return text;
    std::string quoted = "\"";
    // Each quote inside is doubled, the form csvRows folds back into one.
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Year first, with the year unpadded; readDate takes this form back, including a year with a
// minus.
std::string isoDate(const BirthRecord& r) {
    return std::to_string(r.year) + "-" + twoDigits(r.month) + "-" + twoDigits(r.day);
}

// Uses the comma as separator and a decimal point, the pair readCsv settles on when it counts the
// separators in this header.
std::string writeCsv(const std::vector<LoadedEntry>& entries) {
    std::string out = std::string(csvHeader) + "\r\n";
    for (const LoadedEntry& e : entries) {
        const BirthRecord& r = e.entry.record;
        const BirthRecord& m = e.entry.entryMoment;
        // The entry date at the end matters to the reader: with that column named, csvEntry leaves
        // the comments as they are.
        out += csvField(r.name) + "," + isoDate(r) + "," + twoDigits(r.hour) + ":" + twoDigits(r.minute) + ":" +
               twoDigits(r.second) + "," + fixed(r.greenwichDifference, 6) + "," + fixed(r.latitude, 6) + "," +
               fixed(r.longitude, 6) + "," + csvField(r.place) + "," + csvField(e.comment) + "," + fixed(r.timeError, 4) +
               "," + isoDate(m) + " " + twoDigits(m.hour) + ":" + twoDigits(m.minute) + "\r\n";
    }
    return out;
}

}  // namespace

std::optional<ExchangeFormat> exchangeFormatOf(std::string_view fileName) {
    const std::string name = lowered(fileName);
    // The size test asks for at least one character before the extension, so a bare ".aaf" has no
    // format.
    if (name.size() > 4 && name.ends_with(".aaf")) return ExchangeFormat::aaf;
    if (name.size() > 4 && name.ends_with(".csv")) return ExchangeFormat::csv;
    return std::nullopt;
}

ExchangeReading readExchange(ExchangeFormat format, std::string_view bytes, const BirthRecord& entryDate,
                             const ExchangeLookups& lookups) {
    // AAF text is converted whole before it is cut into lines, while CSV bytes go on unconverted
    // and are converted cell by cell.
    if (format == ExchangeFormat::aaf) return readAaf(cp437Text(bytes), entryDate, lookups);
    return readCsv(bytes, entryDate, lookups);
}

std::string writeExchange(ExchangeFormat format, const std::vector<LoadedEntry>& entries) {
    return format == ExchangeFormat::aaf ? writeAaf(entries) : writeCsv(entries);
}

// The tables behind the lookups are held by shared pointers inside the lambdas, so copies of the
// result share them and they live as long as the last copy.
ExchangeLookups atlasLookups() {
    ExchangeLookups lookups;
    lookups.placeCoordinates = [](std::string_view place) -> std::optional<std::pair<double, double>> {
        const auto found = chartdata::lookupPlace(place);
        // Both a failed lookup and a place the atlas does not hold end as no answer, which
        // completeRecord turns into a reason.
        if (!found || !found.value().found) return std::nullopt;
        return std::pair{chartdata::parseLatitudeField(found.value().latitudeText),
                         chartdata::parseLongitudeField(found.value().longitudeText)};
    };
    auto zones = std::make_shared<chartdata::PlaceZones>();
    lookups.proposedDifference = [zones](const BirthRecord& r) -> std::optional<double> {
        // Asks for the date and time of the birth, not of today, so the answer follows the rules
        // in force then.
        const auto time = zones->timeAt(r.place, {r.year, r.month, r.day, r.hour, r.minute, r.second}, r.latitude, r.longitude);
        if (!time) return std::nullopt;
        return time->time.greenwichDifference();
    };
    // The inner optional tells whether the table has been read yet, and the shared pointer lets
    // every copy of the lambda see that.
    auto table = std::make_shared<std::optional<chartdata::ZoneTable>>();
    lookups.zoneDifference = [table](std::string_view zone, const BirthRecord& r) -> std::optional<double> {
        // The table is read on the first zone name, not when the lookups are made. If reading
        // fails an empty table is stored, so the file is not tried again for each row.
        if (!*table) {
            auto read = chartdata::readZoneTable(chartdata::geoState().directory + "zonas.dat");
            *table = read ? std::move(read).value() : chartdata::ZoneTable{};
        }
        const chartdata::TimeZone* found = (*table)->find(zone);
        if (!found) return std::nullopt;
        const auto time = chartdata::zoneTime(*found, {r.year, r.month, r.day, r.hour, r.minute, r.second}, r.longitude);
        // A zone that is known but gives no time for this moment counts as no answer too.
        if (!time) return std::nullopt;
        return time->greenwichDifference();
    };
    return lookups;
}

}  // namespace chartdb
