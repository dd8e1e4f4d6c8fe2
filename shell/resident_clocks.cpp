// The clocks the moments of the extended commands are told in: the one kept with each chart slot
// (the chart's place, a residence, or universal time) and the clock of a place of the atlas.
#include "shell/resident_interface.h"

#include "astro/time.h"
#include "platform/codepage.h"
#include "ui/prompts.h"

#include <cstdio>

namespace shell {

namespace {

// The local date and time of a moment at the Greenwich difference of the fields.
void setMoment(extended::BirthFields& fields, double dayNumber) {
    // The Greenwich difference is universal time minus local time, in hours: with -1, 12:00
    // universal time becomes 12 + 1 = 13:00 local. The fields must already hold the difference of
    // that moment.
    astro::dateFromDayNumber(dayNumber - fields.greenwichDifference / 24, fields.year, fields.month,
                             fields.day, fields.hour, fields.minute, fields.second);
}

}  // namespace

extended::TimeReference Resident::timeReference(int slot) const {
    return session_.charts.referenceOf(slot);
}

void Resident::setTimeReference(int slot, const extended::TimeReference& reference) {
    session_.charts.chooseReference(slot, reference);
}

extended::BirthFields Resident::referenceMoment(int slot, double dayNumber) {
    extended::BirthFields fields = fieldsOf(session_.charts.birthOf(slot));
    // The difference valid at that moment replaces the birth's own before setMoment reads it. The
    // other fields still describe the birth of the slot.
    fields.greenwichDifference = differenceAt(referenceClock(slot), dayNumber);
    setMoment(fields, dayNumber);
    return fields;
}

double Resident::referenceDayNumber(int slot, const extended::BirthFields& local) {
    // Goes the opposite way to referenceMoment. Only the date and time of local are read; its
    // Greenwich difference plays no part, since the clock settles it.
    return shell::universalDayNumber(referenceClock(slot), local.year, local.month, local.day,
                                     local.hour, local.minute, local.second);
}

std::string Resident::referenceName(int slot) { return referenceClock(slot).name; }

std::string Resident::setPlaceMoment(extended::BirthFields& fields, double dayNumber) {
    const Clock clock =
        placeClock(fields.place, fields.latitude, fields.longitude, fields.greenwichDifference);
    fields.greenwichDifference = differenceAt(clock, dayNumber);
    setMoment(fields, dayNumber);
    return clock.zone ? clock.zone->name : std::string();
}

Clock Resident::placeClock(std::string_view place, double latitude, double longitude,
                           double difference) {
    const auto found = placeZones_.zoneOf(place, latitude, longitude);
    // Asked after each lookup, found or not, so that an unreadable zone file is reported even
    // though the work goes on.
    if (const auto failure = placeZones_.takeFailure())
        ui::showStatus(chartdata::unreadableZonesMessage(*failure));
    // Without a zone the clock runs on the fixed difference given, and its name shows it with sign
    // and two decimals: -1 reads "-1.00".
    if (!found) {
        char hours[32];
        std::snprintf(hours, sizeof hours, "%+.2f", difference);
        return {std::nullopt, longitude, difference,
                std::string("hora local (diferencia con Greenwich ") + hours + ")"};
    }
    const std::string zone = found->zone->name;
    const std::string name = std::string(place);
    return {*found->zone, longitude, 0,
            found->nautical ? platform::cp437("hora náutica ") + zone + " (" + name + ")"
                            : "hora local de " + name + " (" + zone + ")"};
}

// Keeps one clock and builds it again only when something it depends on has changed: the
// reference, or the place, coordinates or difference of the birth. The birth date is not in the
// key, because the difference is worked out for each moment asked. The reference returned is to
// the kept clock, so a later call for another slot can change what it shows.
const Clock& Resident::referenceClock(int slot) {
    const extended::TimeReference reference = session_.charts.referenceOf(slot);
    const chartdata::BirthRecord& birth = session_.charts.birthOf(slot);
    ClockKey key{reference, birth.place, birth.latitude, birth.longitude,
                 birth.greenwichDifference};
    if (clockKey_ != key) {
        using Kind = extended::TimeReference::Kind;
        switch (reference.kind) {
        case Kind::universal: clock_ = {std::nullopt, 0, 0, "tiempo universal (TU)"}; break;
        case Kind::residence:
            clock_ = placeClock(reference.place, reference.latitude, reference.longitude,
                                birth.greenwichDifference);
            break;
        case Kind::chartPlace:
            clock_ = placeClock(birth.place, birth.latitude, birth.longitude,
                                birth.greenwichDifference);
            break;
        }
        // Stored after the clock is built; key is not used again after the move.
        clockKey_ = std::move(key);
    }
    return clock_;
}

}  // namespace shell
