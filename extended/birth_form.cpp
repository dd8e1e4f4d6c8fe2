// The birth-data form: the fields of a birth record on the text screen, each edited with the line
// editor, with the place looked up in geo.dat as soon as it changes.
#include "astro/time.h"
#include "chartdata/field_parsing.h"
#include "chartdata/text_functions.h"
#include "extended/module.h"
#include "platform/keyboard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace extended {

namespace {

constexpr int labelColumn = 4;
constexpr int fieldColumn = 26;
constexpr int markerColumn = fieldColumn + 12;

enum FieldIndex { name, date, time, timeError, place, latitude, longitude, greenwich, fieldCount };

struct FormField {
    int row;
    int width;
    std::string_view label;
};

constexpr std::array<FormField, fieldCount> formFields = {{
    {4, 36, "Nombre              : "},
    {6, 12, "Fecha de nacimiento : "},
    {7, 12, "Hora  de nacimiento : "},
    {8, 12, "Error en la hora    : "},
    {10, 36, "Lugar de nacimiento : "},
    {11, 12, "Latitud  geográfica : "},
    {12, 12, "Longitud geográfica : "},
    {14, 12, "Diferencia con GMT  : "},
}};

constexpr int zoneRow = 16;  // the zone and kind of time of the proposed difference
constexpr int messageRow = 21;
constexpr int keyHelpRow = 23;
constexpr std::string_view keyHelp =
    "Enter,↓ - Siguiente  ↑ - Anterior  PgDn - Aceptar  F2 - Buscar  Esc - Salir";

constexpr int maxTextLength = 36;  // names and places

namespace key = platform::key;

using FieldTexts = std::array<std::string, fieldCount>;

// Dates "3/4/25" (a year of two digits is of the 1900s) or "1925-04-03", shown "03/04/1925";
// times "9:05:07": the field functions the whole program reads and shows them with.
void readDateField(std::string_view text, BirthFields& fields) {
    const chartdata::FieldDate date = chartdata::parseDateField(text);
    fields.year = date.year, fields.month = date.month, fields.day = date.day;
}
std::string dateFieldText(const BirthFields& fields) {
    return chartdata::dateFieldText(fields.year, fields.month, fields.day);
}
void readTimeField(std::string_view text, BirthFields& fields) {
    const chartdata::FieldTime time = chartdata::parseTimeField(text);
    fields.hour = time.hour, fields.minute = time.minute, fields.second = time.second;
}
std::string timeFieldText(const BirthFields& fields) {
    return chartdata::timeFieldText(fields.hour, fields.minute, fields.second);
}

std::string coordinateText(double degrees, std::string_view letters) {
    return chartdata::trimText(chartdata::coordinateText(degrees, letters));
}

FieldTexts textsOf(const BirthFields& fields) {
    return {fields.name,
            dateFieldText(fields),
            timeFieldText(fields),
            chartdata::hoursFieldText(fields.timeError),
            fields.place,
            coordinateText(fields.latitude, "NS"),
            coordinateText(fields.longitude, "EW"),
            chartdata::hoursFieldText(fields.greenwichDifference)};
}

// Why a field's text cannot be taken, or nothing: a value no birth has.
std::optional<std::string_view> refusalOf(int field, std::string_view text) {
    BirthFields parsed;
    switch (field) {
    case date:
        readDateField(text, parsed);
        if (!astro::dateExists(parsed.year, parsed.month, parsed.day)) return "Esa fecha no existe: escriba día/mes/año o año-mes-día";
        break;
    case time:
        readTimeField(text, parsed);
        if (parsed.hour < 0 || parsed.hour > 23 || parsed.minute < 0 || parsed.minute > 59 ||
            parsed.second < 0 || parsed.second > 59)
            return "Hora imposible: de 0:00:00 a 23:59:59";
        break;
    case latitude:
        if (!(std::fabs(chartdata::parseLatitudeField(text)) <= 90)) return "Latitud imposible: de 90:00 S a 90:00 N";
        break;
    case longitude:
        if (!(std::fabs(chartdata::parseLongitudeField(text)) <= 180)) return "Longitud imposible: de 180:00 W a 180:00 E";
        break;
    case greenwich:
        if (!(std::fabs(chartdata::parseHoursField(text)) <= 14)) return "Diferencia con GMT imposible: de -14:00 a 14:00";
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Why the form cannot be accepted with a field left blank (the coordinates and the difference of a
// place the atlas lacks), or nothing. A blank field may be passed through on the way elsewhere.
std::optional<std::string_view> missingOf(int field, std::string_view text) {
    if (!chartdata::trimText(text).empty()) return std::nullopt;
    switch (field) {
    case latitude: return "Falta la latitud: escríbala (40:25 N)";
    case longitude: return "Falta la longitud: escríbala (3:42 W)";
    case greenwich: return "Falta la diferencia con GMT: escríbala (-1:00)";
    default: return std::nullopt;
    }
}

constexpr std::string_view unknownPlace =
    "Lugar no encontrado en geo.dat: escriba su latitud y longitud";

class BirthForm {
public:
    BirthForm(std::string_view title, const BirthFields& fields)
        : title_(title), fields_(fields), texts_(textsOf(fields)), proposedFor_(placeAndMoment()) {}

    // Edits the fields until the user accepts them (true) or leaves with Esc (false).
    bool run() {
        drawScreen();
        int current = 0;
        for (;;) {
            const EditEnd end = resident().editLine(fieldColumn, formFields[current].row,
                                                    formFields[current].width, texts_[current]);
            if (end.key == key::escape) return false;
            // A value the field cannot hold is refused: the field keeps it to be corrected, and
            // the cursor stays there.
            if (const auto refusal = refusalOf(current, texts_[current])) {
                showMessage(*refusal);
                continue;
            }
            showMessage({});
            readBack(current, end.typed);
            drawFields();
            // A time the clocks skipped is not taken: back to the time, with the reason shown.
            if (skippedTime_ && (std::exchange(timeJustSkipped_, false) || accepts(end, current))) {
                current = time;
                continue;
            }
            if (accepts(end, current)) {
                // Every field is checked once more: a chart found in the chart file brings values
                // the cursor never left.
                const int refused = firstRefusedField();
                if (refused == fieldCount) return true;
                current = refused;
                continue;
            }
            if (end.key == 0 && end.code == key::f2) findInChartFile();
            current = nextField(end, current);
        }
    }

    const BirthFields& fields() const { return fields_; }

private:
    // The first field whose text cannot be taken, its reason shown; fieldCount when none.
    int firstRefusedField() {
        for (int field = 0; field < fieldCount; ++field) {
            auto refusal = refusalOf(field, texts_[field]);
            if (!refusal) refusal = missingOf(field, texts_[field]);
            if (refusal) {
                showMessage(*refusal);
                return field;
            }
        }
        return fieldCount;
    }

    static bool accepts(const EditEnd& end, int current) {
        if (end.key == key::enter) return current == fieldCount - 1;
        return end.key == 0 && (end.code == key::pageDown || end.code == key::altA);
    }

    static int nextField(const EditEnd& end, int current) {
        if (end.key == key::enter || end.key == key::tab) return std::min(current + 1, fieldCount - 1);
        switch (end.code) {
        case key::down: case key::right: return std::min(current + 1, fieldCount - 1);
        case key::up: case key::left: case key::shiftTab: return std::max(current - 1, 0);
        case key::ctrlHome: return 0;
        case key::ctrlEnd: return fieldCount - 1;
        default: return current;
        }
    }

    void drawScreen() {
        ResidentInterface& r = resident();
        r.clearTextScreen();
        r.writeText(1, 1, r.cp437("DATOS ") + title_, true);
        for (const FormField& field : formFields)
            r.writeText(labelColumn, field.row, r.cp437(field.label), false);
        r.writeText(labelColumn, keyHelpRow, r.cp437(keyHelp), true);
        drawFields();
    }

    void showMessage(std::string_view text) {
        ResidentInterface& r = resident();
        std::string shown = r.cp437(text);
        shown.resize(80 - labelColumn, ' ');
        r.writeText(labelColumn, messageRow, shown, false);
    }

    void drawFields() {
        ResidentInterface& r = resident();
        // First, so that the cursor is left where the fields leave it.
        std::string zoneLine = zoneLine_.substr(0, 76);
        zoneLine.resize(76, ' ');
        r.writeText(labelColumn, zoneRow, zoneLine, false);
        for (int n = 0; n < fieldCount; ++n) {
            std::string shown = texts_[n].substr(0, formFields[n].width);
            shown.resize(formFields[n].width, ' ');
            r.writeText(fieldColumn, formFields[n].row, shown, false);
        }
        r.writeText(markerColumn, formFields[latitude].row,
                    newCoordinates_ ? " ****NUEVAS***" : std::string(14, ' '), false);
        r.writeText(markerColumn, formFields[longitude].row,
                    newCoordinates_ ? " *COORDENADAS*" : std::string(14, ' '), false);
    }

    // The field just left goes into the record and is shown as the record reads it; a place
    // typed is looked up (typed again, it offers the places of its name once more), and found,
    // it brings its coordinates.
    void readBack(int field, bool typed) {
        std::string& text = texts_[field];
        if (missingOf(field, text)) return;  // still to be typed
        switch (field) {
        case name:
            fields_.name = chartdata::trimText(text).substr(0, maxTextLength);
            text = fields_.name;
            break;
        case date:
            readDateField(text, fields_);
            text = dateFieldText(fields_);
            break;
        case time:
            readTimeField(text, fields_);
            text = timeFieldText(fields_);
            break;
        case timeError:
            fields_.timeError = chartdata::parseHoursField(text);
            text = chartdata::hoursFieldText(fields_.timeError);
            break;
        case place:
            if (typed || chartdata::trimText(text) != fields_.place) lookUpPlace();
            break;
        case latitude:
            fields_.latitude = chartdata::parseLatitudeField(text);
            text = coordinateText(fields_.latitude, "NS");
            break;
        case longitude:
            fields_.longitude = chartdata::parseLongitudeField(text);
            text = coordinateText(fields_.longitude, "EW");
            break;
        case greenwich:
            fields_.greenwichDifference = chartdata::parseHoursField(text);
            text = chartdata::hoursFieldText(fields_.greenwichDifference);
            break;
        }
        if (placeAndMoment() != proposedFor_) proposeDifference();
    }

    using PlaceAndMoment = std::tuple<std::string, double, double, int, int, int, int, int, int>;
    PlaceAndMoment placeAndMoment() const {
        return {fields_.place, fields_.latitude, fields_.longitude, fields_.year, fields_.month,
                fields_.day, fields_.hour, fields_.minute, fields_.second};
    }

    // A new place, coordinates, date or time: the difference its zone gives, and on the zone line
    // the zone and the kind of time; nothing while the coordinates are still to be typed.
    void proposeDifference() {
        ResidentInterface& r = resident();
        proposedFor_ = placeAndMoment();
        if (missingOf(latitude, texts_[latitude]) || missingOf(longitude, texts_[longitude])) return;
        const ZoneProposal proposal = r.proposeDifference(fields_);
        skippedTime_ = proposal.known && proposal.localTime == ZoneProposal::LocalTime::skipped;
        timeJustSkipped_ = skippedTime_;
        zoneLine_ = proposal.zoneLine;
        if (!proposal.known || skippedTime_) return;
        fields_.greenwichDifference = proposal.greenwichDifference;
        texts_[greenwich] = chartdata::hoursFieldText(fields_.greenwichDifference);
    }

    // A chart from the file brings the difference it was stored with.
    void keepStoredDifference() {
        proposedFor_ = placeAndMoment();
        zoneLine_.clear();
        skippedTime_ = timeJustSkipped_ = false;
    }

    // A place of the atlas brings its coordinates (the chooser, when it showed, is cleared away);
    // Esc in the chooser keeps the place there was. A place the atlas lacks leaves no coordinates
    // and no zone of the place before: they are to be typed.
    void lookUpPlace() {
        const std::string typed = chartdata::trimText(texts_[place]).substr(0, maxTextLength);
        const AtlasPlace found = resident().choosePlace(typed);
        // The lookup marks its directory on row 2, which is no part of the form; a place not found
        // leaves the status line's word on why.
        if (found.end == AtlasPlace::End::notFound)
            resident().writeText(1, 2, std::string(80, ' '), false);
        else
            drawScreen();
        if (found.end == AtlasPlace::End::cancelled) {
            texts_[place] = fields_.place;
            return;
        }
        newCoordinates_ = found.end == AtlasPlace::End::notFound;
        fields_.place = newCoordinates_ ? typed : chartdata::trimText(found.name).substr(0, maxTextLength);
        texts_[place] = fields_.place;
        if (newCoordinates_) {
            fields_.latitude = fields_.longitude = 0;
            texts_[latitude].clear();
            texts_[longitude].clear();
            texts_[greenwich].clear();
            zoneLine_.clear();
            skippedTime_ = timeJustSkipped_ = false;
            return showMessage(unknownPlace);
        }
        fields_.latitude = found.latitude;
        fields_.longitude = found.longitude;
        texts_[latitude] = coordinateText(fields_.latitude, "NS");
        texts_[longitude] = coordinateText(fields_.longitude, "EW");
    }

    void findInChartFile() {
        if (chartFromFile(fields_)) {
            texts_ = textsOf(fields_);
            newCoordinates_ = false;
            keepStoredDifference();
        }
        drawScreen();
    }

    std::string title_;
    BirthFields fields_;
    FieldTexts texts_;
    bool newCoordinates_ = false;  // the place is not in geo.dat: its coordinates are typed
    PlaceAndMoment proposedFor_;
    std::string zoneLine_;          // code page 437
    bool skippedTime_ = false;      // the clocks of the place skipped the time typed
    bool timeJustSkipped_ = false;  // ... since the field just left
};

}  // namespace

bool Operations::birthDataForm(bool firstEntry, std::string_view title, BirthFields& fields) {
    ResidentInterface& r = resident();
    BirthFields start = fields;
    if (firstEntry) r.defaultChart(start);
    BirthForm form(title, start);
    r.setCancelled(false);
    const bool accepted = form.run();
    fields = accepted ? form.fields() : start;
    r.setCancelled(!accepted);
    return true;
}

}  // namespace extended
