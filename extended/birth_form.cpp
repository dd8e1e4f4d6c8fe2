// The birth-data form: the fields of a birth record on the text screen, each edited with the line
// editor, with the place looked up in geo.dat as soon as it changes.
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

std::string coordinateText(double degrees, std::string_view letters) {
    return chartdata::trimText(resident().coordinateText(degrees, letters));
}

FieldTexts textsOf(const BirthFields& fields) {
    return {fields.name,
            resident().dateFieldText(fields),
            resident().timeFieldText(fields),
            resident().hoursFieldText(fields.timeError),
            fields.place,
            coordinateText(fields.latitude, "NS"),
            coordinateText(fields.longitude, "EW"),
            resident().hoursFieldText(fields.greenwichDifference)};
}

// Whether the calendar has the date: Gregorian from 1582 October 15, Julian before (the ten
// days between are in neither); year -1 is 1 BC.
bool dateExists(const BirthFields& fields) {
    constexpr int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = fields.year, month = fields.month, day = fields.day;
    if (month < 1 || month > 12 || day < 1) return false;
    if (year == 1582 && month == 10 && day > 4 && day < 15) return false;
    const bool gregorian = year > 1582 || (year == 1582 && month >= 10);
    const int julianYear = year < 0 ? year + 1 : year;
    const bool leap =
        gregorian ? (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 : julianYear % 4 == 0;
    return day <= monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Why a field's text cannot be taken, or nothing: a value no birth has.
std::optional<std::string_view> refusalOf(int field, std::string_view text) {
    const ResidentInterface& r = resident();
    BirthFields parsed;
    switch (field) {
    case date:
        r.readDateField(text, parsed);
        if (!dateExists(parsed)) return "Esa fecha no existe: escriba día/mes/año o año-mes-día";
        break;
    case time:
        r.readTimeField(text, parsed);
        if (parsed.hour < 0 || parsed.hour > 23 || parsed.minute < 0 || parsed.minute > 59 ||
            parsed.second < 0 || parsed.second > 59)
            return "Hora imposible: de 0:00:00 a 23:59:59";
        break;
    case latitude:
        if (!(std::fabs(r.latitudeField(text)) <= 90)) return "Latitud imposible: de 90:00 S a 90:00 N";
        break;
    case longitude:
        if (!(std::fabs(r.longitudeField(text)) <= 180)) return "Longitud imposible: de 180:00 W a 180:00 E";
        break;
    case greenwich:
        if (!(std::fabs(r.hoursField(text)) <= 14)) return "Diferencia con GMT imposible: de -14:00 a 14:00";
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
            readBack(current);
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

    // The field just left goes into the record and is shown as the record reads it; a new place
    // is looked up, and found, it brings its coordinates.
    void readBack(int field) {
        std::string& text = texts_[field];
        if (missingOf(field, text)) return;  // still to be typed
        switch (field) {
        case name:
            fields_.name = chartdata::trimText(text).substr(0, maxTextLength);
            text = fields_.name;
            break;
        case date:
            resident().readDateField(text, fields_);
            text = resident().dateFieldText(fields_);
            break;
        case time:
            resident().readTimeField(text, fields_);
            text = resident().timeFieldText(fields_);
            break;
        case timeError:
            fields_.timeError = resident().hoursField(text);
            text = resident().hoursFieldText(fields_.timeError);
            break;
        case place:
            if (chartdata::trimText(text) != fields_.place) lookUpPlace();
            break;
        case latitude:
            fields_.latitude = resident().latitudeField(text);
            text = coordinateText(fields_.latitude, "NS");
            break;
        case longitude:
            fields_.longitude = resident().longitudeField(text);
            text = coordinateText(fields_.longitude, "EW");
            break;
        case greenwich:
            fields_.greenwichDifference = resident().hoursField(text);
            text = resident().hoursFieldText(fields_.greenwichDifference);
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
        if (chartdata::trimText(texts_[latitude]).empty() || chartdata::trimText(texts_[longitude]).empty()) return;
        const ZoneProposal proposal = r.proposeDifference(fields_);
        skippedTime_ = proposal.known && proposal.localTime == ZoneProposal::LocalTime::skipped;
        timeJustSkipped_ = skippedTime_;
        zoneLine_ = proposal.zoneLine;
        if (!proposal.known || skippedTime_) return;
        fields_.greenwichDifference = proposal.greenwichDifference;
        texts_[greenwich] = r.hoursFieldText(fields_.greenwichDifference);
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
