// The chart file from the commands: "g" stores birth #1, and the birth-data form finds a chart by
// a text of its line.
#include "extended/module.h"

#include <string>
#include <vector>

namespace extended {

void storeBirthChart(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    r.restoreScreen();
    const char kind = r.optionMenu(1, 2, 20, r.cp437(" Grabar la carta"),
                                   r.cp437("p:Persona,e:Evento,"));
    if (!r.cancelled()) {
        r.storeChart(1, kind == 'p' ? ":P:" : ":E:");
        r.restoreScreen();
        r.showStatus(r.cp437("Carta grabada"));
    } else {
        r.restoreScreen();
    }
    pending = noCommand;
    extendedCode = noCommandCode;
}

namespace {

// The keys of the list of charts found, one per chart.
constexpr std::string_view listKeys = "123456789abcdefghijklmnopqrstuvwxyz";

}  // namespace

bool chartFromFile(BirthFields& fields) {
    ResidentInterface& r = resident();
    const std::string text = r.askText(1, 25, r.cp437(" Buscar en el archivo : "), "");
    if (r.cancelled() || text.empty()) return false;
    const std::vector<BirthFields> found = r.findCharts(text);
    if (found.empty()) {
        r.showStatus(r.cp437("No se encontró ninguna carta"));
        return false;
    }
    std::vector<std::string> entries;
    for (std::size_t k = 0; k < found.size() && k < listKeys.size(); ++k)
        entries.push_back(std::string(1, listKeys[k]) + ":" + found[k].name);
    const char chosen = r.listMenu(40, 2, 38, r.cp437(" Cartas encontradas"), entries);
    const auto position = listKeys.find(chosen);
    if (r.cancelled() || position == std::string_view::npos || position >= found.size())
        return false;
    fields = found[position];
    return true;
}

}  // namespace extended
