// The commands that change how chart #1 is computed or drawn: the aspect and house-system choice
// ("A"), the exotic aspects ("X") and the step of the birth moment ("+" and "-").
#include "extended/module.h"

#include <cmath>
#include <string_view>

namespace extended {

namespace {

// The house systems of the menu, by letter in the order of their numbers in ChartOptions.
constexpr std::string_view houseSystemLetters = "pkisorcatme";
constexpr const char* houseSystemMenu =
    "p:Placidus,k:Koch,i:Casas iguales,s:Signos enteros,o:Porfirio,r:Regiomontano,c:Campano,"
    "a:Alcabitius,t:Topocéntrico,m:Morinus,e:Meridiano (axial),";

}  // namespace

bool Operations::aspectAndHouseChoice() {
    ResidentInterface& r = resident();
    ChartOptions options = r.chartOptions();
    const char system =
        r.optionMenu(1, 2, 26, r.cp437(" Sistema de casas"), r.cp437(houseSystemMenu));
    if (r.cancelled()) return true;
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

}  // namespace

bool Operations::stepBirthTime(char key) {
    ResidentInterface& r = resident();
    const double step = birthTimeStep();
    if (step == 0) {
        r.setCancelled(true);
        return true;
    }
    BirthFields fields = r.birthFields(1);
    r.stepBirthMoment(fields, key == '-' ? -step : step);
    r.setBirthFields(1, fields);
    r.computeChart(1);
    r.setCancelled(false);
    return true;
}

}  // namespace extended
