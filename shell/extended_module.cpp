/*
 * Locates the extended-commands module, loads it and accepts it only when both sides speak the
 * same interface version. loadExtendedModule answers with an overlay code and leaves the decision
 * to its caller; stopWithOverlayError is the way out that prints such a code and never returns.
 */
#include "shell/extended_module.h"

#include "platform/dosfile.h"
#include "platform/platform.h"
#include "shell/exit_report.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace shell {

namespace {

constexpr const char* moduleFileName = "orr.ovr";

// The module file beside the program, else in the working directory; empty when neither exists.
std::string findModuleFile() {
    std::error_code error;
    const std::filesystem::path beside = std::filesystem::path(programDirectory()) / moduleFileName;
    // With an empty program directory the joined path would be the bare file name, which is
    // relative to the working directory, hence the first test.
    if (!programDirectory().empty() && std::filesystem::is_regular_file(beside, error))
        return beside.string();
    const std::string inWorkingDirectory = platform::resolvePath(moduleFileName);
    // Made absolute because dlopen searches the library paths, not the working directory, for a
    // name without a slash.
    if (std::filesystem::is_regular_file(inWorkingDirectory, error))
        return std::filesystem::absolute(inWorkingDirectory, error).string();
    return {};
}

}  // namespace

std::string programDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

int loadExtendedModule(extended::ResidentInterface& resident,
                       extended::ExtendedOperations*& operations) {
    const std::string file = findModuleFile();
    if (file.empty()) return overlay::notFound;
    // RTLD_NOW makes an unresolved symbol fail here, as unusable, instead of in the middle of a
    // later command.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return overlay::unusable;
    using Entry = extended::ExtendedOperations* (*)(extended::ResidentInterface*, int);
    auto entry = reinterpret_cast<Entry>(dlsym(handle, extended::entryName));
    extended::ExtendedOperations* offered =
        entry ? entry(&resident, extended::residentInterfaceVersion) : nullptr;
    // A missing entry point, a refusal by the module and a differing version all end here, before
    // operations is touched.
    if (offered == nullptr || offered->version() != extended::residentInterfaceVersion) {
        dlclose(handle);
        return overlay::unusable;
    }
    // The module stays loaded for the rest of the run.
    operations = offered;
    return overlay::loaded;
}

// For overlay::notFound the line reads "OVERLAY ERROR Code -2".
void stopWithOverlayError(int code) {
    platform::Console& console = platform::host().console();
    const std::string report = "OVERLAY ERROR Code " + std::to_string(code);
    console.writeLine();
    console.writeLine(report);
    console.writeLine();
    console.writeLine();
    reportAtExit(ExitStream::errors, report + "\n");
    // A program that could not start says so to the script that started it.
    platform::terminate(1);
}

}  // namespace shell
