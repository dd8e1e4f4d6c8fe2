/*
 * Lists the files that match a mask and lets the user choose one in a framed window. listFiles
 * gathers, filters and sorts the names, settles their spelling and adds the new-file entry if
 * there is room. pickFile then draws the frame and runs the key loop, in which EntryWindow keeps
 * the current entry in view. Both the listing and the frame take their options from
 * filePickerState. The window is written over what the screen held and is not erased at the end,
 * so redrawing is left to the caller.
 */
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
constexpr int windowRows = maxShownFiles / entriesPerRow;
constexpr unsigned char shadowCharacter = 177;
constexpr char upMark = 24, downMark = 25;  // the arrows of the code page

struct FrameStyle {
    const char* horizontal;
    const char* vertical;
    const char* topLeft;
    const char* topRight;
    const char* bottomLeft;
    const char* bottomRight;
};
// Turned into code-page characters by cp437 when drawn. The frame style is the index, clamped to
// 0..2 in drawFrame and verticalEdge, so a further style needs both clamps widened.
constexpr FrameStyle frameStyles[] = {
    {"─", "│", "┌", "┐", "└", "┘"},
    {"═", "║", "╔", "╗", "╚", "╝"},
    {"▀", "█", "█", "█", "█", "█"},
};

constexpr const char* hiddenNames[] = {"STARS.DAT", "CONSTEL.DAT", "ARABIC.DAT"};

// pickFile recognises the entry by this text, so both sides must take it from here.
const std::string& newFileEntry() {
    static const std::string entry = "<NUEVO>";
    return entry;
}

std::string upperCased(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upperCase(c);
    return result;
}

// Compares capitals, so the case on disk does not matter: "geo1.dat" is hidden by its first three
// letters, "mygeo.dat" is not.
bool isHidden(const std::string& name) {
    const std::string upper = upperCased(name);
    return upper.rfind("GEO", 0) == 0 ||
           std::any_of(std::begin(hiddenNames), std::end(hiddenNames),
                       [&](const char* hidden) { return upper == hidden; });
}

// The name as it is on disk (find first shows it in capitals).
std::string diskName(const platform::SearchRec& rec) {
    const auto slash = rec.hostPath.rfind('/');
    const std::string hostName =
        slash == std::string::npos ? rec.hostPath : rec.hostPath.substr(slash + 1);
    // Converted before the cut, so that the limit counts characters of the code page rather than
    // bytes of the host's name.
    return platform::cp437(hostName).substr(0, entryWidth);
}

// Names in the order of their capitals, and names equal but for case in byte order.
bool listedBefore(const std::string& a, const std::string& b) {
    // Puts names differing only in case side by side, which showNamesInCapitals relies on:
    // "ANA.DAT", then "Ana.dat", then "luis.dat".
    const std::string upperA = upperCased(a), upperB = upperCased(b);
    return upperA != upperB ? upperA < upperB : a < b;
}

// Names are shown in capitals, as on DOS, except those that differ only in case from a neighbour
// (the list is in the order of the capitals): those keep their spelling on disk, so that the
// files can be told apart.
void showNamesInCapitals(std::vector<ListedFile>& files) {
    // Neighbours are compared by these capitals, not by the names being changed: of "ANA.DAT",
    // "Ana.dat" and "luis.dat" the first two keep their spelling and the third becomes "LUIS.DAT".
    std::vector<std::string> upper;
    for (const ListedFile& file : files) upper.push_back(upperCased(file.name));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const bool twin = (i > 0 && upper[i - 1] == upper[i]) ||
                          (i + 1 < files.size() && upper[i + 1] == upper[i]);
        if (!twin) files[i].name = upper[i];
    }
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
    // Drawn first, at the window's full width; the frame then covers all but the strips below and
    // at the right.
    const std::string shadow(right - left + 1, static_cast<char>(shadowCharacter));
    for (int row = top + 1; row <= bottom + 1; ++row) writeCells(left + 2, row, shadow);
    std::string edge;
    for (int i = 0; i < inner; ++i) edge += horizontal;
    writeCells(left, top, platform::cp437(style.topLeft) + edge + platform::cp437(style.topRight));
    for (int row = top + 1; row < bottom; ++row)
        writeCells(left, row, vertical + std::string(inner, ' ') + vertical);
    writeCells(left, bottom, platform::cp437(style.bottomLeft) + edge + platform::cp437(style.bottomRight));
    const std::string shownTitle = title.substr(0, inner);
    // With a frame from column 5 to 72, inner is 66 and a title of 7 characters starts at 6 + 29 =
    // column 35.
    writeCells(left + 1 + (inner - static_cast<int>(shownTitle.size())) / 2, top, shownTitle);
    writeCells(left + 2, bottom, "Esc - Cancelar");
    const std::string accept = platform::cp437("◄┘ - Aceptar");
    writeCells(right - 1 - static_cast<int>(accept.size()), bottom, accept);
}

// The entries of the rows from `top` on that the window holds; slots past the last entry are
// blank. Marks on the right edge tell of rows above and below the window.
class EntryWindow {
public:
    // Keeps a reference to the list, which must outlive this object.
    EntryWindow(int column, int row, const std::vector<ListedFile>& shown)
        : column_(column), row_(row), shown_(shown) {}

    // Scrolls so that `current` shows; answers whether the window moved.
    bool follow(int current) {
        // Scrolls by the fewest rows that will do: with the top at 0, entry 70 is in row 14, so
        // the top becomes 14 - 14 + 1 = 1.
        const int currentRow = current / entriesPerRow;
        const int previousTop = top_;
        if (currentRow < top_) top_ = currentRow;
        else if (currentRow >= top_ + windowRows) top_ = currentRow - windowRows + 1;
        return top_ != previousTop;
    }

    void drawAll(int current) const {
        for (int slot = 0; slot < windowRows * entriesPerRow; ++slot) {
            const int index = top_ * entriesPerRow + slot;
            if (index < count()) {
                draw(index, current);
            } else {
                // Cleared as well, since scrolling to a short last row would otherwise leave old
                // names in these slots.
                normalVideo();
                writeCells(column_ + entrySpacing * (slot % entriesPerRow),
                           row_ + slot / entriesPerRow, std::string(entryWidth, ' '));
            }
        }
        drawScrollMarks();
    }

    // The entry must lie in the window as now scrolled; nothing here checks it. Padding to the
    // full width wipes the slot and gives the highlight an even length. With the top at 0, entry 7
    // goes to column_ + 26, one row down.
    void draw(int index, int current) const {
        if (index == current) normalVideo();
        else inverseVideo();
        std::string name = shown_[index].name.substr(0, entryWidth);
        name.resize(entryWidth, ' ');
        writeCells(column_ + entrySpacing * (index % entriesPerRow),
                   row_ + index / entriesPerRow - top_, name);
    }

private:
    int count() const { return static_cast<int>(shown_.size()); }

    void drawScrollMarks() const {
        // Rounded up, so 71 entries make 15 rows, one more than the window holds.
        const int rows = (count() + entriesPerRow - 1) / entriesPerRow;
        if (rows <= windowRows) return;
        normalVideo();
        // The same column as the frame's right edge in pickFile: a mark replaces a piece of the
        // frame, and verticalEdge puts it back when nothing more lies that way.
        const int edge = column_ + entrySpacing * entriesPerRow - 1;
        writeCells(edge, row_, std::string(1, top_ > 0 ? upMark : verticalEdge()));
        writeCells(edge, row_ + windowRows - 1,
                   std::string(1, top_ + windowRows < rows ? downMark : verticalEdge()));
    }

    static char verticalEdge() {
        return platform::cp437(frameStyles[std::clamp(filePickerState().frameStyle, 0, 2)].vertical)[0];
    }

    int column_, row_;
    const std::vector<ListedFile>& shown_;
    int top_ = 0;  // the first row of entries in the window
};

// % keeps the sign of a negative index, hence the added count: wrapped(-1, 10) is (-1 + 10) % 10 =
// 9. count must not be 0.
int wrapped(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

FilePickerState& filePickerState() {
    static FilePickerState state;
    return state;
}

std::vector<ListedFile> listFiles(std::string_view directory, std::string_view mask) {
    const FilePickerState& state = filePickerState();
    std::vector<ListedFile> files;
    // Joined as they are, so directory has to bring its own closing separator.
    const std::string pattern = std::string(directory) + std::string(mask);
    platform::SearchRec rec;
    int error = platform::findFirst(pattern, rec);
    if (error == platform::doserror::fileNotFound) {
        showListingError("El disco no contiene ningun fichero del tipo " + pattern);
        return {};
    }
    if (error == platform::doserror::pathNotFound) {
        showListingError("Ruta de acceso <" + std::string(directory) + "> incorrecta");
        return {};
    }
    // noMoreFiles is not treated as an error: the list is then just the new-file entry.
    if (error != 0 && error != platform::doserror::noMoreFiles) {
        showListingError("Error del Sistema o de Programacion, DosError = " + std::to_string(error));
        return {};
    }
    // Hidden files do not count towards the limit.
    while (error == 0 && static_cast<int>(files.size()) < maxListedFiles) {
        ListedFile file{diskName(rec), rec.size, modificationTime(rec.hostPath)};
        if (!(state.hideDataFiles && isHidden(file.name))) {
            const auto place = std::find_if(files.begin(), files.end(), [&](const ListedFile& f) {
                return listedBefore(file.name, f.name);
            });
            files.insert(place, file);
        }
        error = platform::findNext(rec);
    }
    // Needs the sorted list, so it waits until the last name is in.
    showNamesInCapitals(files);
    if (static_cast<int>(files.size()) >= maxListedFiles) {
        auto& console = platform::host().console();
        console.clrScr();
        console.writeLine();
        console.writeLine("Demasiados ficheros [" + pattern + platform::cp437("], máximo : ") +
                          std::to_string(maxListedFiles));
        platform::host().sound(440);
        platform::host().delay(250);
        platform::host().noSound();
        platform::host().delay(1000);
        // A full list goes back without the new-file entry, which is why pickFile looks at the
        // last name before removing it.
        return files;
    }
    files.push_back({newFileEntry(), 0, 0});
    return files;
}

// column and row are the place of the first entry, not of the frame. The name comes back as shown
// and without the directory; unless withoutNew is set it can be the new-file entry, which the
// caller must tell from a file.
bool pickFile(bool withoutNew, int column, int row, std::string_view directory,
              std::string_view mask, std::string& name) {
    std::vector<ListedFile> shown = listFiles(directory, mask);
    if (withoutNew && !shown.empty() && shown.back().name == newFileEntry()) shown.pop_back();
    if (shown.empty()) return false;

    // Keys typed while the listing ran must not act on the picker.
    flushKeys();
    // Too far right or down, the window falls back to a fixed place: column 17 gives 80 > 79 and
    // becomes 8, so the frame spans columns 5 to 72.
    if (column + 63 > 79) column = 8;
    if (row + 14 > 24) row = 5;
    const int count = static_cast<int>(shown.size());
    drawFrame(column - 3, row - 1, column + entrySpacing * entriesPerRow - 1, row + 14,
              " " + std::string(directory) + std::string(mask) + " ");
    int current = 0;
    EntryWindow window(column, row, shown);
    window.drawAll(current);

    using platform::Keyboard;
    namespace key = platform::key;
    int ending = 0;
    while (ending == 0) {
        // Up and Down, like the page keys, step by one row and wrap through the list as a single
        // line, so the column can change: with 12 entries, Up from 2 gives -3 and so 9.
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
        // A scroll shifts the entries, so the window is redrawn whole; otherwise only the entry
        // left and the one reached change.
        if (window.follow(current)) {
            window.drawAll(current);
        } else {
            window.draw(previous, current);
            window.draw(current, current);
        }
    }
    // Set for Esc as well, so the result has to be checked before the name is used.
    name = shown[current].name;
    normalVideo();
    writeCells(1, 1, " ");
    placeCursor(1, 1);
    return ending == key::enter;
}

}  // namespace ui
