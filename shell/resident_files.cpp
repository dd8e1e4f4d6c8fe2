// The resident's files as the extended commands reach them: the atlas, the chart file, the data
// files of the extended commands and the zone history of birthplaces.
#include "shell/resident_interface.h"

#include "chartdata/chart_file.h"
#include "chartdata/time_zones.h"
#include "chartdata/field_parsing.h"
#include "platform/dosfile.h"
#include "shell/chart_slots.h"
#include "shell/report_parts.h"
#include "ui/place_lookup.h"
#include "ui/prompts.h"

#include <cstdint>

namespace shell {

extended::AtlasPlace Resident::choosePlace(std::string_view name) {
    ui::PlaceChoice choice = ui::choosePlace(name);
    using End = extended::AtlasPlace::End;
    // A name without a match and a cancelled choice are told apart, and in both cases no
    // coordinates are parsed.
    if (choice.end == ui::PlaceChoiceEnd::notFound) return {};
    if (choice.end == ui::PlaceChoiceEnd::cancelled) return {End::cancelled, {}, {}, 0, 0};
    chartdata::PlaceLookup& place = choice.place;
    // The name and region are moved out of the local choice. The coordinates arrive as text and
    // pass through the same parsers as typed fields.
    return {End::chosen, std::move(place.name), std::move(place.region),
            chartdata::parseLatitudeField(place.latitudeText),
            chartdata::parseLongitudeField(place.longitudeText)};
}

// Group A holds the moment the chart is stored, at the birth place.
void Resident::storeChart(int slot, std::string_view comment) {
    const chartdata::BirthRecord& birth = session_.charts.birthOf(slot);
    chartdata::BirthRecord entry = birth;
    chartdata::defaultChart(entry);
    // defaultChart works on the whole entry, so the coordinates and difference of the birth are
    // put back after it; set earlier, they could be overwritten.
    entry.latitude = birth.latitude;
    entry.longitude = birth.longitude;
    entry.greenwichDifference = birth.greenwichDifference;
    chartdata::appendChart(entry, birth, comment, ui::askSex);
}

std::vector<extended::BirthFields> Resident::findCharts(std::string_view filter) {
    std::vector<extended::BirthFields> found;
    const platform::FileResult<bool> opened = chartdata::openChartFile();
    // A file that fails to open and one that is reported as not there both give an empty list, so
    // the caller cannot tell them from a filter without matches.
    if (!opened.ok() || !opened.value()) return found;
    chartdata::BirthRecord groupA, groupS;
    std::string line, comment;
    // Starts at the head of the file and is handed to each read, which carries the position from
    // one chart to the next. It must not be reset inside the loop.
    std::int32_t offset = 0;
    while (chartdata::readNextChart(groupA, groupS, filter, line, comment, offset))
        found.push_back(fieldsOf(groupS));
    return found;
}

std::string Resident::starCataloguePath() const {
    // The directory and the name are joined without a separator, so a directory in the settings
    // has to end with its own. The same holds for the map below.
    return platform::resolvePath(session_.settings.starsDir + "starsd.num");
}

std::string Resident::worldMapPath() const {
    return platform::resolvePath(session_.settings.mapDir + "mundi.rlb");
}

std::string Resident::starMarksPath() const { return platform::resolvePath("starsw.num"); }

extended::ZoneProposal Resident::proposeDifference(const extended::BirthFields& fields) {
    const auto found = placeZones_.timeAt(
        fields.place,
        {fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second},
        fields.latitude, fields.longitude);
    // Taken before the result is tested, because a failed read of the zones may well be the reason
    // that nothing was found.
    if (const auto failure = placeZones_.takeFailure())
        ui::showStatus(chartdata::unreadableZonesMessage(*failure));
    if (!found) return {};
    using LocalTime = extended::ZoneProposal::LocalTime;
    // A clock change makes some local times special: those jumped over do not exist, and those run
    // through twice have two possible differences. The status travels with the proposal so that
    // the caller can ask.
    LocalTime localTime = LocalTime::single;
    if (found->time.status == chartdata::LocalTimeStatus::skipped) localTime = LocalTime::skipped;
    if (found->time.status == chartdata::LocalTimeStatus::repeated) localTime = LocalTime::repeated;
    return {true, localTime, found->time.greenwichDifference(), found->line};
}

std::vector<extended::BirthFields> Resident::chartsOfFile(std::string_view fileName) {
    std::vector<extended::BirthFields> charts;
    // The qualified name calls the free function; the bare one would call this member again
    // without end. The records stay in memory while their fields are copied, so both lists exist
    // at once.
    for (const chartdata::BirthRecord& record : shell::chartsOfFile(fileName))
        charts.push_back(fieldsOf(record));
    return charts;
}

std::vector<std::string> Resident::workingFiles(std::string_view mask) {
    return shell::workingFiles(mask);
}

std::optional<std::string> Resident::readWorkingFile(std::string_view name, std::size_t maxBytes) {
    return shell::readWorkingFile(name, maxBytes);
}

void Resident::writeWorkingFile(std::string_view name, const std::vector<std::string>& lines) {
    shell::writeWorkingFile(name, lines);
}

}  // namespace shell
