// "x": the Arabic parts of chart #1 in the pager (printed from there with F3), each with the
// formula it was reckoned by in this chart, reversed by night where the tradition reverses it.
// The formulas and their sources are those of chart/lots.h.
#include "astro/time.h"
#include "chart/lots.h"
#include "extended/figures.h"
#include "extended/module.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace extended {

namespace {

std::string operandName(const chart::LotOperand& o) {
    switch (o.term) {
        case chart::LotTerm::point: return pointName(o.index);
        case chart::LotTerm::cusp: return "Casa " + std::to_string(o.index);
        case chart::LotTerm::fortune: return "Fortuna";
        case chart::LotTerm::spirit: return "Espíritu";
    }
    return "?";
}

// Text of UTF-8 padded with blanks to a width of code page 437 characters.
std::string padded(const std::string& utf8, std::size_t width) {
    std::string text = resident().cp437(utf8);
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

}  // namespace

void arabicParts(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    pending = noCommand;
    extendedCode = noCommandCode;
    const chart::ChartRecord& c = r.chartRecord(1);
    if (c.timeUncertain) {
        r.restoreScreen();
        return r.showStatus(r.cp437("Sin hora de nacimiento no hay partes arábicas"));
    }
    const bool day = chart::isDayChart(c);
    r.clearText();
    r.appendLine(r.cp437(day ? "Carta diurna (el Sol sobre el horizonte)"
                             : "Carta nocturna (el Sol bajo el horizonte): se invierten las "
                               "partes marcadas con *"));
    r.appendLine("");
    r.appendLine(padded("Parte", 21) + padded("Fórmula", 29) + padded("Posición", 14) + "Casa");
    r.appendLine("");
    for (const chart::Lot& lot : chart::lots) {
        const bool exchanged = lot.reversedByNight && !day;
        const chart::LotOperand& plus = exchanged ? lot.minus : lot.plus;
        const chart::LotOperand& minus = exchanged ? lot.plus : lot.minus;
        const double longitude = chart::lotLongitude(c, lot);
        char house[8];
        std::snprintf(house, sizeof house, "%4d", chart::houseOfLongitude(c, longitude));
        const std::string mark = lot.reversedByNight ? "*" : " ";
        r.appendLine(padded(std::string(lot.name), 20) + mark +
                     padded("Asc + " + operandName(plus) + " - " + operandName(minus), 29) +
                     astro::zodiacalText(longitude) + house);
    }
    r.appendLine("");
    r.appendLine(r.cp437("* : de noche se invierten los dos términos. Asc: la cúspide I."));
    r.showText(r.cp437("PARTES ARABICAS DE ") + r.birthFields(1).name);
    r.restoreScreen();
}

}  // namespace extended
