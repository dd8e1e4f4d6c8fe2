// The extended-commands module orr.ovr: found beside the program, else in the working directory,
// loaded with dlopen and joined through the resident interface.
#pragma once

#include "extended/resident_interface.h"

#include <string>

namespace shell {

namespace overlay {
constexpr int loaded = 0, unusable = -1, notFound = -2;
}

// Where orr.ovr is looked for first: the directory of the running program.
std::string programDirectory();

// Loads orr.ovr, hands it the resident interface and leaves its operations in `operations`. 0, or
// the code of the failure: -2 when no module file exists, -1 when it cannot be loaded or speaks
// another interface version (operations then stays as it was).
int loadExtendedModule(extended::ResidentInterface& resident,
                       extended::ExtendedOperations*& operations);

// Writes the "OVERLAY ERROR Code " report and ends the program with exit code 1.
[[noreturn]] void stopWithOverlayError(int code);

}  // namespace shell
