// The birth-data form: the fields of a birth record on the text screen, each edited with the line
// editor, with the place looked up in geo.dat as soon as it changes.
#include "extended/module.h"
#include "platform/keyboard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

constexpr int keyHelpRow = 23;
constexpr std::string_view keyHelp =
    "Enter,↓ - Siguiente  ↑ - Anterior  PgDn - Aceptar  F2 - Buscar  Esc - Salir";

constexpr int maxTextLength = 36;  // names and places

namespace key = platform::key;

using FieldTexts = std::array<std::string, fieldCount>;

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The words of a text between any of the separators.
std::vector<std::string> words(std::string_view text, std::string_view separators) {
    std::vector<std::string> found;
    std::string word;
    for (const char c : text) {
        if (separators.find(c) == std::string_view::npos) {
            word += c;
        } else if (!word.empty()) {
            found.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) found.push_back(word);
    return found;
}

double wordValue(const std::vector<std::string>& parts, std::size_t n) {
    return n < parts.size() ? resident().numberOrZero(parts[n]) : 0;
}

// A whole number of a 16-bit field; what does not fit reads as 0, as a number that does not
// convert.
int wholeValue(const std::vector<std::string>& parts, std::size_t n) {
    const double value = std::trunc(wordValue(parts, n));
    return value >= -32768 && value <= 32767 ? static_cast<int>(value) : 0;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Day, month and year; a year of one or two digits without a sign is of the 1900s.
void parseDate(std::string_view text, BirthFields& fields) {
    const std::vector<std::string> parts = words(text, " ,/");
    fields.day = wholeValue(parts, 0);
    fields.month = wholeValue(parts, 1);
    fields.year = wholeValue(parts, 2);
    if (parts.size() > 2 && fields.year < 100 && parts[2].size() <= 2 &&
        parts[2].find('-') == std::string::npos)
        fields.year += 1900;
}

std::string dateText(const BirthFields& fields) {
    std::string year = std::to_string(fields.year);
    if (fields.year > 1900 && fields.year < 2000)
        year = year.substr(2);
    else if (fields.year >= 1 && fields.year <= 99)
        year = std::string(4 - year.size(), '0') + year;
    return std::to_string(fields.day) + "/" + std::to_string(fields.month) + "/" + year;
}

void parseTime(std::string_view text, BirthFields& fields) {
    const std::vector<std::string> parts = words(text, " :");
    fields.hour = wholeValue(parts, 0);
    fields.minute = wholeValue(parts, 1);
    fields.second = wholeValue(parts, 2);
}

std::string timeText(const BirthFields& fields) {
    return std::to_string(fields.hour) + ":" + twoDigits(fields.minute) + ":" +
           twoDigits(fields.second);
}

// Hours, minutes and seconds of a time difference or an uncertainty; negative when the hours are
// or the text begins with "-".
double parseHours(std::string_view text) {
    const std::vector<std::string> parts = words(text, " :");
    const double hours = wordValue(parts, 0);
    const double value = std::fabs(hours) + (wordValue(parts, 1) + wordValue(parts, 2) / 60) / 60;
    return hours < 0 || trimmed(text).starts_with('-') ? -value : value;
}

// The whole seconds a double holds exactly: 2^53.
constexpr double exactSeconds = 9007199254740992.0;

// "-2:00", "5:30", "0:20:15": seconds only when there are any. A value too large for whole
// seconds is written in whole hours, all its digits; infinity and NaN as "INF" and "NAN".
std::string hoursText(double hours) {
    if (std::isnan(hours)) return "NAN";
    const std::string sign = hours < 0 ? "-" : "";
    if (std::isinf(hours)) return sign + "INF";
    const double seconds = std::round(std::fabs(hours) * 3600);
    if (seconds >= exactSeconds) {
        std::array<char, 400> digits{};
        std::snprintf(digits.data(), digits.size(), "%.0f", std::round(std::fabs(hours)));
        return sign + digits.data() + ":00";
    }
    const long long total = static_cast<long long>(seconds);
    std::string text = (total > 0 ? sign : "") + std::to_string(total / 3600) + ":" +
                       twoDigits(static_cast<int>(total / 60 % 60));
    if (total % 60 != 0) text += ":" + twoDigits(static_cast<int>(total % 60));
    return text;
}

// Degrees and minutes with a direction letter: letters[0] and letters[1] the positive one (the
// default when none is given), the others negative. A minus sign on the degrees also makes the
// value negative, minutes included (so "-3:41" is 3:41 W, not -3 + 41').
double parseCoordinate(std::string_view text, std::string_view letters) {
    std::string t = trimmed(text);
    if (!t.empty() && letters.find(t.back()) != std::string_view::npos)
        t.insert(t.size() - 1, " ");
    else if (!t.empty() && t.back() >= '0' && t.back() <= '9')
        t += std::string(" ") + letters[0];
    const std::vector<std::string> parts = words(t, " :");
    if (parts.empty()) return 0;
    const double degrees = wordValue(parts, 0);
    const double minutes = parts.size() > 2 ? wordValue(parts, 1) : 0;
    const double value = std::fabs(degrees) + std::fabs(minutes) / 60;
    const char letter = parts.back().size() == 1 ? parts.back()[0] : letters[0];
    const auto place = letters.find(letter);
    const bool negativeLetter = place != std::string_view::npos && place >= 2;
    return degrees < 0 || negativeLetter ? -value : value;
}

constexpr std::string_view latitudeLetters = "NnSs";
constexpr std::string_view longitudeLetters = "EeWwOo";

std::string coordinateText(double degrees, std::string_view letters) {
    return trimmed(resident().coordinateText(degrees, letters));
}

FieldTexts textsOf(const BirthFields& fields) {
    return {fields.name,
            dateText(fields),
            timeText(fields),
            hoursText(fields.timeError),
            fields.place,
            coordinateText(fields.latitude, "NS"),
            coordinateText(fields.longitude, "EW"),
            hoursText(fields.greenwichDifference)};
}

class BirthForm {
public:
    BirthForm(std::string_view title, const BirthFields& fields)
        : title_(title), fields_(fields), texts_(textsOf(fields)) {}

    // Edits the fields until the user accepts them (true) or leaves with Esc (false).
    bool run() {
        drawScreen();
        int current = 0;
        for (;;) {
            const EditEnd end = resident().editLine(fieldColumn, formFields[current].row,
                                                    formFields[current].width, texts_[current]);
            readBack(current);
            drawFields();
            if (end.key == key::escape) return false;
            if (accepts(end, current)) return true;
            if (end.key == 0 && end.code == key::f2) findInChartFile();
            current = nextField(end, current);
        }
    }

    const BirthFields& fields() const { return fields_; }

private:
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

    void drawFields() {
        ResidentInterface& r = resident();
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
        switch (field) {
        case name:
            fields_.name = trimmed(text).substr(0, maxTextLength);
            text = fields_.name;
            break;
        case date:
            parseDate(text, fields_);
            text = dateText(fields_);
            break;
        case time:
            parseTime(text, fields_);
            text = timeText(fields_);
            break;
        case timeError:
            fields_.timeError = parseHours(text);
            text = hoursText(fields_.timeError);
            break;
        case place:
            if (trimmed(text) != fields_.place) lookUpPlace();
            break;
        case latitude:
            fields_.latitude = parseCoordinate(text, latitudeLetters);
            text = coordinateText(fields_.latitude, "NS");
            break;
        case longitude:
            fields_.longitude = parseCoordinate(text, longitudeLetters);
            text = coordinateText(fields_.longitude, "EW");
            break;
        case greenwich:
            fields_.greenwichDifference = parseHours(text);
            text = hoursText(fields_.greenwichDifference);
            break;
        }
    }

    void lookUpPlace() {
        std::string found, latitudeText, longitudeText;
        const std::string typed = trimmed(texts_[place]).substr(0, maxTextLength);
        newCoordinates_ = !resident().lookupPlace(typed, found, latitudeText, longitudeText);
        fields_.place = newCoordinates_ ? typed : trimmed(found).substr(0, maxTextLength);
        texts_[place] = fields_.place;
        if (newCoordinates_) return;
        fields_.latitude = parseCoordinate(latitudeText, latitudeLetters);
        fields_.longitude = parseCoordinate(longitudeText, longitudeLetters);
        texts_[latitude] = coordinateText(fields_.latitude, "NS");
        texts_[longitude] = coordinateText(fields_.longitude, "EW");
    }

    void findInChartFile() {
        if (chartFromFile(fields_)) {
            texts_ = textsOf(fields_);
            newCoordinates_ = false;
        }
        drawScreen();
    }

    std::string title_;
    BirthFields fields_;
    FieldTexts texts_;
    bool newCoordinates_ = false;  // the place is not in geo.dat: its coordinates are typed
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
