// Ctrl-J: the Ascendant adjusted by the transits. The dates of up to ten events of a life and a
// window of birth times around chart #1's; every minute of the window is scored by the transits
// of the slow bodies and the solar-arc directions to its Ascendant and Midheaven on those dates
// (chart/transit_rectification.h), and the best times are listed with what hits which angle,
// best first. The one chosen becomes the birth time of chart #1, drawn at once.
#include "chart/transit_rectification.h"
#include "chartdata/field_parsing.h"
#include "chartdata/point_names.h"
#include "extended/chart_tools.h"
#include "extended/command_texts.h"
#include "extended/module.h"
#include "extended/sky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace extended {

namespace {

constexpr int mostEvents = 10;
// Must not exceed the length of choiceKeys: the menu takes choiceKeys[i] for every listed time
// without a bounds check.
constexpr int bestTimes = 10;
// The position of a key is the index of its time, so "1" picks the first and best one and "0", at
// position 9, the tenth.
constexpr std::string_view choiceKeys = "1234567890";

// Angles other than 0, 60, 90 and 120 fall through to the opposition, so a new aspect in the
// scoring needs its own case here.
std::string_view aspectName(int angle) {
    switch (angle) {
        case 0: return "conjunción";
        case 60: return "sextil";
        case 90: return "cuadratura";
        case 120: return "trígono";
        default: return "oposición";
    }
}

// The events' dates, typed; the moment of each is its local noon. False when left with Esc or
// none was given.
bool askEvents(std::vector<double>& events, std::vector<std::string>& dates) {
    ResidentInterface& r = resident();
    r.textMode();
    r.clearTextScreen();
    r.writeText(5, 2, r.cp437("AJUSTE DEL ASCENDENTE POR TRANSITOS"), false);
    r.writeText(5, 3, r.cp437("Fechas de sucesos importantes (dd/mm/aaaa); un campo vacío termina."), false);
    // The number of accepted events drives the loop, the row and the prompt number. A rejected
    // date adds nothing, so `continue` asks for the same event again on the same row.
    while (static_cast<int>(events.size()) < mostEvents) {
        const int row = 5 + static_cast<int>(events.size());
        const std::string text = r.askText(5, row, r.cp437("Suceso " + std::to_string(events.size() + 1) + " : "), "");
        // Esc discards everything, even dates already accepted; a blank field (below) keeps them
        // and ends the entry.
        if (r.cancelled()) return false;
        if (text.find_first_not_of(' ') == std::string::npos) break;
        // Starts from chart #1's fields, so whatever is not overwritten below, the place included,
        // stays that of the birth.
        BirthFields date = r.birthFields(1);
        const chartdata::FieldDate typed = chartdata::parseDateField(text);
        date.year = typed.year, date.month = typed.month, date.day = typed.day;
        BirthFields check = date;
        if (date.year == 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) {
            r.writeText(40, row, r.cp437("fecha no válida"), true);
            continue;
        }
        date.hour = 12;
        date.minute = date.second = 0;
        // The date goes to a day number and back. A day the month lacks comes back as another one:
        // 31/2 lands in early March, so the day is no longer 31 and the date is refused.
        const double moment = universalDayNumber(date);
        setMoment(check, moment);
        if (check.day != date.day) {  // 31/2 and the like
            r.writeText(40, row, r.cp437("fecha no válida"), true);
            continue;
        }
        // Fifteen blanks wipe the 15 characters of an error message left on this row by an earlier
        // try.
        r.writeText(40, row, std::string(15, ' '), false);
        // Both vectors grow together: a hit carries only the event's index, and hitLine looks up
        // the date text with it.
        events.push_back(moment);
        dates.push_back(dateText(date));
    }
    return !events.empty();
}

// hit.event must index `dates`, which holds because the request gets its events in the order they
// were typed. The degree sign is why `off` passes through cp437.
std::string hitLine(const chart::AngleHit& hit, const std::vector<std::string>& dates) {
    char off[16];
    std::snprintf(off, sizeof off, "(%.2f°)", hit.separation);
    return padded("", 6) + dates[static_cast<std::size_t>(hit.event)] + "  " +
           padded(hit.direction ? "Dir." : "Tr.", 5) + padded(chartdata::pointNames[static_cast<std::size_t>(hit.body)], 9) +
           padded(aspectName(hit.aspect), 11) + padded(hit.angle == 0 ? "Asc" : "MC", 4) + resident().cp437(off);
}

}  // namespace

void transitRectification(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    // Cleared before the first question, so that the early returns too leave no command pending.
    pending = noCommand;
    extendedCode = noCommandCode;
    std::vector<double> events;
    std::vector<std::string> dates;
    if (!askEvents(events, dates)) return r.restoreScreen();
    const double hours = r.numericChooser(1, 1, 22, r.cp437(" Horas a cada lado"), 2, 0.5, 10, 0.25);
    // A NaN would pass through std::clamp unchanged, hence the test for a finite number before the
    // window is worked out.
    if (r.cancelled() || !std::isfinite(hours)) return r.restoreScreen();

    const chart::ChartRecord& natal = r.chartRecord(1);
    // A copy, so the heading and the fields edited at the end both start from the birth data as
    // they were before the choice.
    const BirthFields birth = r.birthFields(1);
    chart::RectificationRequest request;
    request.events = events;
    request.system = natal.houseSystem;
    request.simplified = natal.simplified;
    request.zodiac = natal.zodiac;
    request.latitude = birth.latitude;
    request.longitude = birth.longitude;
    // Half the window in days: 2 hours give 2/24 = 0.083 on each side, four hours in all. The
    // clamp keeps the whole window between half an hour and one day.
    const double half = std::clamp(hours, 0.25, 12.0) / 24;
    request.firstDay = natal.dayNumber - half;
    request.lastDay = natal.dayNumber + half;
    r.showStatus(r.cp437("Calculando..."));
    const std::vector<chart::CandidateTime> best = chart::rectifyByEvents(request, bestTimes);

    // The bodies and orbs in this heading are fixed text, not read from the request, so they have
    // to be changed by hand along with the scoring.
    std::vector<std::string> lines = {
        r.cp437("Hora natal " + clockText(birth) + "; ventana de " + clockText(localMoment(request.firstDay)) +
                " a " + clockText(localMoment(request.lastDay)) + ", minuto a minuto"),
        r.cp437("Tránsitos del Sol y de Marte a Plutón (orbe 1.5°), direcciones de arco solar"),
        r.cp437("(orbe 1°) al Ascendente y al Medio Cielo; puntos: peso por exactitud."), ""};
    // Each time gives a block: rank, local time and score, then one line per hit and an empty
    // line.
    for (std::size_t i = 0; i < best.size(); ++i) {
        const chart::CandidateTime& c = best[i];
        char head[48];
        std::snprintf(head, sizeof head, "%2zu. %s  %6.2f puntos", i + 1, clockText(localMoment(c.dayNumber)).c_str(), c.score);
        lines.push_back(head);
        for (const chart::AngleHit& hit : c.hits) lines.push_back(hitLine(hit, dates));
        lines.emplace_back();
    }
    if (best.empty()) lines.push_back(r.cp437("Ningún tránsito ni dirección a los ángulos en la ventana."));
    showInPager(r.cp437(" Ajuste del Ascendente por tránsitos "), lines);
    // With nothing to choose from, the menu is skipped and chart #1 keeps its birth time.
    if (best.empty()) return r.redraw();

    std::vector<std::string> entries;
    for (std::size_t i = 0; i < best.size(); ++i) {
        char entry[48];
        std::snprintf(entry, sizeof entry, "%c:%s  %6.2f", choiceKeys[i], clockText(localMoment(best[i].dayNumber)).c_str(),
                      best[i].score);
        entries.push_back(entry);
    }
    const char chosen = r.listMenu(1, 2, 28, r.cp437(" Hora elegida"), entries);
    // Esc is tested apart from the key, and the comparison with best.size() refuses keys beyond a
    // short list: with three times, "7" gives position 6 and changes nothing.
    const auto position = choiceKeys.find(chosen);
    if (!r.cancelled() && position != std::string_view::npos && position < best.size()) {
        BirthFields fields = birth;
        // Half a second is added so that a day number a hair below the full minute does not fall
        // into the one before: 14:23:59.9999 becomes 14:24:00.4999.
        setMoment(fields, best[position].dayNumber + 0.5 / 86400);
        // The fields are stored first, then the chart is computed, and the redraw below shows the
        // result. After Esc the same redraw brings back the unchanged chart.
        r.setBirthFields(1, fields);
        r.computeChart(1);
    }
    r.graphicsMode();
    r.redraw();
}

}  // namespace extended
