// The commands that change how chart #1 is computed or drawn: the aspect and house-system choice
// ("A"), the exotic aspects ("X") and the step of the birth moment ("+" and "-").
#include "astro/time.h"
#include "extended/module.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace extended {

namespace {

// The house systems of the menu, by letter in the order of their numbers in ChartOptions, and
// last the zodiac's choice.
constexpr std::string_view houseSystemLetters = "pkisorcatme";
constexpr char zodiacChoice = 'z';
constexpr const char* houseSystemMenu =
    "p:Placidus,k:Koch,i:Casas iguales,s:Signos enteros,o:Porfirio,r:Regiomontano,c:Campano,"
    "a:Alcabitius,t:Topocéntrico,m:Morinus,e:Meridiano (axial),z:Zodiaco...,";

// The zodiacs of the menu, by letter in the order of astro::Zodiac::Kind.
constexpr std::string_view zodiacLetters = "tflrku";
constexpr const char* zodiacMenu =
    "t:Tropical,f:Sideral Fagan-Bradley,l:Sideral Lahiri,r:Sideral Raman,"
    "k:Sideral Krishnamurti,u:Sideral propio (J2000),";

// The zodiac chosen, or the one in force when the user leaves a menu; the user's own asks its
// ayanamsa at J2000 (the last one offered again).
astro::Zodiac chosenZodiac(const astro::Zodiac& current) {
    ResidentInterface& r = resident();
    const char letter = r.optionMenu(1, 2, 28, r.cp437(" Zodiaco"), r.cp437(zodiacMenu));
    const auto kind = zodiacLetters.find(letter);
    if (r.cancelled() || kind == std::string_view::npos) return current;
    astro::Zodiac zodiac{static_cast<astro::Zodiac::Kind>(kind), current.userValue};
    if (zodiac.kind != astro::Zodiac::Kind::user) return zodiac;
    const double offered = current.userValue != 0 ? current.userValue : 24.0;
    zodiac.userValue = r.numericChooser(1, 2, 26, r.cp437(" Ayanamsa en J2000 (°)"), offered, 0.1,
                                        1, 0.0001, {0, 60});
    return r.cancelled() ? current : zodiac;
}

}  // namespace

bool Operations::aspectAndHouseChoice() {
    ResidentInterface& r = resident();
    ChartOptions options = r.chartOptions();
    const char system =
        r.optionMenu(1, 2, 26, r.cp437(" Sistema de casas"), r.cp437(houseSystemMenu));
    if (r.cancelled()) return true;
    if (system == zodiacChoice) {
        options.zodiac = chosenZodiac(options.zodiac);
        r.setChartOptions(options);
        return true;
    }
    options.houseSystem = static_cast<int>(houseSystemLetters.find(system));
    r.setChartOptions(options);
    const char aspects = r.optionMenu(1, 16, 26, r.cp437(" Aspectos"),
                                      r.cp437("t:Todos,a:Sólo los aplicativos,"));
    if (r.cancelled()) return true;
    options.applyingOnly = aspects == 'a';
    r.setChartOptions(options);
    return true;
}

// The septiles and their multiples, as the aspects of the wheel's harmonic mode.
bool Operations::exoticAspectsToggle() {
    ResidentInterface& r = resident();
    ChartOptions options = r.chartOptions();
    options.harmonicAspectMode = !options.harmonicAspectMode;
    r.setChartOptions(options);
    return true;
}

namespace {

// The step in minutes, asked the first time; 0 when the user left the chooser.
double birthTimeStep() {
    double& step = module().birthTimeStep;
    if (step > 0) return step;
    ResidentInterface& r = resident();
    const double chosen =
        r.numericChooser(1, 1, 17, r.cp437(" Paso en minutos"), 10, 1, 1000, 0.1, {0.1, 1440});
    if (r.cancelled()) return 0;
    step = chosen;
    return step;
}

// The local birth date and time moved by a number of minutes, across days, months and years; false
// for a moment the calendar of a birth record cannot hold (beyond its 16-bit years, or where the
// date does not give the moment back), and the fields then stay.
bool stepBirthMoment(BirthFields& fields, double minutes) {
    const double D = astro::dayNumber(fields.year, fields.month, fields.day, fields.hour,
                                      fields.minute, fields.second) +
                     minutes / 1440;
    BirthFields stepped = fields;
    astro::dateFromDayNumber(D, stepped.year, stepped.month, stepped.day, stepped.hour,
                             stepped.minute, stepped.second);
    constexpr double secondInDays = 1.0 / 86400;
    const bool held = stepped.year >= std::numeric_limits<std::int16_t>::min() &&
                      stepped.year <= std::numeric_limits<std::int16_t>::max() &&
                      std::fabs(astro::dayNumber(stepped.year, stepped.month, stepped.day,
                                                 stepped.hour, stepped.minute, stepped.second) -
                                D) < 2 * secondInDays;
    if (held) fields = stepped;
    return held;
}

}  // namespace

bool Operations::stepBirthTime(char key, int& yearLimitReached) {
    ResidentInterface& r = resident();
    yearLimitReached = 0;
    const double step = birthTimeStep();
    if (step == 0) {
        r.setCancelled(true);
        return true;
    }
    BirthFields fields = r.birthFields(1);
    if (!stepBirthMoment(fields, key == '-' ? -step : step)) yearLimitReached = fields.year;
    r.setBirthFields(1, fields);
    r.computeChart(1);
    r.setCancelled(false);
    return true;
}

}  // namespace extended
