// The dispatcher of the extended commands.
#include "extended/module.h"
#include "platform/keyboard.h"

namespace extended {

ModuleState& module() {
    static ModuleState state;
    return state;
}

ResidentInterface& resident() { return *module().resident; }

// A run starts with no step chosen for "+" and "-".
void Operations::initialise() { module().birthTimeStep = 0; }

namespace {

constexpr char menuKeyCode = platform::key::f3;

// "c": the coefficient and majority tables of chart #1 on the text screen. The command stands as
// the last one, so that "i" prints the tables and "+" and "-" redo them.
void coefficients(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    r.textMode();
    r.clearTextScreen();
    r.listCoefficients();
    pending = noCommand;
    extendedCode = carriedOutCode;
}

// A command the module does not hold: a word on the screen the user was looking at, and the
// command that does nothing handed back, never the key itself.
void notAvailable(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    r.restoreScreen();
    r.showStatus(r.cp437("Opción no disponible"));
    pending = noCommand;
    extendedCode = noCommandCode;
}

}  // namespace

void Operations::dispatch(char& pending, char& extendedCode) {
    if (pending == 'c')
        coefficients(pending, extendedCode);
    else if (pending == 'T')
        transitGraph(pending, extendedCode);
    else if (pending == 'o')
        displayOptions(pending, extendedCode);
    else if (pending == ' ' || (pending == 0 && extendedCode == menuKeyCode))
        commandMenu(pending, extendedCode);
    else if (pending == 'g')
        storeBirthChart(pending, extendedCode);
    else if (pending == 'I')
        ingressesAndLunations(pending, extendedCode);
    else if (pending == '/')
        sortedMidpoints(pending, extendedCode);
    else
        notAvailable(pending, extendedCode);
}

}  // namespace extended
