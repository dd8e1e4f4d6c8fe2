/*
 * Asks on the text screen where output is to go and opens the file accordingly. openOutputFile
 * first settles what to do with a file that is already open, then lets askOutputName loop until it
 * has a usable name or Esc, and opens the file in the mode chosen. chooseOutputFile stops at the
 * choice, and openRecordFile wraps the dialog to carry the name between the settings and the
 * shared chart file state.
 */
#include "ui/chart_file_dialogs.h"

#include "chartdata/settings.h"
#include "chartdata/text_functions.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"
#include "ui/console_io.h"
#include "ui/prompts.h"

#include <algorithm>
#include <filesystem>

namespace ui {

using chartdata::OutputFile;
using chartdata::upperCase;

namespace {

std::string blanks(int count) { return std::string(std::max(count, 0), ' '); }

// writeCells leaves the cursor alone, so it is moved behind the text here: the key echoed by
// readAcceptedKey then lands right after the question.
void showAt(int column, int row, std::string_view text) {
    writeCells(column, row, text);
    placeCursor(column + static_cast<int>(text.size()), row);
}

// Also serves a file still open under the same name, which is closed before being opened again for
// writing.
void createAnew(OutputFile& output) {
    if (output.file.isOpen()) output.file.close();
    output.file.open(output.name, platform::DosFile::Mode::write);
    output.isOpen = true;
}

void useColours(bool inverse) {
    if (inverse) inverseVideo();
    else normalVideo();
}

// Leaves the chosen colours set for the messages that follow.
void clearDialog(bool inverse, int column, int margin, int width, int row, int above, int below) {
    useColours(inverse);
    for (int r = row - above; r <= row + below; ++r) writeCells(column, r, blanks(margin + width));
}

// The name, and for an existing file whether to append or write over it.
OutputChoice askOutputName(std::string& name, bool inverse, int column, int margin, int row) {
    const std::string indent = blanks(margin);
    for (;;) {
        const std::string answer = fileNameEntry(column, row, name, platform::cp437("Desea usarlo"), margin);
        if (answer.find(escapeCharacter) != std::string::npos) return OutputChoice::cancelled;
        // No name, or the name of a folder, names no file that could be written: ask again.
        if (answer.empty() || std::filesystem::is_directory(platform::resolvePath(answer))) continue;
        // Stored before the question below, so that Esc there returns to the name prompt with this
        // answer as the default.
        name = answer;
        if (!chartdata::fileExists("", answer)) return OutputChoice::create;
        useColours(inverse);
        showAt(column, row + 2, indent + "En <" + answer + platform::cp437("> : añadir o escribir encima (a/e) "));
        const std::string answers = std::string(1, escapeCharacter) + "ae";
        const char key = upperCase(readAcceptedKey(answers, true));
        if (key == escapeCharacter) continue;
        // Only Esc, A and E get past readAcceptedKey, so what is left besides A is E: write over.
        return key == 'A' ? OutputChoice::append : OutputChoice::create;
    }
}

}  // namespace

OutputChoice chooseOutputFile(std::string& name, bool inverse, int column, int margin, int width,
                              int row, int above, int below) {
    clearDialog(inverse, column, margin, width, row, above, below);
    return askOutputName(name, inverse, column, margin, row);
}

bool openOutputFile(OutputFile& output, bool inverse, int column, int margin, int width, int row,
                    int above, int below) {
    clearDialog(inverse, column, margin, width, row, above, below);
    const std::string indent = blanks(margin);

    if (output.isOpen) {
        showAt(column, row, indent + platform::cp437("Está abierto el archivo <") + output.name + "> : ");
        showAt(column, row + 1, indent + platform::cp437("Desea añadir, escribir encima, usar otro (a/e/o) "));
        const std::string answers = std::string(1, escapeCharacter) + "aeo";
        const char answer = upperCase(readAcceptedKey(answers, true));
        if (answer == escapeCharacter) return false;
        if (answer == 'A') return true;
        if (answer == 'E') {
            createAnew(output);
            return true;
        }
        // Another file is wanted: the old one is closed even if the naming is then cancelled, and
        // the prompts move below the two lines just written.
        output.file.close();
        row += 2;
    }
    output.isOpen = false;
    switch (askOutputName(output.name, inverse, column, margin, row)) {
        case OutputChoice::cancelled: return false;
        case OutputChoice::create: createAnew(output); break;
        case OutputChoice::append:
            output.file.open(output.name, platform::DosFile::Mode::append);
            output.isOpen = true;
            break;
    }
    return true;
}

bool openRecordFile(bool inverse, int column, int margin, int width, int row, int above, int below) {
    OutputFile& record = chartdata::chartFileState().recordFile;
    // An open file keeps its own name; the settings supply the default only for a closed one.
    if (!record.isOpen) record.name = chartdata::settings().recordFileName;
    const bool opened = openOutputFile(record, inverse, column, margin, width, row, above, below);
    // Written back whatever the result, so a name accepted before a later Esc is remembered too.
    chartdata::settings().recordFileName = record.name;
    return opened;
}

}  // namespace ui
