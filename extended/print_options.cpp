// "#": what a screen dump does. The printer or a picture file, black and white, grey shades or
// colour, the DeskJet colour set, and a look at the set's inks on the wheel behind the menu, until
// the user asks for the screen's colours again or leaves the menu.
#include "extended/module.h"

#include <array>
#include <string>

namespace extended {

namespace {

constexpr int menuColumn = 1, menuRow = 1, menuWidth = 34;
constexpr std::string_view colourSetKeys = "1234567890";

// The name of set `number` in a menu text "1:Normal,2:Claro,"; empty when there is none.
std::string colourSetName(std::string_view menu, int number) {
    for (int n = 1; !menu.empty(); ++n) {
        const std::size_t end = menu.find(',');
        const std::string_view entry = menu.substr(0, end);
        if (n == number) return std::string(entry.substr(std::min<std::size_t>(2, entry.size())));
        if (end == std::string_view::npos) break;
        menu.remove_prefix(end + 1);
    }
    return {};
}

// The main menu shows what the options are now.
std::string optionsMenu(const PrintOptions& options, std::string_view setMenu) {
    static constexpr std::array<const char*, 3> modes = {"blanco y negro", "grises", "color"};
    ResidentInterface& r = resident();
    const char* output = options.toPdf ? "PDF" : options.dumpToFile ? "archivo" : "impresora";
    return r.cp437(std::string("s:Salida: ") + output + ",") +
           r.cp437(std::string("c:Modo: ") + modes[std::size_t(options.colourMode) % modes.size()] + ",") +
           r.cp437("j:Juego DeskJet: ") + colourSetName(setMenu, options.colourSet) + "," +
           r.cp437("v:Ver las tintas en la carta,n:Colores de la pantalla,");
}

}  // namespace

bool Operations::colourChoice(int) {
    ResidentInterface& r = resident();
    const std::string setMenu = r.colourSetMenu();
    for (;;) {
        PrintOptions options = r.printOptions();
        const char choice = r.optionMenu(menuColumn, menuRow, menuWidth, r.cp437(" Impresión y colores"),
                                         optionsMenu(options, setMenu));
        if (r.cancelled()) break;
        if (choice == 's') {
            const char output = r.optionMenu(menuColumn, menuRow, menuWidth, r.cp437(" Salida de los volcados"),
                                             r.cp437("i:Impresora,a:Archivo (dumpNNN.pcx y .png),p:PDF (cartaNNN.pdf),"));
            if (!r.cancelled()) {
                options.dumpToFile = output == 'a';
                options.toPdf = output == 'p';
            }
        } else if (choice == 'c') {
            const char mode = r.optionMenu(menuColumn, menuRow, menuWidth, r.cp437(" Modo de color"),
                                           r.cp437("0:Blanco y negro,1:Grises,2:Color,"));
            if (!r.cancelled()) options.colourMode = mode - '0';
        } else if (choice == 'j' && !setMenu.empty()) {
            const char set = r.optionMenu(menuColumn, menuRow, menuWidth, r.cp437(" Juego de colores"), setMenu);
            if (!r.cancelled()) options.colourSet = int(colourSetKeys.find(set)) + 1;
        } else if (choice == 'v' || choice == 'n') {
            r.showInks(choice == 'v');
        }
        r.setPrintOptions(options);
    }
    r.showInks(false);
    r.setCancelled(false);
    return true;
}

}  // namespace extended
