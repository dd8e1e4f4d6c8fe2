// The dispatcher of the extended commands.
#include "extended/figures.h"
#include "extended/chart_tools.h"
#include "extended/module.h"
#include "extended/star_commands.h"
#include "platform/keyboard.h"

namespace extended {

ModuleState& module() {
    static ModuleState state;
    return state;
}

ResidentInterface& resident() { return *module().resident; }

// A run starts afresh: no step for "+" and "-", and none of the choices a run remembers (the
// period, the bodies, the last point, the orb of the stars...).
void Operations::initialise() {
    ModuleState& state = module();
    ResidentInterface* const kept = state.resident;
    state = ModuleState{};
    state.resident = kept;
}

namespace {

constexpr char menuKeyCode = platform::key::f3;

// "c": the coefficient and majority tables of chart #1 on the text screen, with what their columns
// mean. The command stands as the last one, so that "i" prints the tables and "+" and "-" redo
// them.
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

// A star command carried out, leaving the command that does nothing.
template <char key>
void star(char& pending, char& extendedCode) {
    starCommand(key);
    pending = noCommand;
    extendedCode = noCommandCode;
}

// The commands the dispatcher holds, by their key (or 0 and the scan code of an extended key).
struct DispatchedCommand {
    char key;
    char scanCode;
    void (*carryOut)(char& pending, char& extendedCode);
};

constexpr DispatchedCommand dispatchedCommands[] = {
    {'c', 0, coefficients},
    {'T', 0, transitGraph},
    {'o', 0, displayOptions},
    {' ', 0, commandMenu},
    {0, menuKeyCode, commandMenu},
    {'g', 0, storeBirthChart},
    {'I', 0, ingressesAndLunations},
    {'/', 0, sortedMidpoints},
    {'e', 0, star<'e'>},
    {'E', 0, star<'E'>},
    {'Z', 0, star<'Z'>},
    {'z', 0, star<'z'>},
    {'l', 0, star<'l'>},
    {'C', 0, relationshipChart},
    {'x', 0, arabicParts},
    {'K', 0, domalChart},
    {'M', 0, midpointDial},
    {'@', 0, harmonicMidpointTable},
    {'G', 0, signEnlarged},
    {'L', 0, declinationGraph},
    {'<', 0, adjustCusp},
    {'b', 0, biorhythms},
    {'H', 0, harmonicConjunctions},
    {'k', 0, precessionalCusps},
    {'j', 0, planetaryModel},
    {'D', 0, astrodynes},
    {platform::key::ctrlJ, 0, transitRectification},
    {platform::key::ctrlE, 0, evaluateOverChartFile},
    {platform::key::ctrlL, 0, searchByFactors},
};

}  // namespace

bool dispatcherHolds(char key) {
    for (const DispatchedCommand& command : dispatchedCommands)
        if (command.key != 0 && command.key == key) return true;
    return false;
}

void Operations::dispatch(char& pending, char& extendedCode) {
    for (const DispatchedCommand& command : dispatchedCommands)
        if (command.key == pending && (pending != 0 || command.scanCode == extendedCode))
            return command.carryOut(pending, extendedCode);
    notAvailable(pending, extendedCode);
}

}  // namespace extended
