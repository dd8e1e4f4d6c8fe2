/*
 * Edits one record in a form of nine text fields. After each field the texts are read into a
 * working copy of the entry and written again from it, so the screen shows the values as the
 * record holds them. On the way a changed place may bring its coordinates, and a changed place,
 * date or time may bring a new difference from Greenwich. The type and sex are taken out of the
 * comment at the start and put back in front of it at the end, when the table receives the result.
 */
#include "chartdb/record_editor.h"

#include "chartdata/field_parsing.h"
#include "chartdata/geo_database.h"
#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"
#include "chartdata/time_zones.h"
#include "chartdb/screen.h"
#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "ui/place_lookup.h"

#include <array>
#include <tuple>

namespace chartdb {

namespace {

namespace key = platform::key;

// The order is shared with formFields and texts_, which are indexed by these values, and it is
// also the order in which the cursor keys go through the form. fieldCount must stay last, since it
// sizes both arrays.
enum Field { name, date, time, uncertainty, place, latitude, longitude, difference, comment, fieldCount };

struct FormField {
    int column, row, width;
};
constexpr std::array<FormField, fieldCount> formFields = {{
    {26, 4, 36},   // name
    {26, 6, 12},   // birth date
    {26, 7, 12},   // birth time
    {26, 8, 12},   // uncertainty of the time
    {26, 10, 36},  // place
    {26, 11, 12},  // latitude
    {26, 12, 12},  // longitude
    {26, 14, 12},  // difference from Greenwich time
    {4, 18, 73},   // comment
}};

struct Label {
    int row;
    const char* text;
};
// The labels beside a field have 22 characters from column 4, so they end at column 25, just
// before the fields at 26. The longer one of row 8 is partly covered by its field, which is drawn
// later.
constexpr Label labels[] = {
    {4, "Nombre              : "},
    {6, "Fecha de nacimiento : "},
    {7, "Hora  de nacimiento : "},
    {8, "Error en la hora    :            "},
    {10, "Lugar de nacimiento : "},
    {11, "Latitud  geográfica : "},
    {12, "Longitud geográfica : "},
    {14, "Diferencia con GMT  : "},
    {16, "Comentarios : "},
};
constexpr int labelColumn = 4;
constexpr int keyRow = 23;
// The first column after the coordinate fields: they start at 26 and are 12 wide.
constexpr int markerColumn = 38;
constexpr int zoneRow = 15;  // the zone and kind of time of the proposed difference

bool isTypeLetter(char c) { return c == 'P' || c == 'E'; }
bool isSexLetter(char c) { return c == 'V' || c == 'H' || c == 'N'; }

// Removes the first marker found (a type marker with the sex letter that may follow it, or a
// sex marker alone); false when there is none.
bool removeOneMarker(std::string& text) {
    // Adding to the index instead of subtracting from the size keeps texts shorter than three
    // characters out of the loop without unsigned wraparound.
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        if (text[at] != ':' || text[at + 2] != ':') continue;
        if (isTypeLetter(text[at + 1])) {
            // The two markers share the colon between them. In ":P:V:Ana" five characters go and
            // "Ana" is left; erasing three would leave "V:Ana", where the sex is no longer
            // recognised. In ":P:Ana" only three go.
            const bool withSex = at + 4 < text.size() && isSexLetter(text[at + 3]) && text[at + 4] == ':';
            text.erase(at, withSex ? 5 : 3);
            return true;
        }
        if (isSexLetter(text[at + 1])) {
            text.erase(at, 3);
            return true;
        }
    }
    return false;
}

// Keeps the original entry and comment beside the working copy, so that the form can be restarted.
// The table is changed only once, when run ends.
class RecordForm {
public:
    // The record must already be in the table, because its entry and comment are copied here.
    RecordForm(Session& session, int record, std::string_view title)
        : session_(session), record_(record), title_(title),
          original_(session.table.entry(record)), originalComment_(session.table.comment(record)) {
        restart();
    }

    void run() {
        int current = name;
        drawScreen();
        for (;;) {
            const FormField& f = formFields[current];
            const FieldEnd end = editField(f.column, f.row, f.width, texts_[current]);
            // Comes before the key is examined, so the field just left counts even when the key
            // closes the form.
            readBack();
            // The code matters only for keys without a character; for the others it is set to 0 so
            // that it matches none of the tests below.
            const int code = end.key == 0 ? end.code : 0;
            // These three keys all lead to the store after the loop: Escape ends the form without
            // discarding the changes.
            if (end.key == key::escape || code == key::pageUp || code == key::pageDown) break;
            // Movement stops at the first and last fields and does not wrap around.
            if (end.key == key::enter || code == key::down || code == key::right)
                current = std::min(current + 1, fieldCount - 1);
            else if (code == key::up || code == key::left) current = std::max(current - 1, 0);
            else if (code == key::ctrlHome) current = name;
            else if (code == key::ctrlEnd) current = fieldCount - 1;
            else if (code == key::f8) switchType();
            else if (code == key::f9) switchSex();
            else if (code == key::ctrlF1) restart();
            // All the fields are drawn, since reading one back may have changed others, such as
            // the coordinates after a new place.
            drawFields();
        }
        session_.table.store(record_, working_, joinComment(markers_));
    }

private:
    // Also undoes what readBack has just taken from the fields. The working copy must be restored
    // before placeAndMoment is called: the stored place and moment then count as already handled,
    // and the stored difference is not replaced until one of them changes. showRecord comes last
    // because it reads the restored values.
    void restart() {
        working_ = original_;
        markers_ = splitComment(originalComment_);
        newCoordinates_ = false;
        proposedFor_ = placeAndMoment();
        zoneLine_.clear();
        showRecord();
    }

    // Changing the type also resets the sex: V for a person, N for an event.
    void switchType() {
        markers_.type = markers_.type == 'P' ? 'E' : 'P';
        markers_.sex = markers_.type == 'P' ? 'V' : 'N';
    }

    // Goes round V, H, N and back to V, whatever the type is.
    void switchSex() { markers_.sex = markers_.sex == 'V' ? 'H' : markers_.sex == 'H' ? 'N' : 'V'; }

    void showRecord() {
        const chartdata::BirthRecord& r = working_.record;
        texts_[name] = r.name;
        texts_[date] = chartdata::dateFieldText(r.year, r.month, r.day);
        texts_[time] = chartdata::timeFieldText(r.hour, r.minute, r.second);
        texts_[uncertainty] = chartdata::hoursFieldText(r.timeError);
        texts_[place] = r.place;
        texts_[latitude] = chartdata::coordinateText(r.latitude, "NS");
        texts_[longitude] = chartdata::coordinateText(r.longitude, "EW");
        texts_[difference] = chartdata::hoursFieldText(r.greenwichDifference);
        texts_[comment] = markers_.text;
    }

    // The fields go into the record; a changed place is looked up and, found, brings its
    // coordinates.
    void readBack() {
        chartdata::BirthRecord& r = working_.record;
        r.name = chartdata::trimText(texts_[name]).substr(0, chartdata::maxNameLength);
        const chartdata::FieldDate d = chartdata::parseDateField(texts_[date]);
        r.year = static_cast<std::int16_t>(d.year);
        r.month = static_cast<std::int16_t>(d.month);
        r.day = static_cast<std::int16_t>(d.day);
        const chartdata::FieldTime t = chartdata::parseTimeField(texts_[time]);
        r.hour = static_cast<std::int16_t>(t.hour);
        r.minute = static_cast<std::int16_t>(t.minute);
        r.second = static_cast<std::int16_t>(t.second);
        std::string typedPlace = chartdata::trimText(texts_[place]).substr(0, chartdata::maxNameLength);
        // Must run while r.place still has the old name and before the coordinates are parsed,
        // because a place found replaces typedPlace and both coordinate texts. The name found is
        // then stored, so the next pass sees no change and does not look it up again.
        if (typedPlace != r.place) lookUp(typedPlace);
        r.place = typedPlace;
        r.latitude = chartdata::parseLatitudeField(texts_[latitude]);
        r.longitude = chartdata::parseLongitudeField(texts_[longitude]);
        r.greenwichDifference = chartdata::parseHoursField(texts_[difference]);
        r.timeError = chartdata::parseHoursField(texts_[uncertainty]);
        markers_.text = chartdata::trimText(texts_[comment]);
        // Comes after the typed difference is read, so that a proposal replaces it. While the
        // place and moment stay the same, a difference typed by hand is kept.
        if (placeAndMoment() != proposedFor_) proposeDifference();
        showRecord();
    }

    std::tuple<std::string, int, int, int, int, int, int> placeAndMoment() const {
        const chartdata::BirthRecord& r = working_.record;
        return {r.place, r.year, r.month, r.day, r.hour, r.minute, r.second};
    }

    // A new place, date or time: the difference of the place's zone, named on the zone line; a
    // time the clocks skipped keeps the difference typed. A place the atlas lacks has no zone
    // here: its coordinates are still those of the place before.
    void proposeDifference() {
        chartdata::BirthRecord& r = working_.record;
        // Noted before any return, so that the same place and moment are handled once even if
        // nothing is proposed.
        proposedFor_ = placeAndMoment();
        if (newCoordinates_) {
            zoneLine_.clear();
            return;
        }
        const auto found = zones_.timeAt(r.place, {r.year, r.month, r.day, r.hour, r.minute, r.second},
                                         r.latitude, r.longitude);
        const auto failure = zones_.takeFailure();
        // A failure to read the zones takes the line before any zone found; with neither, the line
        // is emptied. Without a zone the difference stays as it was typed.
        zoneLine_ = failure ? chartdata::unreadableZonesMessage(*failure) : found ? found->line : "";
        if (found && found->time.status != chartdata::LocalTimeStatus::skipped)
            r.greenwichDifference = found->time.greenwichDifference();
    }

    // A place found takes the name and the coordinate texts of geo.dat.
    void lookUp(std::string& typedPlace) {
        const chartdata::PlaceLookup found = ui::lookupPlace(typedPlace);
        // Set on each lookup, so a place found after an unknown one also removes the notice beside
        // the coordinates.
        newCoordinates_ = !found.found;
        if (!found.found) return;
        typedPlace = found.name.substr(0, chartdata::maxNameLength);
        texts_[latitude] = found.latitudeText;
        texts_[longitude] = found.longitudeText;
    }

    void drawScreen() {
        clearScreen();
        writeAt(1, 1, platform::cp437("DATOS ") + title_);
        writeAt(68, 1, "ML:" + chartdata::realText(freeKilobytes(session_.table.capacity()), 6, 1) + "K");
        const std::string& output = session_.outputName;
        // Aligned to the right, ending at column 77: a name of 10 characters starts at column 68.
        writeAt(78 - static_cast<int>(output.size()), 2, output);
        for (const Label& label : labels) writeAt(labelColumn, label.row, platform::cp437(label.text));
        drawFields();
    }

    void drawFields() {
        for (int n = 0; n < fieldCount; ++n) {
            const FormField& f = formFields[n];
            writeAt(f.column, f.row, fitted(texts_[n], f.width));
        }
        // Both notices have 14 characters, and as many blanks erase them.
        writeAt(markerColumn, formFields[latitude].row, newCoordinates_ ? " ****NUEVAS***" : std::string(14, ' '));
        writeAt(markerColumn, formFields[longitude].row, newCoordinates_ ? " *COORDENADAS*" : std::string(14, ' '));
        writeAt(labelColumn, zoneRow, fitted(zoneLine_, 76));
        int column = labelColumn;
        // Writes one piece of the key line and moves the column past it. The alternatives for the
        // type have equal lengths, as do those for the sex, so the pieces after them stay in place
        // and no old letters remain.
        const auto put = [&](const std::string& text, bool inverse) {
            writeAt(column, keyRow, text, inverse);
            column += static_cast<int>(text.size());
        };
        put("F8 - Tipo ", false);
        put(markers_.type == 'P' ? " PERSONA " : " EVENTO  ", true);
        put("   F9 - Sexo ", false);
        put(markers_.sex == 'V' ? " VARON  " : markers_.sex == 'H' ? " HEMBRA " : " N/A    ", true);
        put(" Esc - Terminar ", false);
    }

    Session& session_;
    int record_;
    std::string title_;
    const Entry original_;
    const std::string originalComment_;
    Entry working_;
    CommentMarkers markers_;
    std::array<std::string, fieldCount> texts_;
    bool newCoordinates_ = false;  // the place is not in geo.dat: its coordinates are typed
    chartdata::PlaceZones zones_;
    // The place and moment last handled by proposeDifference, or those of the stored record after
    // a restart.
    std::tuple<std::string, int, int, int, int, int, int> proposedFor_;
    std::string zoneLine_;  // code page 437
};

}  // namespace

CommentMarkers splitComment(std::string_view comment) {
    CommentMarkers markers;
    const std::string text(comment);
    // Markers are found anywhere in the comment, and ":H:" wins over ":V:" when both occur. ":E:"
    // and ":N:" need no search, being the defaults.
    if (text.find(":P:") != std::string::npos) markers.type = 'P';
    if (text.find(":H:") != std::string::npos) markers.sex = 'H';
    else if (text.find(":V:") != std::string::npos) markers.sex = 'V';
    markers.text = text;
    // Each pass shortens the text by at least three characters, so the loop ends; repeated markers
    // go as well.
    while (removeOneMarker(markers.text)) {
    }
    return markers;
}

std::string joinComment(const CommentMarkers& markers) {
    // The markers take 5 of the 80 characters. A full comment field of 73 makes 78 and is not cut.
    return (std::string(":") + markers.type + ":" + markers.sex + ":" + markers.text).substr(0, maxCommentLength);
}

void editRecord(Session& session, int record, std::string_view title) {
    RecordForm(session, record, title).run();
}

}  // namespace chartdb
