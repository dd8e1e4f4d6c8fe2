// The dispatcher of the extended commands.
#include "extended/module.h"

namespace extended {

ModuleState& module() {
    static ModuleState state;
    return state;
}

void Operations::dispatch(char& pending, char& extendedCode) {
    // No extended command is held yet: say so on the screen the user was looking at, and hand back
    // the command that does nothing, never the key itself.
    ResidentInterface& resident = *module().resident;
    resident.restoreScreen();
    resident.showStatus(resident.cp437("Opción no disponible"));
    pending = noCommand;
    extendedCode = noCommandCode;
}

}  // namespace extended
