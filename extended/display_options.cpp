// "o": the display options of the chart wheel, in a menu over the wheel. Each change is drawn at
// once, and the menu comes back until it is left with Esc.
#include "extended/module.h"

#include <string>
#include <string_view>

namespace extended {

namespace {

// The position in this string plays no part here: the keys only decide which typed characters are
// accepted, and the harmonics are stored as the characters themselves.
constexpr std::string_view vectorKeys = "1234567890abcdefghij";
constexpr std::size_t maxVectorHarmonics = 20;
constexpr int menuWidth = 38;
constexpr int labelWidth = 27;
constexpr int questionRow = 12;

// The options of the menu, each with its state at the end of its line.
struct Switch {
    // The pointer to member lets one table entry both show an option's state in the menu and flip
    // it when its key is chosen.
    char key;
    std::string_view label;
    bool DisplayOptions::*option;
};
constexpr Switch switches[] = {
    {'t', "Tabla lateral", &DisplayOptions::sideTable},
    {'g', "Agrupaciones planetarias", &DisplayOptions::extendedFrame},
    {'v', "Vectores armónicos", &DisplayOptions::harmonicVectors},
    {'a', "Arcos de movimiento", &DisplayOptions::showMotionArcs},
    {'l', "Líneas gruesas", &DisplayOptions::thickLines},
    {'n', "Sin el nodo", &DisplayOptions::skipNode},
    {'r', "Nodo verdadero", &DisplayOptions::trueNode},
};
// The points the charts may show besides the sixteen, each a bit of the extra points.
struct PointSwitch {
    char key;
    std::string_view label;
    int point;
};
constexpr PointSwitch pointSwitches[] = {
    {'i', "Lilith", chart::lilith}, {'q', "Quirón", chart::chiron}, {'c', "Ceres", chart::ceres},
    {'p', "Palas", chart::pallas},  {'j', "Juno", chart::juno},       {'s', "Vesta", chart::vesta},
};
constexpr char harmonicsKey = 'h', styleKey = 'e';
constexpr std::string_view vectorStyles =
    "1:Radios,2:Contorno,3:Radios y contorno,4:Marcas,5:Marcas numeradas,6:Sectores,";

// The label is converted before it is padded, so that one byte is one column: "Líneas gruesas"
// takes 15 bytes in UTF-8 but 14 here, and gets 13 blanks. A label over 27 characters would be
// cut.
std::string padded(std::string_view label, std::string_view state) {
    std::string line = resident().cp437(label);
    line.resize(labelWidth, ' ');
    return line + resident().cp437(state);
}

std::string menuOptions(const DisplayOptions& o) {
    std::string options;
    auto add = [&](char key, std::string line) { options += std::string(1, key) + ":" + line + ","; };
    auto state = [](bool on) { return on ? "SI" : "NO"; };
    for (const Switch& s : switches) add(s.key, padded(s.label, state(o.*s.option)));
    for (const PointSwitch& s : pointSwitches)
        add(s.key, padded(s.label, state(chart::contains(o.extraPoints, s.point))));
    add(harmonicsKey, padded("Armónicos de los vectores", o.vectorHarmonics));
    add(styleKey, padded("Estilo de los vectores", std::string(1, static_cast<char>('0' + o.vectorStyle))));
    return options;
}

// The keys typed that name harmonics, at most twenty, in the order typed.
std::string harmonicKeys(std::string_view typed) {
    // Repeated keys are kept and count toward the limit: "1x1A" gives "11".
    std::string keys;
    for (const char c : typed)
        if (vectorKeys.find(c) != std::string_view::npos && keys.size() < maxVectorHarmonics)
            keys += c;
    return keys;
}

void askHarmonics(DisplayOptions& o) {
    ResidentInterface& r = resident();
    const std::string typed =
        r.askText(1, questionRow, r.cp437(" Armónicos (1234567890abcdefghij)"), o.vectorHarmonics);
    if (r.cancelled()) return;
    // An empty answer that was not cancelled clears the list.
    o.vectorHarmonics = harmonicKeys(typed);
}

void askStyle(DisplayOptions& o) {
    ResidentInterface& r = resident();
    const char style = r.optionMenu(1, questionRow, 24, r.cp437(" Estilo de los vectores"),
                                    r.cp437(vectorStyles));
    if (!r.cancelled()) o.vectorStyle = style - '0';
}

void change(DisplayOptions& o, char key) {
    for (const Switch& s : switches)
        if (s.key == key) o.*s.option = !(o.*s.option);
    for (const PointSwitch& s : pointSwitches)
        if (s.key == key) o.extraPoints ^= static_cast<chart::ExtraPointSet>(1 << s.point);
    if (key == harmonicsKey) askHarmonics(o);
    if (key == styleKey) askStyle(o);
}

}  // namespace

void displayOptions(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    r.graphicsMode();
    for (;;) {
        // Drawing at the top of each pass shows the options stored by the pass before.
        r.redraw();
        DisplayOptions options = r.displayOptions();
        const char key = r.optionMenu(1, 1, menuWidth, r.cp437(" Opciones de presentación"),
                                      menuOptions(options));
        if (r.cancelled()) break;
        change(options, key);
        // Esc in the harmonics or style question drops only that question, so its flag is cleared
        // before the menu returns.
        r.setCancelled(false);
        r.setDisplayOptions(options);
    }
    r.redraw();
    pending = noCommand;
    extendedCode = noCommandCode;
}

}  // namespace extended
