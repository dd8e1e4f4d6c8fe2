// The prognosis of chart #1: the menu of "P" (transits of a period, secondary progressions and
// solar-arc directions for a date) and the transit graph of "T".
#include "astro/time.h"
#include "chartdata/field_parsing.h"
#include "chartdata/point_names.h"
#include "chartdata/text_functions.h"
#include "extended/command_texts.h"
#include "extended/module.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace extended {

namespace {

constexpr std::string_view movingLetters = "Nelhvmjsunp";  // the bodies 0..10
constexpr int lastMovingBody = 10;
// The extra points' keys in the bodies' checklist, as the point chooser gives them.
using chartdata::extraPointKeys;
// The aspects 1..11 by the keys of their checklist.
constexpr std::string_view aspectKeys = "abcdefghijk";
constexpr std::array<std::string_view, 12> aspectNames = {
    "",           "conjunción", "trígono",    "sextil",     "quintil",    "biquintil",
    "semisextil", "oposición",  "cuadratura", "sesquicuad.", "semicuad.", "quincuncio",
};
using chartdata::pointNames;
constexpr std::array<std::string_view, 12> houseNames = {
    "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII",
};
// The longest period asked for: the list and the graph stay readable and the search short.
constexpr double longestPeriodInYears = 100;
constexpr double daysInYear = 365.25;

bool inSet(std::uint16_t set, int bit) { return (set >> bit) & 1u; }

std::string timeText(const BirthFields& f) { return twoDigits(f.hour) + ":" + twoDigits(f.minute); }

// The local date and time of a moment on the clock of chart #1.
BirthFields clockMoment(double dayNumber) { return resident().referenceMoment(1, dayNumber); }

// The moment of a local date at 0h on the clock of chart #1.
double clockMidnight(int year, int month, int day) {
    return resident().referenceDayNumber(1, midnightFields(year, month, day));
}

// The list of a command in the text pager, where it is read, printed or saved; a list longer than
// the pager holds says so on its last line.
void showPagedList(std::string_view title, const std::vector<std::string>& lines) {
    showInPager(title, lines, "... (la lista sigue: elija un periodo más corto)");
}

struct Period {
    double firstDay = 0, lastDay = 0;
    bool chosen = false;
};

// The start date and the length of a period in days, months or years: today and a month at
// first, then the last period chosen, for "P" t and "T" alike.
Period choosePeriod() {
    ResidentInterface& r = resident();
    TransitChoices& last = module().transitChoices;
    if (last.year == 0) {
        BirthFields today;
        r.defaultChart(today);
        last.year = today.year, last.month = today.month, last.day = today.day;
    }
    int year = last.year, month = last.month, day = last.day;
    Period period;
    if (!chooseCalendarDate(" inicial", year, month, day)) return period;
    const char unit = r.optionMenu(1, 1, 17, r.cp437(" Duración en"),
                                   r.cp437("d:días,m:meses,a:años,"));
    if (r.cancelled()) return period;
    const int most = unit == 'd' ? static_cast<int>(longestPeriodInYears * daysInYear)
                     : unit == 'm' ? static_cast<int>(longestPeriodInYears * 12)
                                   : static_cast<int>(longestPeriodInYears);
    int length = 1;
    const int offered = unit == last.unit ? last.length : unit == 'd' ? 30 : 1;
    if (!chooseWhole(unit == 'd' ? " Días" : unit == 'm' ? " Meses" : " Años", offered, 1, most,
                     length))
        return period;
    last = {year, month, day, unit, length, last.bodies, last.aspects, last.harmonic,
            last.otherAspects};
    period.firstDay = clockMidnight(year, month, day);
    if (unit == 'd') {
        period.lastDay = period.firstDay + length;
    } else {
        // Months counted on from January of the year 0, whole years taken out toward minus
        // infinity, so that the years before 0 count as well.
        const int months = unit == 'm' ? length : 12 * length;
        const int monthIndex = year * 12 + (month - 1) + months;
        const int endYear = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
        period.lastDay = clockMidnight(endYear, monthIndex - endYear * 12 + 1, day);
    }
    period.chosen = true;
    return period;
}

// The moving bodies checked in a checklist, the extra points chart #1 shows after the eleven:
// those chosen last, at first those of the aspecting set. Given `otherAspects`, the list ends with
// the choice of the other aspects beside the conjunctions, checked as it was last.
bool chooseBodies(chart::TransitBodySet& bodies, bool* otherAspects = nullptr) {
    ResidentInterface& r = resident();
    chart::TransitBodySet& last = module().transitChoices.bodies;
    const chart::TransitBodySet offered = last != 0 ? last : r.orbTable().aspectingSet;
    constexpr char otherAspectsKey = 'a';
    std::string options, preselected;
    std::vector<int> offeredBodies;
    for (int body = 0; body <= lastMovingBody; ++body) offeredBodies.push_back(body);
    for (const int p : chart::shownExtraPoints(r.chartRecord(1))) offeredBodies.push_back(chart::extraPointIndex(p));
    for (const int body : offeredBodies) {
        const char letter = body <= lastMovingBody ? movingLetters[body]
                                                   : extraPointKeys[body - chart::extraPointIndex(0)];
        options += std::string(1, letter) + ":" + std::string(chartdata::listedPointName(body)) + ",";
        if (offered & chart::transitBodyBit(body)) preselected += letter;
    }
    if (otherAspects != nullptr) {
        options += std::string(1, otherAspectsKey) + ":otros aspectos,";
        if (*otherAspects) preselected += otherAspectsKey;
    }
    const std::string checked =
        r.chooseSeveral(1, 1, 20, r.cp437(" Cuerpos en tránsito"), r.cp437(options), preselected);
    if (r.cancelled()) return false;
    if (otherAspects != nullptr) *otherAspects = checked.find(otherAspectsKey) != std::string::npos;
    bodies = 0;
    for (const char letter : checked) {
        if (const auto body = movingLetters.find(letter); body != std::string_view::npos)
            bodies |= chart::transitBodyBit(static_cast<int>(body));
        if (const auto p = extraPointKeys.find(letter); p != std::string_view::npos)
            bodies |= chart::transitBodyBit(chart::extraPointIndex(static_cast<int>(p)));
    }
    if (bodies != 0) last = bodies;
    return bodies != 0;
}

// The aspects of the orb table checked in a checklist: those chosen last, at first all.
bool chooseAspects(std::uint16_t& aspects) {
    ResidentInterface& r = resident();
    const std::uint16_t inTable = orbTableAspects(r.orbTable());
    std::uint16_t& last = module().transitChoices.aspects;
    std::string options, preselected;
    for (int k = 1; k < static_cast<int>(aspectNames.size()); ++k) {
        if (!inSet(inTable, k)) continue;
        options += std::string(1, aspectKeys[k - 1]) + ":" + std::string(aspectNames[k]) + ",";
        if (last == 0 || inSet(last, k)) preselected += aspectKeys[k - 1];
    }
    const std::string checked =
        r.chooseSeveral(1, 1, 20, r.cp437(" Aspectos"), r.cp437(options), preselected);
    if (r.cancelled()) return false;
    aspects = 0;
    for (const char key : checked)
        if (const auto k = aspectKeys.find(key); k != std::string_view::npos)
            aspects |= std::uint16_t(1u << (k + 1));
    if (aspects != 0) last = aspects;
    return aspects != 0;
}

std::string orbEdgeText(bool known, double day) {
    return known ? dateText(clockMoment(day)) : std::string(10, ' ');
}

// One line an event: the local date and time of the exact aspect, the moving body with "R" when
// it moves backwards, the aspect, the natal point, and the moments the orb is entered and left.
std::string transitLine(const TransitLine& t) {
    const BirthFields exact = clockMoment(t.exact);
    return dateText(exact) + " " + timeText(exact) + "  " + padded(chartdata::listedPointName(t.body), 9) +
           (t.retrograde ? "R " : "  ") + padded(aspectNames[t.aspect], 12) +
           padded(chartdata::listedPointName(t.natalPoint), 12) + orbEdgeText(t.entersKnown, t.enters) + " - " +
           orbEdgeText(t.leavesKnown, t.leaves);
}

void transits() {
    ResidentInterface& r = resident();
    const Period period = choosePeriod();
    if (!period.chosen) return;
    TransitRequest request;
    request.firstDay = period.firstDay;
    request.lastDay = period.lastDay;
    if (!chooseBodies(request.bodies) || !chooseAspects(request.aspects)) return;
    r.showStatus(r.cp437("Buscando tránsitos..."));
    const std::vector<TransitLine> found = findTransits(request);
    const BirthFields natal = r.birthFields(1);
    std::vector<std::string> lines = {
        r.cp437("Del ") + dateText(clockMoment(period.firstDay)) + r.cp437(" al ") +
            dateText(clockMoment(period.lastDay)),
        r.cp437("Fechas y horas en ") + r.referenceName(1),
        "",
        padded("Fecha      Hora   Tránsito   Aspecto     Natal       Entra en orbe - sale", 79),
    };
    for (const TransitLine& t : found) lines.push_back(transitLine(t));
    if (found.empty()) lines.push_back(r.cp437("Ningún tránsito en el periodo."));
    showPagedList(r.cp437(" Tránsitos a la carta de ") + natal.name +
                      chart::siderealNote(r.chartRecord(1).zodiac) + " ",
                  lines);
}

}  // namespace

bool chooseTransits(report::Charts& charts) {
    ResidentInterface& r = resident();
    const Period period = choosePeriod();
    if (!period.chosen) return false;
    TransitRequest request;
    request.firstDay = period.firstDay;
    request.lastDay = period.lastDay;
    if (!chooseBodies(request.bodies) || !chooseAspects(request.aspects)) return false;
    r.showStatus(r.cp437("Buscando tránsitos..."));
    // The report programs know the sixteen points only.
    for (const TransitLine& t : findTransits(request))
        if (t.body < chart::pointCount && t.natalPoint < chart::pointCount)
            charts.transits.push_back({t.body, t.aspect, t.natalPoint, t.exact, t.entersKnown,
                                       t.leavesKnown, t.enters, t.leaves, t.retrograde});
    charts.periodStart = period.firstDay;
    charts.periodEnd = period.lastDay;
    return true;
}

namespace {

// An arc of [0, 360) as degrees and minutes, signed: a date before the birth has the Sun
// progressed backwards.
std::string arcText(double degrees) {
    if (!std::isfinite(degrees)) return "NAN";  // a chart that could not be computed
    const double signedArc = degrees > 180 ? degrees - 360 : degrees;
    const long minutes = std::lround(std::fabs(signedArc) * 60);
    return (signedArc < 0 && minutes > 0 ? "-" : "") + std::to_string(minutes / 60) +
           resident().cp437("°") + twoDigits(static_cast<int>(minutes % 60)) + "'";
}

// What the method does, for the heading of the list.
std::string methodText(PrognosisChart kind, PrognosisMethod method) {
    using chart::DirectionArc, chart::ProgressedAngles;
    if (kind == PrognosisChart::directed)
        return method.direction == DirectionArc::naibod ? "cada punto natal más el arco de Naibod"
                                                        : "cada punto natal más el arco solar";
    switch (method.angles) {
    case ProgressedAngles::naibod: return "ángulos y casas: los natales más el arco de Naibod";
    case ProgressedAngles::progressedMoment: return "ángulos y casas: los del momento progresado";
    default: return "ángulos y casas: los natales más el arco solar";
    }
}

// The natal and the progressed (or directed) positions side by side, then the cusps. Only a
// progressed body can be retrograde: a directed point moves on with the arc.
std::vector<std::string> positionLines(PrognosisChart kind, PrognosisMethod method, double targetDay,
                                       const PrognosisPositions& p) {
    ResidentInterface& r = resident();
    const BirthFields moment = clockMoment(p.dayNumber);
    const bool progressed = kind == PrognosisChart::progressed;
    std::vector<std::string> lines = {
        progressed
            ? r.cp437("Para el ") + dateText(clockMoment(targetDay)) + r.cp437(": el cielo del ") +
                  dateText(moment) + " " + timeText(moment) + " (" + r.referenceName(1) + ")"
            : r.cp437("Para el ") + dateText(clockMoment(targetDay)) + " (" + r.referenceName(1) + ")",
        r.cp437(methodText(kind, method)),
        r.cp437("Arco solar: ") + arcText(p.solarArc) + r.cp437("   Arco de Naibod: ") +
            arcText(p.naibodArc),
        "",
        padded(kind == PrognosisChart::progressed ? "Punto        Natal          Progresado"
                                                  : "Punto        Natal          Dirigido",
               79),
    };
    const bool houses = !(r.birthFields(1).timeError > 11.9);
    const std::size_t last = houses ? p.longitude.size() : lastMovingBody + 1;
    for (std::size_t point = 0; point < last; ++point)
        lines.push_back(padded(pointNames[point], 13) + astro::zodiacalText(p.natal[point]) + "  " +
                        astro::zodiacalText(p.longitude[point]) +
                        (progressed && point >= 1 && point <= lastMovingBody && p.speed[point] < 0
                             ? " R"
                             : ""));
    if (!houses) return lines;
    lines.emplace_back();
    for (std::size_t house = 0; house < p.cusp.size(); ++house)
        lines.push_back(padded("Casa " + std::string(houseNames[house]), 28) +
                        astro::zodiacalText(p.cusp[house]));
    return lines;
}

// The positions in the list, then the chart drawn around the natal chart, which stays on the
// screen.
bool chartOfPrognosis(PrognosisChart kind) {
    ResidentInterface& r = resident();
    double targetDay = 0;
    if (!chooseDate(targetDay, clockMidnight)) return false;
    const PrognosisMethod method = module().prognosisMethod;
    const PrognosisPositions positions = prognosisChart(kind, targetDay, method);
    const std::string name = r.birthFields(1).name + chart::siderealNote(r.chartRecord(1).zodiac);
    showPagedList(kind == PrognosisChart::progressed
                 ? r.cp437(" Progresiones secundarias de ") + name + " "
                 : r.cp437(" Direcciones de arco solar de ") + name + " ",
             positionLines(kind, method, targetDay, positions));
    drawPrognosisChart();
    return true;
}

// "o": how the progressed angles and the directions are moved, kept for the rest of the run.
// Esc at either menu keeps what was chosen before.
void choosePrognosisMethod() {
    ResidentInterface& r = resident();
    PrognosisMethod& method = module().prognosisMethod;
    const char angles = r.optionMenu(1, 1, 40, r.cp437(" Ángulos progresados "),
                                     r.cp437("s:natales + arco solar,n:natales + Naibod (0°59'08\"/año),"
                                             "m:del momento progresado,"));
    if (r.cancelled()) return;
    method.angles = angles == 'n'   ? chart::ProgressedAngles::naibod
                    : angles == 'm' ? chart::ProgressedAngles::progressedMoment
                                    : chart::ProgressedAngles::solarArc;
    const char arc = r.optionMenu(1, 1, 40, r.cp437(" Arco de las direcciones "),
                                  r.cp437("s:arco solar verdadero,n:arco de Naibod,"));
    if (r.cancelled()) return;
    method.direction = arc == 'n' ? chart::DirectionArc::naibod : chart::DirectionArc::solarArc;
}

// The clock the moments are told in: the chart's place, a residence (a place of the atlas, or one
// the atlas lacks with its coordinates typed), or universal time. Kept with chart #1.
void chooseTimeReference() {
    ResidentInterface& r = resident();
    const char choice = r.optionMenu(1, 2, 30, r.cp437(" Hora de los sucesos"),
                                     r.cp437("c:Lugar de la carta,r:Lugar de residencia,"
                                             "u:Tiempo universal,"));
    if (r.cancelled()) return r.restoreScreen();
    TimeReference reference;
    if (choice == 'u') reference.kind = TimeReference::Kind::universal;
    if (choice == 'r') {
        const std::string name = r.askText(1, 25, r.cp437(" Lugar de residencia : "), "");
        if (r.cancelled() || name.empty()) return r.restoreScreen();
        const AtlasPlace found = r.choosePlace(name);
        if (found.end == AtlasPlace::End::cancelled) return r.restoreScreen();
        reference.kind = TimeReference::Kind::residence;
        reference.place = found.end == AtlasPlace::End::chosen ? found.name : name;
        if (found.end == AtlasPlace::End::chosen) {
            reference.latitude = found.latitude;
            reference.longitude = found.longitude;
        } else {
            const std::string latitude = r.askText(1, 25, r.cp437(" Latitud (40:25 N) : "), "");
            if (r.cancelled()) return r.restoreScreen();
            const std::string longitude = r.askText(1, 25, r.cp437(" Longitud (3:42 W) : "), "");
            if (r.cancelled()) return r.restoreScreen();
            reference.latitude = chartdata::parseLatitudeField(latitude);
            reference.longitude = chartdata::parseLongitudeField(longitude);
            if (!(std::fabs(reference.latitude) <= 90 && std::fabs(reference.longitude) <= 180)) {
                r.restoreScreen();
                return r.showStatus(r.cp437("Coordenadas imposibles"));
            }
        }
        reference.place = reference.place.substr(0, 36);
    }
    r.setTimeReference(1, reference);
    r.restoreScreen();
    r.showStatus(r.cp437("Sucesos en ") + r.referenceName(1));
}

}  // namespace

// The menu's own screens answer noCommand: a drawing stays on the screen, and the status line's
// word about the interpretation stays over the chart it was asked from.
bool Operations::prognosisMenu(char& answer) {
    ResidentInterface& r = resident();
    answer = r.optionMenu(1, 1, 32, r.cp437(" Prognosis "),
                          r.cp437("t:Tránsitos,s:Progresiones secundarias,d:Direcciones de arco "
                                  "solar,h:Hora de los sucesos,e:Interpretación en pantalla,"
                                  "i:Interpretación impresa,o:Opciones de progresión,"));
    switch (answer) {
    case 't':
        transits();
        break;
    case 's':
        if (chartOfPrognosis(PrognosisChart::progressed)) answer = noCommand;
        break;
    case 'd':
        if (chartOfPrognosis(PrognosisChart::directed)) answer = noCommand;
        break;
    case 'h':
        chooseTimeReference();
        answer = noCommand;
        break;
    case 'o':
        choosePrognosisMethod();
        break;
    case 'e':
    case 'i':
        // The loop asks for the program next: the transit reading.
        module().transitReadingNext = true;
        module().reportToPrinter = answer == 'i';
        break;
    default:
        break;
    }
    return true;
}

// "T": the period, the harmonic and the bodies, and when the other aspects are asked for, which;
// the graph stays on the screen for "p".
void transitGraph(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    r.restoreScreen();
    const Period period = choosePeriod();
    if (!period.chosen) return r.restoreScreen();
    TransitGraphRequest request;
    request.firstDay = period.firstDay;
    request.lastDay = period.lastDay;
    double& harmonic = module().transitChoices.harmonic;
    request.harmonic =
        r.numericChooser(1, 1, 17, r.cp437(" Armónico "), harmonic, 1, 100, 0.0001, {1, 360});
    if (r.cancelled()) return r.restoreScreen();
    harmonic = request.harmonic;
    bool& otherAspects = module().transitChoices.otherAspects;
    if (!chooseBodies(request.bodies, &otherAspects)) return r.restoreScreen();
    if (otherAspects && !chooseAspects(request.aspects)) return r.restoreScreen();
    request.natalPoints = chart::aspectingPoints(r.chartRecord(1), r.orbTable().aspectingSet);
    const std::vector<chart::NatalPoint> extras = chart::extraNatalPoints(r.chartRecord(1));
    request.natalPoints.insert(request.natalPoints.end(), extras.begin(), extras.end());
    r.drawTransitGraph(request);
}

}  // namespace extended
