#include "ui/file_picker.h"

#include "chartdata/text_functions.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "ui/console_io.h"

#include <algorithm>
#include <sys/stat.h>

namespace ui {

using chartdata::upperCase;

namespace {

constexpr int entryWidth = 12;
constexpr int entriesPerRow = 5;
constexpr int entrySpacing = 13;
constexpr unsigned char shadowCharacter = 177;

struct FrameStyle {
    const char* horizontal;
    const char* vertical;
    const char* topLeft;
    const char* topRight;
    const char* bottomLeft;
    const char* bottomRight;
};
constexpr FrameStyle frameStyles[] = {
    {"─", "│", "┌", "┐", "└", "┘"},
    {"═", "║", "╔", "╗", "╚", "╝"},
    {"▀", "█", "█", "█", "█", "█"},
};

constexpr const char* hiddenNames[] = {"STARS.DAT", "CONSTEL.DAT", "ARABIC.DAT"};

const std::string& newFileEntry() {
    static const std::string entry = "<NUEVO>";
    return entry;
}

bool isHidden(const std::string& name) {
    return name.rfind("GEO", 0) == 0 ||
           std::any_of(std::begin(hiddenNames), std::end(hiddenNames),
                       [&](const char* hidden) { return name == hidden; });
}

std::string upperCased(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upperCase(c);
    return result;
}

std::int64_t modificationTime(const std::string& hostPath) {
    struct stat status {};
    return ::stat(hostPath.c_str(), &status) == 0 ? static_cast<std::int64_t>(status.st_mtime) : 0;
}

void showListingError(const std::string& message) {
    auto& console = platform::host().console();
    console.clrScr();
    console.writeLine(message);
    console.writeLine();
    console.writeLine();
    platform::host().delay(2000);
}

// The window: a shadow of ▒ one row below and two columns right, a cleared inside, the frame, the
// title centred on the top edge and the two keys on the bottom edge.
void drawFrame(int left, int top, int right, int bottom, const std::string& title) {
    const FrameStyle& style = frameStyles[std::clamp(filePickerState().frameStyle, 0, 2)];
    const std::string horizontal = platform::cp437(style.horizontal);
    const std::string vertical = platform::cp437(style.vertical);
    const int inner = right - left - 1;
    normalVideo();
    const std::string shadow(right - left + 1, static_cast<char>(shadowCharacter));
    for (int row = top + 1; row <= bottom + 1; ++row) writeCells(left + 2, row, shadow);
    std::string edge;
    for (int i = 0; i < inner; ++i) edge += horizontal;
    writeCells(left, top, platform::cp437(style.topLeft) + edge + platform::cp437(style.topRight));
    for (int row = top + 1; row < bottom; ++row)
        writeCells(left, row, vertical + std::string(inner, ' ') + vertical);
    writeCells(left, bottom, platform::cp437(style.bottomLeft) + edge + platform::cp437(style.bottomRight));
    const std::string shownTitle = title.substr(0, inner);
    writeCells(left + 1 + (inner - static_cast<int>(shownTitle.size())) / 2, top, shownTitle);
    writeCells(left + 2, bottom, "Esc - Cancelar");
    const std::string accept = platform::cp437("◄┘ - Aceptar");
    writeCells(right - 1 - static_cast<int>(accept.size()), bottom, accept);
}

void showEntry(int index, int current, int column, int row, const std::vector<ListedFile>& shown) {
    if (index == current) normalVideo();
    else inverseVideo();
    std::string name = shown[index].name.substr(0, entryWidth);
    name.resize(entryWidth, ' ');
    writeCells(column + entrySpacing * (index % entriesPerRow), row + index / entriesPerRow, name);
}

int wrapped(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

FilePickerState& filePickerState() {
    static FilePickerState state;
    return state;
}

void listFiles(std::string_view directory, std::string_view mask) {
    auto& state = filePickerState();
    state.files.clear();
    const std::string pattern = std::string(directory) + std::string(mask);
    platform::SearchRec rec;
    int error = platform::findFirst(pattern, rec);
    if (error == platform::doserror::fileNotFound) {
        showListingError("El disco no contiene ningun fichero del tipo " + pattern);
        return;
    }
    if (error == platform::doserror::pathNotFound) {
        showListingError("Ruta de acceso <" + std::string(directory) + "> incorrecta");
        return;
    }
    if (error != 0 && error != platform::doserror::noMoreFiles) {
        showListingError("Error del Sistema o de Programacion, DosError = " + std::to_string(error));
        return;
    }
    while (error == 0 && static_cast<int>(state.files.size()) < maxListedFiles) {
        ListedFile file{upperCased(rec.name).substr(0, entryWidth), rec.size, modificationTime(rec.hostPath)};
        if (!(state.hideDataFiles && isHidden(file.name))) {
            const auto place = std::find_if(state.files.begin(), state.files.end(),
                                            [&](const ListedFile& f) { return f.name > file.name; });
            state.files.insert(place, file);
        }
        error = platform::findNext(rec);
    }
    if (static_cast<int>(state.files.size()) >= maxListedFiles) {
        auto& console = platform::host().console();
        console.clrScr();
        console.writeLine();
        console.writeLine("Demasiados ficheros [" + pattern + platform::cp437("], máximo : ") +
                          std::to_string(maxListedFiles));
        platform::host().sound(440);
        platform::host().delay(250);
        platform::host().noSound();
        platform::host().delay(1000);
        return;
    }
    state.files.push_back({newFileEntry(), 0, 0});
}

bool pickFile(bool withoutNew, int column, int row, std::string_view directory,
              std::string_view mask, std::string& name) {
    listFiles(directory, mask);
    std::vector<ListedFile> shown = filePickerState().files;
    if (withoutNew && !shown.empty() && shown.back().name == newFileEntry()) shown.pop_back();
    if (shown.empty()) return false;
    if (static_cast<int>(shown.size()) > maxShownFiles) shown.resize(maxShownFiles);

    flushKeys();
    if (column + 63 > 79) column = 8;
    if (row + 14 > 24) row = 5;
    const int count = static_cast<int>(shown.size());
    drawFrame(column - 3, row - 1, column + entrySpacing * entriesPerRow - 1, row + 14,
              " " + std::string(directory) + std::string(mask) + " ");
    int current = 0;
    for (int i = 0; i < count; ++i) showEntry(i, current, column, row, shown);

    using platform::Keyboard;
    namespace key = platform::key;
    int ending = 0;
    while (ending == 0) {
        const int previous = current;
        const int k = readKeyCode();
        if (k == key::enter || k == key::escape) ending = k;
        else if (k == Keyboard::extendedKey + key::home) current = 0;
        else if (k == Keyboard::extendedKey + key::end) current = count - 1;
        else if (k == Keyboard::extendedKey + key::left) current = wrapped(current - 1, count);
        else if (k == Keyboard::extendedKey + key::right) current = wrapped(current + 1, count);
        else if (k == Keyboard::extendedKey + key::up || k == Keyboard::extendedKey + key::pageUp)
            current = wrapped(current - entriesPerRow, count);
        else if (k == Keyboard::extendedKey + key::down || k == Keyboard::extendedKey + key::pageDown)
            current = wrapped(current + entriesPerRow, count);
        showEntry(previous, current, column, row, shown);
        showEntry(current, current, column, row, shown);
    }
    name = shown[current].name;
    normalVideo();
    writeCells(1, 1, " ");
    placeCursor(1, 1);
    return ending == key::enter;
}

}  // namespace ui
