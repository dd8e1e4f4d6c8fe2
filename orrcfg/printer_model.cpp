/*
 * Rewrites a program's printer configuration from a choice in a menu. configurePrinters has a
 * program chosen and hands it to chooseModel, which shows the menu, waits for a key and writes the
 * file. configurationLines decides the contents, with exceptions for two program names. The table
 * of models serves both the menu and the key search, so an entry added there is shown and accepted
 * without other changes.
 */
#include "orrcfg/printer_model.h"

#include "orrcfg/screen.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "ui/console_io.h"

#include <algorithm>

namespace orrcfg {

namespace {

// The two special names are compared exactly, so they match only in capitals.
constexpr std::string_view zelmaro = "ZELMARO";
constexpr std::string_view vortan = "VORTAN";
// ZELMARO keeps its own settings whatever the printer.
const std::vector<std::string> zelmaroLines = {"66 0 1", ""};
constexpr const char* vortanNumbers = "150 10 1 2 0 10";

// The colour 24-pin models (C24EPSON, C24IBM) are left out: no program of the family asks
// for them.
constexpr PrinterModel models[] = {
    {'1', "    1 - IBM Graphics, AMSTRAD, RITEMAN, y emulaciones", "RITEMAN", "5"},
    {'2', "    2 - EPSON de 9 agujas, y emulaciones", "EPSON", "5"},
    {'3', "    3 - IBM Proprinter de 9 agujas, y emulaciones", "IBMNLQ", "5"},
    {'4', "    4 - Hewlett Packard LASER JET Series, y emulaciones", "HPLJET2", "100 225 90 3 1500 10"},
    {'5', "    5 - Hewlett Packard DeskJet 500 Color, y emulaciones", "HPDJ500C", "100 225 90 3 1500 10"},
    {'6', "    6 - EPSON de 24 agujas, y emulaciones", "D24EPSON", "5"},
    {'7', "    7 - IBM Proprinter de 24 agujas, y emulaciones", "D24IBM", "5"},
};

// The menu groups the models by kind, with an empty line between the groups.
constexpr char groupEnds[] = {'3', '5'};

void writeLines(std::string_view programName, const std::vector<std::string>& lines) {
    platform::DosFile file;
    file.openReplacing(std::string(programName) + ".cfg");
    for (const std::string& line : lines) file.writeLine(line);
    file.close();
}

void showMenu(const std::string& programName) {
    platform::Console& console = platform::host().console();
    // The menu takes 12 of the window's 17 rows: the title, two empty lines, seven models and two
    // gaps between groups.
    console.window(10, 5, platform::screenColumns, 21);
    use(Look::normal);
    console.write("Elija el modelo de impresora para <");
    use(Look::bright);
    console.write(programName);
    use(Look::normal);
    console.writeLine("> : ");
    console.writeLine();
    console.writeLine();
    for (const PrinterModel& model : models) {
        console.writeLine(platform::cp437(model.menuLine));
        if (std::find(std::begin(groupEnds), std::end(groupEnds), model.key) != std::end(groupEnds))
            console.writeLine();
    }
    console.window(1, 1, platform::screenColumns, platform::screenRows);
}

// The model of the key pressed, or null for Esc; other keys are ignored.
const PrinterModel* readChoice() {
    for (;;) {
        const int keyCode = ui::readKeyCode();
        if (keyCode == platform::key::escape) return nullptr;
        const auto chosen = std::find_if(std::begin(models), std::end(models),
                                         [&](const PrinterModel& m) { return m.key == keyCode; });
        // The pointer leads into the constant table, so it stays valid after the return.
        if (chosen != std::end(models)) return &*chosen;
    }
}

}  // namespace

std::span<const PrinterModel> printerModels() { return models; }

// For key 4 the first line is HPLJET2; the second is "100 225 90 3 1500 10" for an ordinary
// program and "150 10 1 2 0 10" for VORTAN.
std::vector<std::string> configurationLines(std::string_view programName, const PrinterModel& model) {
    if (programName == zelmaro) return zelmaroLines;
    return {model.name, programName == vortan ? vortanNumbers : model.numbers};
}

void writeConfiguration(std::string_view programName, const PrinterModel& model) {
    writeLines(programName, configurationLines(programName, model));
}

void chooseModel(const std::string& programName) {
    // Settled before the menu, since no choice of model could alter these lines.
    if (programName == zelmaro) {
        writeLines(programName, zelmaroLines);
        return;
    }
    showMenu(programName);
    if (const PrinterModel* model = readChoice()) writeConfiguration(programName, *model);
}

void configurePrinters() {
    for (;;) {
        const std::string program =
            chooseProgram(" ELIJA EL PROGRAMA CUYA IMPRESORA DESEA CONFIGURAR", "*.cfg");
        // An empty name means that the user left the list, which ends the task.
        if (program.empty()) return;
        chooseModel(program);
        clearScreen();
    }
}

}  // namespace orrcfg
