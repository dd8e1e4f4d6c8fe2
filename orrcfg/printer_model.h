// The printer model of a program of the family: a menu of the models, and the configuration
// file rewritten with the model's name and its numbers.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orrcfg {

struct PrinterModel {
    char key;              // the menu key
    const char* menuLine;  // as the menu shows it
    const char* name;      // line 1 of the file
    const char* numbers;   // line 2 of the file
};

// The models the menu offers, by menu number.
std::span<const PrinterModel> printerModels();

// The two lines of programName + ".cfg" for a model; ZELMARO's file is the same whatever the
// model, and VORTAN keeps its own numbers.
std::vector<std::string> configurationLines(std::string_view programName, const PrinterModel& model);

// Rewrites programName + ".cfg" through a temporary file beside it.
void writeConfiguration(std::string_view programName, const PrinterModel& model);

// The menu for one program; writes the file when a model is chosen, nothing when the user leaves
// with Esc. ZELMARO's file is written at once, without a menu.
void chooseModel(const std::string& programName);

// The main menu's printer task: the choice of a program by its configuration file, and the model
// menu for each file chosen, until the user leaves the list.
void configurePrinters();

}  // namespace orrcfg
