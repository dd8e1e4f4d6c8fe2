// The menu of the extended commands, on F3 ("Menu" on the wheel's key bar) and the space bar, so
// that the commands can be found without the manual: the key chosen is carried out at once.
#include "extended/module.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace extended {

namespace {

// One line per command of the module that this build holds; the help pages mark the others.
constexpr std::string_view menuEntries =
    "c:Coeficientes planetarios,"
    "o:Opciones de presentación,"
    "#:Destino y colores de la impresión,"
    "g:Grabar los datos natales,"
    "r:Revoluciones solar y lunar,"
    "R:Revolución de un punto,"
    "I:Ingresos solares y lunaciones,"
    "/:Puntos medios ordenados,"
    "!:Datos para dibujo de calidad,"
    "e:Estrellas próximas a un punto,"
    "E:Todas las estrellas,"
    "Z:Magnitud estelar límite,"
    "z:El cielo visto desde el lugar,"
    "l:Proyección ecuatorial,"
    "t:Mapa terrestre (astrocartografía),"
    "P:Prognosis (tránsitos y progresiones),"
    "T:Tránsitos en forma gráfica,"
    "C:Carta compuesta y de Davison,"
    "x:Partes arábicas,"
    "K:Carta domal,"
    "M:Gráfico de puntos medios,"
    "@:Cuadro de puntos medios armónicos,"
    "G:Los signos en ampliación,"
    "L:Gráfico de longitudes (declinación),"
    "<:Ajustar una cúspide,"
    "k:Cúspides progresadas por precesión,"
    "H:Conjunciones en armónicos,"
    "b:Biorritmos,"
    "j:Modelo planetario (sí/no),"
    "D:Astrodinas y progresión del C60,"
    "q:Arbol de la Vida,"
    "Q:Genios de la Kábala,"
    "\x05:Evaluar programas (Ctrl-E),"
    "\x0c:Buscar por factores (Ctrl-L),"
    "\x0a:Ajuste por tránsitos (Ctrl-J),";
constexpr int menuWidth = 40;
// The menu's heading and rule take rows 1 and 2 of the 25; a page longer than the rest of the screen
// keeps its last row for the entry that turns to the next page.
constexpr std::size_t rowsForEntries = 23;
constexpr std::string_view nextPageEntry = "+:Más opciones...,";

// The entries ("k:label,") in pages that fit on the screen, each but a lone one ending with the
// entry of the next page (the last page's leads back to the first).
std::vector<std::string> menuPages() {
    std::vector<std::string> entries;
    for (std::size_t start = 0; start < menuEntries.size();) {
        const std::size_t end = menuEntries.find(',', start);
        entries.emplace_back(menuEntries.substr(start, end + 1 - start));
        start = end + 1;
    }
    if (entries.size() <= rowsForEntries) return {std::string(menuEntries)};
    std::vector<std::string> pages;
    for (std::size_t first = 0; first < entries.size(); first += rowsForEntries - 1) {
        std::string page;
        for (std::size_t k = first; k < std::min(entries.size(), first + rowsForEntries - 1); ++k)
            page += entries[k];
        pages.push_back(page + std::string(nextPageEntry));
    }
    return pages;
}

}  // namespace

void commandMenu(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    const std::vector<std::string> pages = menuPages();
    char key = '+';
    for (std::size_t page = 0; key == '+'; page = (page + 1) % pages.size()) {
        r.restoreScreen();
        key = r.optionMenu(1, 1, menuWidth, r.cp437(" Menú"), r.cp437(pages[page]));
        if (pages.size() == 1) break;
    }
    r.restoreScreen();
    if (r.cancelled()) {
        pending = noCommand;
        extendedCode = noCommandCode;
        return;
    }
    pending = key;
    extendedCode = ' ';
}

}  // namespace extended
