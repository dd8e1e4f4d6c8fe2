// Time zones and their history: the offset from Greenwich of a zone's local time at any date,
// from the table zonas.dat that the data set carries (made from the IANA time zone database),
// and the zone of each atlas place, from geo.zon beside geo.dat (line n of one is the zone of
// the place of line n of the other).
#pragma once

#include "chartdata/geo_database.h"
#include "platform/file_result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chartdata {

// The kind of a zone's local time, by the letter the table gives it.
enum class TimeKind : char {
    localMean = 'M',     // before the zone's first standard time: the birthplace's own mean time
    standard = 'E',
    summer = 'V',
    doubleSummer = 'W',  // two hours or more ahead of standard time
};

// A stretch of a zone's history: from `start` (universal time, seconds from 1970-01-01 00:00;
// the first period has no beginning) its local time is `offset` seconds east of Greenwich.
struct ZonePeriod {
    std::int64_t start = 0;
    std::int32_t offset = 0;
    TimeKind kind = TimeKind::standard;
};
constexpr std::int64_t beginningOfTime = INT64_MIN;

// A yearly change: in `month`, on `weekday` (0 Sunday) of `week` (1-4, 5 the last), at
// `seconds` of local time.
struct RuleDate {
    int month = 1, week = 1, weekday = 0;
    std::int32_t seconds = 0;
};

// The summer-time rule that holds from the start of a zone's last period on: time A changes
// to time B at `toB` (in local time of A) and back at `toA` (in local time of B).
struct ZoneRule {
    std::int32_t offsetA = 0;
    TimeKind kindA = TimeKind::standard;
    std::int32_t offsetB = 0;
    TimeKind kindB = TimeKind::summer;
    RuleDate toB, toA;
};

struct TimeZone {
    std::string name;
    std::vector<ZonePeriod> periods;  // at least one; the first starts at beginningOfTime
    std::optional<ZoneRule> rule;
};

struct ZoneTable {
    std::vector<TimeZone> zones;  // by name
    const TimeZone* find(std::string_view name) const;
};

// The lines of zonas.dat as a table; a line that does not read, a period out of order or an
// offset beyond a day is the failure "invalid numeric format" of the file.
platform::FileResult<ZoneTable> parseZoneTable(const std::vector<std::string>& lines,
                                               std::string_view fileName);
platform::FileResult<ZoneTable> readZoneTable(std::string_view dosName);

// The zone named on line `line` (0 the first) of geo.zon; empty when the file is shorter (a
// place added to the atlas later has no zone).
platform::FileResult<std::string> readPlaceZone(std::string_view dosName, std::size_t line);

struct LocalTime {
    int year = 0, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

enum class LocalTimeStatus {
    single,    // the clock showed that time once
    skipped,   // the clocks jumped over it; the time before the jump is given
    repeated,  // the clocks showed it twice; the first is given
};

struct ZoneTime {
    LocalTimeStatus status = LocalTimeStatus::single;
    std::int32_t offset = 0;  // seconds east of Greenwich
    TimeKind kind = TimeKind::standard;
    // Hours added to local time to give universal time (Madrid in winter -1.0).
    double greenwichDifference() const { return -offset / 3600.0; }
};

// The zone's time at a local date and time (proleptic Gregorian calendar); before the zone's
// first standard time, the mean time of the birthplace's longitude (degrees, east positive).
// Nothing for a month outside 1-12.
std::optional<ZoneTime> zoneTime(const TimeZone& zone, const LocalTime& local, double longitude);

// The zone's time at an instant of universal time (seconds from 1970-01-01 00:00), with the
// longitude's mean time before the zone's first standard time.
ZoneTime zoneTimeAt(const TimeZone& zone, std::int64_t universal, double longitude);

// Where a place's zone comes from: the atlas place of that name nearest the coordinates, else the
// atlas place nearest them; at sea, far from every place, the nautical zone of the longitude
// (an hour for each 15 degrees).
struct PlaceZone {
    const TimeZone* zone = nullptr;  // valid until the next question to the PlaceZones
    std::string atlasPlace;          // the atlas place whose zone it is; empty at sea
    bool nautical = false;
};

// The zone time of a birth at a place, and the line that tells it (code page 437):
// "Europe/Madrid, horario de verano", or why the time is not taken.
struct PlaceZoneTime {
    std::string zone;
    ZoneTime time;
    std::string line;
};

// A place of that name counts as the place of the coordinates within this distance; the nearest
// place of the atlas gives its zone within the greater one.
constexpr double samePlaceKilometres = 50;
constexpr double nearestPlaceKilometres = 150;

// The zones of the places in the directory of geo.dat: the atlas with geo.zon and the history
// zonas.dat, each read at the first question that needs it, the place of the last name asked
// kept.
class PlaceZones {
public:
    // Nothing when the zone files cannot be read (or the coordinates are not numbers).
    std::optional<PlaceZone> zoneOf(std::string_view place, double latitude, double longitude);
    // Nothing as above, or when the date has no month.
    std::optional<PlaceZoneTime> timeAt(std::string_view place, const LocalTime& local,
                                        double latitude, double longitude);
    // The last failure to read a zone file, handed out once.
    std::optional<platform::FileError> takeFailure() { return std::exchange(failure_, std::nullopt); }

private:
    bool readAtlasOnce();
    const TimeZone* tableZone(std::size_t line);
    const std::vector<std::size_t>& linesNamed(std::string_view place);

    std::optional<ZoneTable> table_;
    std::optional<platform::FileError> tableFailure_;
    std::vector<AtlasEntry> atlas_;
    std::vector<std::string> zoneNames_;  // of each line of geo.zon
    bool atlasRead_ = false;
    std::string place_;
    std::vector<std::size_t> placeLines_;  // the lines of the atlas with the name place_
    TimeZone nautical_;
    std::optional<platform::FileError> failure_;
};

// "No se puede leer geo.zon (error 2): sin zona horaria", for the status line.
std::string unreadableZonesMessage(const platform::FileError& failure);

}  // namespace chartdata
