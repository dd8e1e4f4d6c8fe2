#include "chartdata/time_zones.h"

#include "chartdata/geo_database.h"
#include "chartdata/number_texts.h"
#include "chartdata/orb_table.h"
#include "chartdata/text_functions.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace chartdata {

namespace {

constexpr std::int64_t secondsPerDay = 86400;
constexpr std::int32_t largestOffset = 26 * 3600;      // no zone is further from Greenwich
constexpr std::int32_t largestRuleTime = 167 * 3600;   // a rule's change time, within a week

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (month 1-12).
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    year -= month <= 2;
    // Integer division truncates toward zero, so negative years are shifted first to round down:
    // year -1 gives era -1 and year 399 of that era.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
    // for May. The day is simply added, so one beyond the month's end runs on into the next month.
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The universal time of a rule's change in a year, its time given in local time of `offset`.
std::int64_t ruleInstant(const RuleDate& date, std::int64_t year, std::int32_t offset) {
    const std::int64_t first = daysFromCivil(year, date.month, 1);
    // The remainder lies between -6 and 6, and adding 11 keeps the sum positive for dates before
    // 1970. Day 0 gives 4, a Thursday when Sunday is 0.
    const int weekdayOfFirst = static_cast<int>(((first % 7) + 11) % 7);  // 1970-01-01: Thursday
    // Week 5 stands for the last such weekday, so the day may pass the month's end and is then
    // taken back by a week. For the last Sunday of March 2023, whose first day is a Wednesday (3),
    // this gives 1 + 4 + 28 = 33, and the loop brings it to 26.
    int day = 1 + (date.weekday - weekdayOfFirst + 7) % 7 + 7 * (date.week - 1);
    const std::int64_t length = (date.month == 12 ? daysFromCivil(year + 1, 1, 1)
                                                  : daysFromCivil(year, date.month + 1, 1)) - first;
    while (day > length) day -= 7;
    return (first + day - 1) * secondsPerDay + date.seconds - offset;
}

// The zone's periods around a local time: those of the table that can hold it, and after the
// table's last period those of the rule in the year before, of and after the local year (taken
// from the seconds, since a date such as the 40th of May is read on into June).
std::vector<ZonePeriod> periodsNear(const TimeZone& zone, std::int64_t local) {
    constexpr double secondsPerYear = 365.2425 * secondsPerDay;
    // The mean year length makes this an estimate that can be a year off around New Year:
    // 1971-01-01 0:00 is 365 days, or 0.999 years, and gives 1970. The loop over three years below
    // absorbs that.
    const auto year = 1970 + static_cast<std::int64_t>(std::floor(static_cast<double>(local) / secondsPerYear));
    const auto& periods = zone.periods;
    // Offsets in the table reach 26 hours at most, so two days either way cover the universal time
    // meant by this local time.
    const std::int64_t from = local - 2 * secondsPerDay, to = local + 2 * secondsPerDay;
    // Finds the first period that starts after `from`; the one before it is in force at `from`.
    // The search skips the first period, so the step back stays inside the list, which must not be
    // empty.
    auto first = std::upper_bound(periods.begin() + 1, periods.end(), from,
                                  [](std::int64_t t, const ZonePeriod& p) { return t < p.start; });
    --first;
    std::vector<ZonePeriod> near;
    for (auto p = first; p != periods.end() && p->start <= to; ++p) near.push_back(*p);
    if (!zone.rule || to < periods.back().start) return near;
    const ZoneRule& rule = *zone.rule;
    std::vector<ZonePeriod> changes;
    for (std::int64_t y = year - 1; y <= year + 1; ++y) {
        // Each change is given in the clock time in force just before it, so the change to B is
        // converted with A's offset and the change to A with B's.
        changes.push_back({ruleInstant(rule.toB, y, rule.offsetA), rule.offsetB, rule.kindB});
        changes.push_back({ruleInstant(rule.toA, y, rule.offsetB), rule.offsetA, rule.kindA});
    }
    // Within a year the change to A may come before the change to B, and zoneTime needs ascending
    // starts.
    std::sort(changes.begin(), changes.end(),
              [](const ZonePeriod& a, const ZonePeriod& b) { return a.start < b.start; });
    // Changes up to the start of the last table period are dropped: that period holds until the
    // first rule change after it.
    for (const ZonePeriod& change : changes)
        if (change.start > periods.back().start) near.push_back(change);
    return near;
}

// The mean time of a longitude, 4 minutes (240 seconds) ahead for each degree east, on the date
// the zone kept: a place near the date line whose zone counted the days of the other side is a
// day ahead or behind its longitude.
std::int32_t meanTimeOffset(double longitude, std::int32_t zoneMeanTime) {
    const double degrees = std::isfinite(longitude) ? std::clamp(longitude, -180.0, 180.0) : 0;
    auto offset = static_cast<std::int32_t>(std::lround(degrees * 240));
    // With a zone mean time of 45184 and a longitude of -171.75 degrees, the offset is -41220,
    // more than half a day behind, so a day is added and it becomes 45180.
    if (offset - zoneMeanTime > secondsPerDay / 2) offset -= secondsPerDay;
    if (zoneMeanTime - offset > secondsPerDay / 2) offset += secondsPerDay;
    return offset;
}

// Reading the table: integers, kinds and rule dates of a line's words.
std::vector<std::string_view> wordsOf(std::string_view line) {
    // The words are views into the line and must not outlive it. Only blanks separate them, and a
    // run of blanks counts as one.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        // The last word has no blank after it; the minimum turns "not found" into the end of the
        // line.
        at = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, at - start));
    }
    return words;
}

template <class Integer>
std::optional<Integer> integerOf(std::string_view text, Integer low, Integer high) {
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be used up: reading "0x10" stops after the 0 and is refused. An empty
    // word is an error too.
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> offsetOf(std::string_view text) {
    return integerOf<std::int32_t>(text, -largestOffset, largestOffset);
}

std::optional<TimeKind> kindOf(std::string_view text) {
    if (text.size() != 1 || std::string_view("MEVW").find(text[0]) == std::string_view::npos)
        return std::nullopt;
    // The cast relies on the TimeKind enumerators having these letters as their values, so a new
    // kind needs its letter in the list above.
    return static_cast<TimeKind>(text[0]);
}

// "3.5.0/7200": month, week, weekday and seconds.
std::optional<RuleDate> ruleDateOf(std::string_view text) {
    // Surplus dots or slashes are not looked for here; they end up in one of the pieces, which
    // then fails to read as an integer.
    const std::size_t dot1 = text.find('.'), dot2 = text.find('.', dot1 + 1), slash = text.find('/');
    if (dot1 == std::string_view::npos || dot2 == std::string_view::npos ||
        slash == std::string_view::npos || slash < dot2)
        return std::nullopt;
    const auto month = integerOf(text.substr(0, dot1), 1, 12);
    const auto week = integerOf(text.substr(dot1 + 1, dot2 - dot1 - 1), 1, 5);
    const auto weekday = integerOf(text.substr(dot2 + 1, slash - dot2 - 1), 0, 6);
    const auto seconds =
        integerOf<std::int32_t>(text.substr(slash + 1), -largestRuleTime, largestRuleTime);
    if (!month || !week || !weekday || !seconds) return std::nullopt;
    return RuleDate{*month, *week, *weekday, *seconds};
}

// The words are "R", offset and kind of A, offset and kind of B, then the date of the change to B
// and that of the change to A. In "R 3600 E 7200 V 3.5.0/7200 10.5.0/10800" A is the standard
// time, B the summer time beginning in March.
std::optional<ZoneRule> ruleOf(const std::vector<std::string_view>& words) {
    if (words.size() != 7) return std::nullopt;
    const auto offsetA = offsetOf(words[1]), offsetB = offsetOf(words[3]);
    const auto kindA = kindOf(words[2]), kindB = kindOf(words[4]);
    const auto toB = ruleDateOf(words[5]), toA = ruleDateOf(words[6]);
    if (!offsetA || !offsetB || !kindA || !kindB || !toB || !toA) return std::nullopt;
    return ZoneRule{*offsetA, *kindA, *offsetB, *kindB, *toB, *toA};
}

// A period line of `zone`: the first one begins with "-", the others later than the one before.
bool addPeriod(TimeZone& zone, const std::vector<std::string_view>& words) {
    // A rule continues from the zone's last period, so no period may follow it.
    if (words.size() != 3 || zone.rule) return false;
    const auto offset = offsetOf(words[1]);
    const auto kind = kindOf(words[2]);
    if (!offset || !kind) return false;
    std::int64_t start = beginningOfTime;
    if (zone.periods.empty()) {
        if (words[0] != "-") return false;
    } else {
        // Starts must rise strictly because periodsNear searches them by halving. The upper limit
        // also keeps the next start + 1 from overflowing.
        const auto given = integerOf<std::int64_t>(words[0], zone.periods.back().start + 1,
                                                   INT64_MAX / 2);
        if (!given) return false;
        start = *given;
    }
    zone.periods.push_back({start, *offset, *kind});
    return true;
}

// One line into the table; false when it does not read.
bool addLine(ZoneTable& table, std::string_view line) {
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.empty()) return true;
    if (words[0] == "Z") {
        // A new zone is refused while the one before it has no period, since the period search
        // needs at least one.
        if (words.size() != 2 || (!table.zones.empty() && table.zones.back().periods.empty()))
            return false;
        table.zones.push_back({std::string(words[1]), {}, {}});
        return true;
    }
    if (table.zones.empty()) return false;
    TimeZone& zone = table.zones.back();
    if (words[0] != "R") return addPeriod(zone, words);
    if (zone.periods.empty() || zone.rule) return false;
    zone.rule = ruleOf(words);
    return zone.rule.has_value();
}

}  // namespace

// Requires the zones sorted by name, as parseZoneTable leaves them. The pointer refers into this
// table and is valid only while its zones stay unchanged.
const TimeZone* ZoneTable::find(std::string_view name) const {
    const auto at = std::lower_bound(zones.begin(), zones.end(), name,
                                     [](const TimeZone& z, std::string_view n) { return z.name < n; });
    return at != zones.end() && at->name == name ? &*at : nullptr;
}

platform::FileResult<ZoneTable> parseZoneTable(const std::vector<std::string>& lines,
                                               std::string_view fileName) {
    const platform::FileError malformed{platform::runtime::invalidNumeric, std::string(fileName)};
    ZoneTable table;
    for (const std::string& line : lines)
        if (!addLine(table, line)) return malformed;
    // No "Z" line follows the last zone, so its missing periods can only be noticed here.
    if (!table.zones.empty() && table.zones.back().periods.empty()) return malformed;
    const auto byName = [](const TimeZone& a, const TimeZone& b) { return a.name < b.name; };
    // The sort must be stable: equal names keep their order in the file, and the removal below
    // leaves the first of them.
    std::stable_sort(table.zones.begin(), table.zones.end(), byName);
    // A name given twice: the first zone of that name is the one found.
    table.zones.erase(std::unique(table.zones.begin(), table.zones.end(),
                                  [](const TimeZone& a, const TimeZone& b) { return a.name == b.name; }),
                      table.zones.end());
    return table;
}

platform::FileResult<ZoneTable> readZoneTable(std::string_view dosName) {
    auto lines = readFileLines(dosName);
    if (!lines) return lines.error();
    return parseZoneTable(lines.value(), dosName);
}

platform::FileResult<std::string> readPlaceZone(std::string_view dosName, std::size_t line) {
    platform::DosFile file;
    if (const int error = file.openStatus(dosName, platform::DosFile::Mode::read); error != 0)
        return platform::FileError{error, std::string(dosName)};
    std::string zone;
    // The line number counts from 0, so line + 1 lines are read. When the file ends earlier the
    // result is an empty name and not an error; clearing is needed because the string may still
    // hold the last line read.
    for (std::size_t n = 0; n <= line; ++n)
        if (!file.readLine(zone)) {
            zone.clear();
            break;
        }
    file.close();
    const auto first = zone.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : zone.substr(first, zone.find_last_not_of(' ') - first + 1);
}

std::optional<ZoneTime> zoneTime(const TimeZone& zone, const LocalTime& local, double longitude) {
    // Only the month is checked. Days, hours and minutes beyond their range are carried on by the
    // sum: 2:60 on a given day counts as 3:00.
    if (local.month < 1 || local.month > 12 || zone.periods.empty()) return std::nullopt;
    const std::int64_t seconds = daysFromCivil(local.year, local.month, local.day) * secondsPerDay +
                                 std::int64_t{local.hour} * 3600 + local.minute * 60 + local.second;
    // This is a copy, so the place's own mean time can replace the zone's without altering the
    // shared table.
    std::vector<ZonePeriod> near = periodsNear(zone, seconds);
    if (near.front().start == beginningOfTime && near.front().kind == TimeKind::localMean)
        near.front().offset = meanTimeOffset(longitude, near.front().offset);

    // The periods in which the clock shows that time, the earliest first.
    std::optional<ZoneTime> found;
    const ZonePeriod* before = &near.front();
    for (std::size_t k = 0; k < near.size(); ++k) {
        // The universal time if this period's offset were in force; the period fits when that
        // instant lies between its start and the next one's. On 29 October 2023, with the change
        // at 1:00 UT, 2:30 gives 0:30 UT with offset 7200 and 1:30 UT with 3600. Both fit, so the
        // time is repeated and the earlier period is returned.
        const std::int64_t instant = seconds - near[k].offset;
        if (near[k].start > instant) continue;
        // Remembers the last period already begun at its own instant. For 2:30 on 26 March 2023,
        // offset 3600 gives 1:30 UT, after the change at 1:00, and 7200 gives 0:30 UT, before it.
        // Neither fits, and the skipped time is reported with the 3600 of the period before the
        // gap.
        before = &near[k];
        if (k + 1 < near.size() && near[k + 1].start <= instant) continue;
        if (found) {
            found->status = LocalTimeStatus::repeated;
            return found;
        }
        found = ZoneTime{LocalTimeStatus::single, near[k].offset, near[k].kind};
    }
    if (found) return found;
    return ZoneTime{LocalTimeStatus::skipped, before->offset, before->kind};
}

ZoneTime zoneTimeAt(const TimeZone& zone, std::int64_t universal, double longitude) {
    if (zone.periods.empty()) return {};
    std::vector<ZonePeriod> near = periodsNear(zone, universal);
    if (near.front().start == beginningOfTime && near.front().kind == TimeKind::localMean)
        near.front().offset = meanTimeOffset(longitude, near.front().offset);
    const ZonePeriod* in = &near.front();
    for (const ZonePeriod& period : near)
        if (period.start <= universal) in = &period;
    return {LocalTimeStatus::single, in->offset, in->kind};
}

}  // namespace chartdata

namespace chartdata {

namespace {

std::string_view kindText(TimeKind kind) {
    switch (kind) {
    case TimeKind::localMean: return "hora media local";
    case TimeKind::summer: return "horario de verano";
    case TimeKind::doubleSummer: return "doble horario de verano";
    case TimeKind::standard: break;
    }
    // The accented letter is why zoneTimeLine passes these texts through platform::cp437; its own
    // literals are plain ASCII.
    return "hora estándar";
}

// In code page 437; the zone name as the files give it.
std::string zoneTimeLine(const std::string& zone, const ZoneTime& time) {
    switch (time.status) {
    case LocalTimeStatus::skipped: return zone + ": esa hora no existe, los relojes la saltaron";
    case LocalTimeStatus::repeated:
        return zone + ", " + platform::cp437(kindText(time.kind)) +
               "; esa hora se repite: se toma la primera";
    case LocalTimeStatus::single: break;
    }
    return zone + ", " + platform::cp437(kindText(time.kind));
}

}  // namespace

std::optional<PlaceZoneTime> PlaceZones::timeAt(std::string_view place, const LocalTime& local,
                                                double latitude, double longitude) {
    const std::optional<PlaceZone> found = zoneOf(place, latitude, longitude);
    if (!found) return std::nullopt;
    const std::optional<ZoneTime> time = zoneTime(*found->zone, local, longitude);
    if (!time) return std::nullopt;
    std::string line = zoneTimeLine(found->zone->name, *time);
    if (found->nautical)
        line = found->zone->name + platform::cp437(", hora náutica (en el mar)");
    else if (placeKey(found->atlasPlace) != searchKey(place))
        line += " (cerca de " + found->atlasPlace + ")";
    return PlaceZoneTime{found->zone->name, *time, std::move(line)};
}

std::string unreadableZonesMessage(const platform::FileError& failure) {
    return "No se puede leer " + failure.fileName + " (error " + integerText(failure.code) +
           "): sin zona horaria";
}

namespace {

// The distance along the Earth's surface of two points, degrees north and east positive.
double kilometresBetween(double latitude1, double longitude1, double latitude2, double longitude2) {
    constexpr double earthRadius = 6371.0;
    constexpr double radians = 3.14159265358979323846 / 180;
    const double dLatitude = (latitude2 - latitude1) * radians;
    const double dLongitude = (longitude2 - longitude1) * radians;
    const double a = std::pow(std::sin(dLatitude / 2), 2) +
                     std::cos(latitude1 * radians) * std::cos(latitude2 * radians) *
                         std::pow(std::sin(dLongitude / 2), 2);
    return 2 * earthRadius * std::asin(std::sqrt(std::min(1.0, a)));
}

// "UTC-3": the zone of a ship, an hour for each 15 degrees of longitude.
TimeZone nauticalZone(double longitude) {
    const int hours = static_cast<int>(std::lround(std::clamp(longitude, -180.0, 180.0) / 15));
    TimeZone zone;
    zone.name = std::string("UTC") + (hours < 0 ? "-" : "+") + std::to_string(std::abs(hours));
    zone.periods.push_back({beginningOfTime, hours * 3600, TimeKind::standard});
    return zone;
}

}  // namespace

// The zone files are read only for a place the atlas holds: an atlas that cannot be read has
// said so already.
bool PlaceZones::readAtlasOnce() {
    if (atlasRead_) return true;
    auto atlas = readAtlas();
    if (!atlas) return false;
    auto zones = readFileLines(geoZonesPath());
    if (!zones) {
        failure_ = zones.error();
        return false;
    }
    atlas_ = std::move(atlas).value();
    zoneNames_ = std::move(zones).value();
    for (std::string& name : zoneNames_) name = trimChar(name, ' ');
    atlasRead_ = true;
    return true;
}

// The zone of the table named on a line of geo.zon; nothing for a place added to the atlas later.
const TimeZone* PlaceZones::tableZone(std::size_t line) {
    if (line >= zoneNames_.size() || zoneNames_[line].empty() || !table_) return nullptr;
    return table_->find(zoneNames_[line]);
}

const std::vector<std::size_t>& PlaceZones::linesNamed(std::string_view place) {
    if (place != place_) {
        place_ = std::string(place);
        placeLines_.clear();
        const std::string key = searchKey(place);
        for (std::size_t line = 0; !key.empty() && line < atlas_.size(); ++line)
            if (placeKey(atlas_[line].name) == key) placeLines_.push_back(line);
    }
    return placeLines_;
}

std::optional<PlaceZone> PlaceZones::zoneOf(std::string_view place, double latitude,
                                            double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || !readAtlasOnce())
        return std::nullopt;
    // A history that does not read gives no zone, and says so at every question.
    if (!table_ && !tableFailure_) {
        auto table = readZoneTable(geoState().directory + "zonas.dat");
        if (table)
            table_ = std::move(table).value();
        else
            tableFailure_ = table.error();
    }
    if (tableFailure_) {
        failure_ = tableFailure_;
        return std::nullopt;
    }
    const auto distanceTo = [&](std::size_t line) {
        return kilometresBetween(latitude, longitude, atlas_[line].latitude,
                                 atlas_[line].longitude);
    };
    // The place of that name nearest the coordinates, then the nearest place of any name; only
    // places with a zone count.
    std::optional<std::size_t> chosen;
    double nearest = samePlaceKilometres;
    for (const std::size_t line : linesNamed(place))
        if (const double d = distanceTo(line); d <= nearest && tableZone(line) != nullptr) {
            nearest = d;
            chosen = line;
        }
    if (!chosen) {
        nearest = nearestPlaceKilometres;
        std::optional<std::size_t> candidate;
        // A degree of latitude is 111 km everywhere: places further north or south than the nearest
        // so far are passed over before the distance along the sphere is worked out.
        constexpr double kilometresPerDegree = 111.19;
        for (std::size_t line = 0; line < atlas_.size() && line < zoneNames_.size(); ++line) {
            if (zoneNames_[line].empty() ||
                std::fabs(atlas_[line].latitude - latitude) * kilometresPerDegree > nearest)
                continue;
            if (const double d = distanceTo(line); d <= nearest) {
                nearest = d;
                candidate = line;
            }
        }
        if (candidate && tableZone(*candidate) != nullptr) chosen = candidate;
    }
    if (!chosen) {
        nautical_ = nauticalZone(longitude);
        return PlaceZone{&nautical_, {}, true};
    }
    return PlaceZone{tableZone(*chosen), atlas_[*chosen].name, false};
}

}  // namespace chartdata
