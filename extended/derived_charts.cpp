// Charts made from the slots' charts and drawn as a chart of their own, "d" listing them:
// "C", the composite chart of charts #1 and #2 (midpoints, houses derived from the composite
// Midheaven at the mean latitude) or their Davison chart (the engine's chart of the mean moment
// over the mean place); "K", the domal chart of chart #1 (houses and signs exchanged), left again
// with a second "K".
#include "chart/composite.h"
#include "chart/domal.h"
#include "chartdata/field_parsing.h"
#include "chartdata/text_functions.h"
#include "extended/figures.h"
#include "extended/module.h"
#include "extended/sky.h"

#include <algorithm>
#include <string>

namespace extended {

namespace {

void endWith(char& pending, char& extendedCode) {
    pending = noCommand;
    extendedCode = noCommandCode;
}

// The chart until Esc (or the key that leaves it): "d" its data listing, as the birth data given.
void showChart(const chart::ChartRecord& chart, const BirthFields& fields,
               const std::string& cp437Label, char leaveKey) {
    ResidentInterface& r = resident();
    holdFigure([&] { r.drawChartScreen(chart, cp437Label); },
               [&](char key) {
                   if (key == leaveKey) return FigureKey::leave;
                   if (key != 'd') return FigureKey::ignored;
                   r.listChart(fields, chart);
                   waitForKey();
                   return FigureKey::drawAgain;
               });
}

// The birth data a chart of two persons is listed with: both names, the place given, the mean
// latitude and the longitude half-way, and its moment at the mean of the two differences from
// Greenwich.
BirthFields fieldsOfTwo(const BirthFields& a, const BirthFields& b, std::string_view place,
                        const chart::MomentAndPlace& mean) {
    ResidentInterface& r = resident();
    BirthFields fields;
    fields.name = (a.name + "/" + b.name).substr(0, 36);
    fields.place = r.cp437(place);
    fields.latitude = mean.latitude;
    fields.longitude = mean.longitude;
    fields.greenwichDifference = (a.greenwichDifference + b.greenwichDifference) / 2;
    fields.timeError = std::max(a.timeError, b.timeError);
    setMoment(fields, mean.dayNumber);
    return fields;
}

chart::MomentAndPlace momentAndPlace(int slot) {
    const BirthFields fields = resident().birthFields(slot);
    return {resident().chartRecord(slot).dayNumber, fields.latitude, fields.longitude};
}

}  // namespace

void relationshipChart(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    endWith(pending, extendedCode);
    r.restoreScreen();
    const char kind = r.optionMenu(1, 1, 24, r.cp437(" Carta de la relación"),
                                   r.cp437("c:Carta compuesta,d:Carta de Davison,"));
    if (r.cancelled()) return r.restoreScreen();
    if (!r.secondChartReady()) return r.redraw();
    const chart::ChartRecord& a = r.chartRecord(1);
    const chart::ChartRecord& b = r.chartRecord(2);
    const chart::MomentAndPlace placeA = momentAndPlace(1), placeB = momentAndPlace(2);
    const chart::MomentAndPlace mean = chart::davisonMomentAndPlace(placeA, placeB);
    const BirthFields first = r.birthFields(1), second = r.birthFields(2);
    if (kind == 'd') {
        const chart::ChartRecord davison = chart::davisonChart(a, placeA, b, placeB);
        showChart(davison, fieldsOfTwo(first, second, "Lugar medio (Davison)", mean),
                  r.cp437("CARTA DE DAVISON"), 0);
    } else {
        const chart::ChartRecord composite =
            chart::compositeChart(a, placeA.latitude, b, placeB.latitude);
        // The label says where the houses come from, as the listing cannot.
        showChart(composite, fieldsOfTwo(first, second, "Puntos medios", mean),
                  r.cp437("CARTA COMPUESTA (Asc del MC a la latitud media") +
                      chartdata::coordinateText(mean.latitude, "NS") + ")",
                  0);
    }
}

void domalChart(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    endWith(pending, extendedCode);
    const chart::ChartRecord& natal = r.chartRecord(1);
    if (natal.timeUncertain) {
        r.restoreScreen();
        return r.showStatus(r.cp437("Sin hora de nacimiento no hay carta domal"));
    }
    showChart(chart::domalChart(natal), r.birthFields(1), r.cp437("CARTA DOMAL"), 'K');
}

}  // namespace extended
