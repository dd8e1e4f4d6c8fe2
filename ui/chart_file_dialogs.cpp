#include "ui/chart_file_dialogs.h"

#include "chartdata/settings.h"
#include "chartdata/text_functions.h"
#include "platform/codepage.h"
#include "ui/console_io.h"
#include "ui/prompts.h"

#include <algorithm>

namespace ui {

using chartdata::OutputFile;
using chartdata::upperCase;

namespace {

std::string blanks(int count) { return std::string(std::max(count, 0), ' '); }

void showAt(int column, int row, std::string_view text) {
    writeCells(column, row, text);
    placeCursor(column + static_cast<int>(text.size()), row);
}

void createAnew(OutputFile& output) {
    if (output.file.isOpen()) output.file.close();
    output.file.open(output.name, platform::DosFile::Mode::write);
    output.isOpen = true;
}

}  // namespace

bool openOutputFile(OutputFile& output, bool inverse, int column, int margin, int width, int row,
                    int above, int below) {
    const auto useColours = [inverse] {
        if (inverse) inverseVideo();
        else normalVideo();
    };
    useColours();
    for (int r = row - above; r <= row + below; ++r) writeCells(column, r, blanks(margin + width));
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
        output.file.close();
        row += 2;
    }
    output.isOpen = false;
    for (;;) {
        const std::string name = fileNameEntry(column, row, output.name, platform::cp437("Desea usarlo"), margin);
        if (name.find(escapeCharacter) != std::string::npos) return false;
        output.name = name;
        if (!chartdata::fileExists("", name)) {
            createAnew(output);
            return true;
        }
        useColours();
        showAt(column, row + 2, indent + "En <" + name + platform::cp437("> : añadir o escribir encima (a/e) "));
        const std::string answers = std::string(1, escapeCharacter) + "ae";
        const char answer = upperCase(readAcceptedKey(answers, true));
        if (answer == escapeCharacter) continue;
        if (answer == 'A') {
            output.file.open(name, platform::DosFile::Mode::append);
            output.isOpen = true;
        } else {
            createAnew(output);
        }
        return true;
    }
}

bool openRecordFile(bool inverse, int column, int margin, int width, int row, int above, int below) {
    OutputFile& record = chartdata::chartFileState().recordFile;
    if (!record.isOpen) record.name = chartdata::settings().recordFileName;
    const bool opened = openOutputFile(record, inverse, column, margin, width, row, above, below);
    chartdata::settings().recordFileName = record.name;
    return opened;
}

}  // namespace ui
