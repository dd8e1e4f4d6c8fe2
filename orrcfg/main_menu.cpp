/*
 * Shows the main menu and runs the chosen task until the user ends the program. commandLineExit is
 * meant to come first: main enters runMainMenu only when it answers nothing. Each task takes over
 * the whole screen, so the loop clears it on return and draws the menu again.
 */
#include "orrcfg/main_menu.h"

#include "orrcfg/orb_editor.h"
#include "orrcfg/printer_model.h"
#include "orrcfg/screen.h"
#include "platform/command_habits.h"
#include "platform/replacement.h"
#include "platform/keyboard.h"
#include "ui/console_io.h"

#include <ostream>

namespace orrcfg {

namespace {

constexpr const char* usage =
    "Uso: orrcfg\n"
    "Configura los orbes (ficheros *.orb) y el modelo de impresora (ficheros *.cfg) de los\n"
    "programas cuyos ficheros están en el directorio de trabajo.\n"
    "ORRERY_VIDEO=sdl|terminal|headless elige la pantalla, como en orrery.\n";

void drawMenu() {
    put(27, 10, "o", Look::bright);
    put(28, 10, " - Configurar Orbes");
    put(27, 12, "i", Look::bright);
    put(28, 12, " - Configurar Impresora");
    put(25, 14, "Esc", Look::bright);
    put(28, 14, " - Terminar");
}

}  // namespace

void runMainMenu() {
    // What a save that was killed left behind.
    platform::removeStaleTemporaries("*.orb");
    platform::removeStaleTemporaries("*.cfg");
    clearScreen();
    for (;;) {
        drawMenu();
        const int keyCode = ui::readKeyCode();
        // Arrow and function keys are dropped before the switch, which compares plain characters
        // only.
        if (ui::isExtended(keyCode)) continue;
        switch (keyCode) {
        case 'O':
        case 'o':
            configureOrbs();
            clearScreen();
            break;
        case 'I':
        case 'i':
            configurePrinters();
            clearScreen();
            break;
        case platform::key::escape:
        case 'F':
        case 'f':
            // The menu stays on the screen; only the cursor moves, to the last cell.
            ui::placeCursor(80, 25);
            return;
        default: break;
        }
    }
}

// The texts go to the two streams given, so that a test can catch them. Nothing is written when
// the program should run.
std::optional<int> commandLineExit(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& errors) {
    const std::optional<platform::CommandAnswer> answer = platform::commandAnswer("orrcfg", arguments, usage);
    if (!answer) return std::nullopt;
    out << answer->output;
    errors << answer->errors;
    return answer->exitCode;
}

}  // namespace orrcfg
