// The menu of the extended commands, on F3 ("Menu" on the wheel's key bar) and the space bar, so
// that the commands can be found without the manual: the key chosen is carried out at once.
#include "extended/module.h"

#include <string_view>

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
    "P:Prognosis (tránsitos, progresiones),"
    "T:Tránsitos en forma gráfica,"
    "C:Carta compuesta y de Davison,"
    "x:Partes arábicas,"
    "K:Carta domal,"
    "M:Gráfico de puntos medios,"
    "@:Cuadro de puntos medios armónicos,"
    "G:Los signos en ampliación,"
    "L:Gráfico de longitudes (declinación),"
    "<:Ajustar una cúspide,"
    "k:Progresiones precesionales de cúspides,"
    "H:Conjunciones en armónicos,"
    "b:Biorritmos,"
    "j:Modelo planetario (sí/no),"
    "q:Arbol de la Vida,"
    "Q:Genios de la Kábala,";
constexpr int menuWidth = 40;

}  // namespace

void commandMenu(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    r.restoreScreen();
    const char key = r.optionMenu(1, 1, menuWidth, r.cp437(" Menú"), r.cp437(menuEntries));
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
