// The entry of orr.ovr: checks the resident interface's version and hands back the module's
// operations.
#include "extended/module.h"

extern "C" __attribute__((visibility("default"))) extended::ExtendedOperations* orrExtendedEntry(
    extended::ResidentInterface* resident, int residentVersion) {
    if (resident == nullptr || residentVersion != extended::residentInterfaceVersion ||
        resident->version() != extended::residentInterfaceVersion)
        return nullptr;
    extended::module().resident = resident;
    return &extended::module().operations;
}
