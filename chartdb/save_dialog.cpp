/*
 * Runs the save dialog as a loop: ask for a name, ask what to do if that file exists, build the
 * whole output in memory, then hand it to replaceFile in one call. A cancelled menu, an old file
 * that cannot be read and a failed write all lead back to the name prompt. The loop ends only with
 * a successful write or a confirmed abandon.
 */
#include "chartdb/save_dialog.h"

#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"
#include "chartdb/database_files.h"
#include "chartdb/screen.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"
#include "platform/keyboard.h"
#include "ui/prompts.h"

#include <optional>

namespace chartdb {

namespace {

namespace key = platform::key;

constexpr int nameFieldWidth = 76;
const std::string lineEnd = "\r\n";

std::string capitals(std::string text) {
    for (char& c : text) c = chartdata::upperCase(c);
    return text;
}

// The name typed, or nothing when the user pressed Esc.
std::optional<std::string> askName(std::string& name) {
    clearScreen();
    writeAt(1, 1, "Grabar los datos en el Archivo : (Esc - no grabar)");
    // A key other than Esc or Enter that ends the edit reopens the field; name is edited in place,
    // so the text typed so far is kept.
    for (;;) {
        const FieldEnd end = editField(3, 2, nameFieldWidth, name);
        if (end.key == key::escape) return std::nullopt;
        if (end.key == key::enter) return chartdata::trimText(name);
    }
}

bool abandonChanges() {
    writeAt(1, 4, "Abandonar los cambios (no grabar) s/n ");
    for (;;) {
        const int k = readKey();
        // Extended keys must go before the cast: cut to a char, 0x153 would become 0x53, the
        // letter S, and abandon the changes.
        if (k >= extendedKey) continue;
        const char answer = chartdata::upperCase(static_cast<char>(k));
        if (answer == 'S') return true;
        if (answer == 'N') return false;
    }
}

enum class Writing { replace, append, cancel };

Writing askHowToWrite(const std::string& name) {
    if (!platform::fileExists(name)) return Writing::replace;
    const char answer = ui::optionMenu(29, 14, 24, " Ya existe este fichero ",
                                              platform::cp437("e:escribir encima,a:añadir,c:cancelar,"));
    if (answer == 'e') return Writing::replace;
    if (answer == 'a') return Writing::append;
    // Any answer but e and a counts as cancel, so nothing is written without a clear choice.
    return Writing::cancel;
}

void showFailure(const platform::FileError& error) {
    showMessage(platform::cp437(" No se ha podido grabar el fichero ") + error.fileName + " (" +
                std::string(platform::runtimeErrorText(error.code)) + ")");
}

}  // namespace

std::string savedLines(RecordTable& table) {
    std::string bytes;
    int written = 0;
    for (int record = 1; record <= table.count(); ++record) {
        const Entry& entry = table.entry(record);
        // Skipped before written is raised: with record 2 of 3 marked, the last progress row shows
        // 3 and 2.
        if (entry.marked) continue;
        const std::string comment = table.comment(record);
        ++written;
        writeAt(1, 1, chartdata::integerText(record, 5) + chartdata::integerText(written, 5) + " " +
                          comment + "   ");
        bytes += chartLineOf(entry, comment) + lineEnd;
    }
    for (const std::string& line : table.unloadedLines()) bytes += line + lineEnd;
    return bytes;
}

bool saveSession(Session& session) {
    std::string name = capitals(session.outputName);
    for (;;) {
        const std::optional<std::string> typed = askName(name);
        if (!typed) {
            if (abandonChanges()) return false;
            continue;
        }
        const Writing how = askHowToWrite(*typed);
        if (how == Writing::cancel) continue;
        std::string bytes;
        if (how == Writing::append) {
            platform::FileResult<std::string> old = readWholeFile(*typed);
            if (!old) {
                showFailure(old.error());
                continue;
            }
            bytes = std::move(old).value();
            // Without this, an old file whose last line has no end would run together with the
            // first line appended.
            if (!bytes.empty() && bytes.back() != '\n') bytes += lineEnd;
        }
        bytes += savedLines(session.table);
        const platform::FileStatus saved = replaceFile(*typed, bytes);
        if (saved) return true;
        showFailure(saved.error());
    }
}

}  // namespace chartdb
