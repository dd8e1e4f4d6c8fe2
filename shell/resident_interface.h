// The resident interface that orrery hands the extended commands.
#pragma once

#include "extended/resident_interface.h"

namespace shell {

extended::ResidentInterface& residentInterface();

}  // namespace shell
