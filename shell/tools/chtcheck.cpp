// chtcheck: tells whether chart export files (fNNNN.cht) were written by orrery, by their check
// value. Exit code 0 when every file named is one, 1 when one is not or cannot be read, 2 for a
// wrong command line.
#include "platform/codepage.h"
#include "shell/chart_export.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage =
    "Uso: chtcheck ARCHIVO.cht...\n"
    "Comprueba que cada archivo de carta exportado (tecla \"!\" de orrery) lo escribió orrery.\n";

bool checkFile(const std::string& name) {
    const platform::FileResult<shell::ExportCheck> check = shell::verifyExportFile(name);
    if (!check.ok()) {
        std::printf("%s: no se puede leer (error %d)\n", name.c_str(), check.error().code);
        return false;
    }
    if (!check.value().valid) {
        std::printf("%s: no es una carta exportada por orrery\n", name.c_str());
        return false;
    }
    std::printf("%s: correcto (%s, %s)\n", name.c_str(),
                platform::utf8(check.value().name).c_str(),
                platform::utf8(check.value().place).c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::puts("chtcheck 1.0");
            return 0;
        }
        if (argument.starts_with('-')) {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    bool allValid = true;
    for (int k = 1; k < argc; ++k) allValid = checkFile(argv[k]) && allValid;
    return allValid ? 0 : 1;
}
