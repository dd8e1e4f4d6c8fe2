// "r" and "R": the solar or lunar return of a year the user chooses, or the return of a point named
// by its code to a position typed, computed for the birth place and shown with the natal chart.
#include "chartdata/field_parsing.h"
#include "chartdata/text_functions.h"
#include "extended/command_texts.h"
#include "extended/module.h"
#include "extended/sky.h"

#include "astro/time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace extended {

namespace {

constexpr double lunarMonth = 27.32158;

using chartdata::twoDigits;

// "5/1/2024 13:45:12", in the local time of the fields.
std::string momentText(const BirthFields& fields) {
    return std::to_string(fields.day) + "/" + std::to_string(fields.month) + "/" +
           std::to_string(fields.year) + " " + std::to_string(fields.hour) + ":" +
           twoDigits(fields.minute) + ":" + twoDigits(fields.second);
}

// "UTC+1:00": the local time of a place without a zone, by its difference.
std::string utcText(double hoursEast) {
    return "UTC" + std::string(hoursEast >= 0 ? "+" : "") + chartdata::hoursFieldText(hoursEast);
}

int currentYear() {
    BirthFields now;
    resident().defaultChart(now);
    return now.year;
}

// The chosen year, or nothing when the user left the chooser.
bool chooseYear(int& year) {
    ResidentInterface& r = resident();
    year = static_cast<int>(std::lround(
        r.numericChooser(1, 1, 17, r.cp437(" Año "), currentYear(), 1, 100, 1,
                         {earliestYear, latestYear})));
    return !r.cancelled();
}

// The place of the return chart: the birth place, or one the user names that the atlas holds
// (the moment stays in the birth's local time). False when the user gave up.
bool returnPlace(BirthFields& fields) {
    ResidentInterface& r = resident();
    const char where = r.optionMenu(1, 2, 22, r.cp437(" Lugar"),
                                    r.cp437("n:Lugar de nacimiento,o:Otro lugar,"));
    if (r.cancelled()) return false;
    if (where != 'o') return true;
    for (;;) {
        const std::string name = r.askText(1, 25, r.cp437(" Lugar : "), "");
        if (r.cancelled() || name.empty()) return false;
        const AtlasPlace found = r.choosePlace(name);
        if (found.end == AtlasPlace::End::cancelled) return false;
        if (found.end == AtlasPlace::End::chosen) {
            fields.place = found.name.substr(0, 36);
            fields.latitude = found.latitude;
            fields.longitude = found.longitude;
            return true;
        }
        r.showStatus(r.cp437("Lugar no encontrado"));
    }
}

// The moment found becomes chart #2 at the place chosen, drawn with the natal chart; a search that
// did not get there leaves the natal chart with a word on it.
void showReturn(const SearchAnswer& found, std::string_view label) {
    ResidentInterface& r = resident();
    r.setRedrawAfterRevolution(false);
    if (!found.converged) {
        r.showStatus(r.cp437("La búsqueda no converge"));
        return;
    }
    // A moment beyond the years the calendar holds would come back as another date.
    if (!astro::calendarHolds(found.dayNumber)) {
        r.showStatus(r.cp437("No se puede pasar del año ") + (found.dayNumber < 0 ? "-32768" : "32767"));
        return;
    }
    BirthFields fields = r.birthFields(1);
    if (!returnPlace(fields)) {
        r.setRedrawAfterRevolution(true);
        return;
    }
    // Cast for the place chosen, in the local time its own zone kept at that moment.
    const std::string zone = r.setPlaceMoment(fields, found.dayNumber);
    fields.name = r.cp437(label).substr(0, 36);
    r.setBirthFields(2, fields);
    r.computeChart(2);
    r.showReturnChart(r.cp437(label) + " " + momentText(fields) + " " +
                      (zone.empty() ? utcText(-fields.greenwichDifference) : zone));
}

void solarReturn() {
    ResidentInterface& r = resident();
    int year = 0;
    if (!chooseYear(year)) return;
    showReturn(r.solarReturn(1, year - r.birthFields(1).year), "Rev. solar");
}

// The lunar return nearest the first day of the month chosen.
void lunarReturn() {
    ResidentInterface& r = resident();
    int year = 0;
    if (!chooseYear(year)) return;
    BirthFields now;
    r.defaultChart(now);
    const int month = static_cast<int>(
        std::lround(r.numericChooser(1, 1, 17, r.cp437(" Mes "), now.month, 1, 12, 1, {1, 12})));
    if (r.cancelled()) return;
    const BirthFields birth = r.birthFields(1);
    BirthFields first = birth;
    first.year = year, first.month = std::clamp(month, 1, 12), first.day = 1;
    const double months = (universalDayNumber(first) - universalDayNumber(birth)) / lunarMonth;
    showReturn(r.lunarReturn(1, static_cast<int>(std::lround(months))), "Rev. lunar");
}

// The return of a point to a position typed, near the birthday of the year chosen.
void pointReturn() {
    ResidentInterface& r = resident();
    const std::string code = chooseChartPoint(1, 2, "el punto");
    if (r.cancelled() || code.empty()) return;
    const double target = r.askAngle(1, 16, r.cp437(" Escriba la posicion"));
    if (r.cancelled()) return;
    int year = 0;
    if (!chooseYear(year)) return;
    const BirthFields birth = r.birthFields(1);
    BirthFields start = birth;
    start.year = year;
    showReturn(r.pointReturn(code, target, universalDayNumber(start), birth.latitude,
                             birth.longitude),
               "Rev. " + code);
}

}  // namespace

bool Operations::revolutions(char key) {
    ResidentInterface& r = resident();
    if (key == 'R') {
        pointReturn();
        return true;
    }
    const char kind = r.optionMenu(1, 2, 22, r.cp437(" Revoluciones"),
                                   r.cp437("s:Revolución solar,l:Revolución lunar,"));
    if (r.cancelled()) return true;
    if (kind == 'l')
        lunarReturn();
    else
        solarReturn();
    return true;
}

}  // namespace extended
