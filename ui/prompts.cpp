/*
 * Asks for text, numbers, options, points and file names, on the text screen or the graphics
 * screen, whichever is showing when something is drawn. The menus save what they cover, draw their
 * lines through drawLabel, loop on readKeyCode and put the screen back as they return. All share
 * promptState: the row metrics that the pixel geometry rests on, the place for a next prompt, and
 * `cancelled`, which the menus and the free-text editors clear at their start and set on Esc. A
 * caller therefore has to look at it before it starts another prompt.
 */
#include "ui/prompts.h"

#include "astro/angles.h"
#include "chartdata/chart_file.h"
#include "chartdata/number_texts.h"
#include "chartdata/orb_table.h"
#include "chartdata/point_names.h"
#include "chartdata/text_functions.h"
#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "ui/console_io.h"
#include "ui/line_editor.h"

#include <algorithm>
#include <cmath>

namespace ui {

using chartdata::fileExists;
using chartdata::integerOrZero;
using chartdata::realOrZero;
using chartdata::realText;
using chartdata::trimText;
using chartdata::upperCase;

namespace {

namespace key = platform::key;
using platform::Keyboard;

// Bounds both the initial text and what is typed after it in the free-text editors.
constexpr std::size_t maxEditLength = 80;
constexpr std::size_t maxEntryLength = 36;  // list menu entries
constexpr int black = 0;
constexpr int lowResolutionMaxY = 199;
// Character codes of code page 437, put straight into the text of a line.
constexpr char currentLeftMark = 16, currentRightMark = 17, chosenMark = 27, checkedMark = 4;
constexpr char upArrow = 24, downArrow = 25;

// Builds the value that readKeyCode answers for an extended key, so that both kinds of key can be
// compared with the same variable.
constexpr int extended(int scan) { return Keyboard::extendedKey + scan; }

platform::Graph& graph() { return platform::host().graph(); }
bool onGraphics() { return graph().showing(); }

int textLength(std::string_view text) { return static_cast<int>(text.size()); }

// Graphics cell geometry.
int cellX(int column) { return 8 * (column - 1); }
// Rests on the box height last set by updateRowMetrics, which has to run first when the graphics
// mode may have changed. With a height of 12, row 3 covers the pixels 24 to 35.
int rowTop(int row) { return (row - 1) * promptState().boxHeight; }
int rowBottom(int row) { return row * promptState().boxHeight - 1; }

void fillBar(int x1, int y1, int x2, int y2, int colour) {
    graph().setFillStyle(platform::fillstyle::solid, colour);
    graph().bar(x1, y1, x2, y2);
}

void drawText(int x, int y, std::string_view text, int colour) {
    // The drawing colour belongs to the whole graphics screen, so the caller's colour is put back
    // afterwards.
    const int previous = graph().getColor();
    graph().setColor(colour);
    graph().outTextXY(x, y, text);
    graph().setColor(previous);
}

void drawVertical(int x, int y1, int y2, int colour) {
    const int previous = graph().getColor();
    graph().setColor(colour);
    graph().line(x, y1, x, y2);
    graph().setColor(previous);
}

std::string padded(std::string_view text, int width) {
    // A negative width counts as 0; cast as it is, it would become a huge unsigned size.
    return chartdata::padded(text, static_cast<std::size_t>(std::max(width, 0)));
}

const std::string& ruleCharacter() {
    static const std::string rule = platform::cp437("─");
    return rule;
}

std::string rule(int width) {
    std::string text;
    for (int i = 0; i < width; ++i) text += ruleCharacter();
    return text;
}

// Blanks `count` cells of a row on whichever screen is showing.
void clearCells(int column, int row, int count) {
    if (onGraphics()) {
        updateRowMetrics();
        // The bar ends one pixel before the cell that follows: 10 cells from column 1 cover x from
        // 0 to 79.
        fillBar(cellX(column), rowTop(row), cellX(column + count) - 1, rowBottom(row), black);
    } else {
        normalVideo();
        writeCells(column, row, std::string(std::max(count, 0), ' '));
    }
}

// Reads keys until one of `accepted` (either case) arrives, echoing it after the last label.
char readEchoedAnswer(std::string_view accepted, int column, int row) {
    // Read without echo, because readAcceptedKey writes at the text cursor and the graphics screen
    // needs a label instead. Esc gets through only when the caller puts it among the accepted
    // keys, and it is not drawn.
    const char answer = readAcceptedKey(accepted, false);
    if (answer != escapeCharacter) {
        if (onGraphics()) drawLabel(false, column, row, std::string(1, answer));
        else {
            normalVideo();
            writeCells(column, row, std::string(1, answer));
            placeCursor(column + 1, row);
        }
    }
    return answer;
}

struct MenuOption {
    char key;
    std::string label;
};

// "k:label,k:label," into its options.
std::vector<MenuOption> parseOptions(std::string_view options) {
    // Each round takes one key and the label up to the next comma, so a label cannot hold a comma
    // itself. A comma at the end adds no option: in "1:Asc,2:II," the second round leaves i at 11,
    // the length of the text, and the loop stops.
    std::vector<MenuOption> parsed;
    std::size_t i = 0;
    while (i < options.size()) {
        const char keyChar = options[i];
        std::size_t start = i + 1;
        // The colon may be left out; the label then starts right after the key.
        if (start < options.size() && options[start] == ':') ++start;
        std::size_t comma = options.find(',', start);
        if (comma == std::string_view::npos) comma = options.size();
        parsed.push_back({keyChar, std::string(options.substr(start, comma - start))});
        i = comma + 1;
    }
    return parsed;
}

// A vertical menu of boxed label lines below a title and a rule; the current line carries the
// marks 16 and 17 at its two ends.
class Menu {
public:
    Menu(int column, int row, int width) : column_(column), row_(row), width_(width) {}

    // Takes two rows, the title's and the rule's; with the lines below them a menu of n lines is n
    // + 2 rows high.
    void drawHeading(std::string_view title) const {
        drawLabel(true, column_, row_, padded(title, width_));
        drawLabel(true, column_, row_ + 1, rule(width_));
    }
    // Line k (1-based) below the rule.
    void drawLine(int k, std::string_view text, bool current, char rightMark = 0) const {
        std::string line = padded(text, width_);
        // The marks replace the first and last characters of the line instead of widening it,
        // which is why optionText begins with a blank.
        if (current && width_ > 0) {
            line.front() = currentLeftMark;
            line.back() = currentRightMark;
        }
        // Set after the current line's mark, so it wins over it at the right end; the left mark
        // stays.
        if (rightMark != 0 && width_ > 0) line.back() = rightMark;
        drawLabel(true, column_, lineRow(k), line);
    }
    int lineRow(int k) const { return row_ + 1 + k; }

private:
    int column_, row_, width_;
};

std::string optionText(const MenuOption& option) {
    // The blank in front leaves room for the mark of the current line.
    return " " + std::string(1, option.key) + " - " + option.label;
}

// The shared loop of the option menu and the list menu: lines that may be picked have keys;
// separator lines have key 0. Alt-A answers `altAnswer`, or the current line's key when it is 0.
// The menu opens on the line of `startKey`, or on the first line that may be picked.
char runMenu(const Menu& menu, const std::vector<std::string>& lines, const std::vector<char>& keys,
             bool altAEndsWithEscape, char startKey = 0) {
    const int count = static_cast<int>(lines.size());
    // Guards the index as well as the key, so it may be asked about lines outside the list.
    const auto selectable = [&](int k) { return k >= 1 && k <= count && keys[k - 1] != 0; };
    int current = 1;
    while (count > 0 && !selectable(current) && current < count) ++current;
    // A key that no line has leaves the first choice as it was. When several lines share the key,
    // the last of them is taken, since the loop runs on.
    for (int k = 1; startKey != 0 && k <= count; ++k)
        if (keys[k - 1] == startKey) current = k;
    for (;;) {
        // Redrawn in each round, so the marks return after a key that changed nothing.
        if (count > 0) menu.drawLine(current, lines[current - 1], true);
        const int k = readKeyCode();
        const int previous = current;
        char taken = 0;
        if (k == extended(key::home)) {
            // Up, Down, Home and End search for the next line that has a key, so separators are
            // stepped over; when none is found, the current line stays.
            for (int i = 1; i <= count; ++i)
                if (selectable(i)) { current = i; break; }
        } else if (k == extended(key::end)) {
            for (int i = count; i >= 1; --i)
                if (selectable(i)) { current = i; break; }
        } else if (k == extended(key::up)) {
            for (int i = current - 1; i >= 1; --i)
                if (selectable(i)) { current = i; break; }
        } else if (k == extended(key::down)) {
            for (int i = current + 1; i <= count; ++i)
                if (selectable(i)) { current = i; break; }
        } else if (k == key::escape) {
            promptState().cancelled = true;
        } else if (k == extended(key::altA)) {
            // Answers escapeCharacter like Esc but leaves `cancelled` false, which lets the caller
            // of a list menu tell the two keys apart.
            if (altAEndsWithEscape) {
                if (count > 0) menu.drawLine(current, lines[current - 1], false);
                return escapeCharacter;
            }
            if (selectable(current)) taken = keys[current - 1];
        } else if (k == key::enter) {
            if (selectable(current)) taken = keys[current - 1];
        } else if (!isExtended(k)) {
            // Any ordinary key is tried as the key of an option, exactly as typed, so upper and
            // lower case differ. One that matches no line has no effect on the choice.
            taken = static_cast<char>(k);
        }
        // The old line loses its marks before the loop marks the new one. On Esc and on a choice
        // this leaves no current line behind.
        if (count > 0 && (previous != current || k == key::escape || taken != 0))
            menu.drawLine(previous, lines[previous - 1], false);
        if (k == key::escape) return escapeCharacter;
        // The first line with the key is the one marked as chosen. Separators cannot match,
        // because their key is 0 and the loop runs just for a key other than 0.
        for (int i = 1; taken != 0 && i <= count; ++i) {
            if (keys[i - 1] == taken) {
                menu.drawLine(i, lines[i - 1], false, chosenMark);
                return taken;
            }
        }
    }
}

// What a menu covers, kept when it opens and put back when it closes, so that nothing of it stays
// on the screen: `rows` rows from `row`, `width` cells from `column` and the box's margins.
class CoveredArea {
public:
    // Has to be built before the heading is drawn, or the menu itself would be saved. The
    // rectangle is kept within the screen, since the cells are later reached by index: a menu that
    // runs past the last row is saved down to that row.
    CoveredArea(int column, int row, int width, int rows)
        : graphics_(onGraphics()), column_(std::max(column, 1)), row_(std::max(row, 1)),
          lastColumn_(std::min(column + width + 2, platform::screenColumns)),
          lastRow_(std::min(row + rows - 1, platform::screenRows)) {
        if (graphics_) {
            updateRowMetrics();
            // One pixel row more than the cells, because the vertical lines that drawLabel draws
            // reach one pixel below their row.
            image_ = graph().getImage(x1(), rowTop(row_), x2(), rowBottom(lastRow_) + 1);
        } else {
            // Keeps the whole text screen, though just the covered rectangle is written back.
            cells_ = platform::host().console().cells();
        }
    }
    ~CoveredArea() {
        if (graphics_ != onGraphics()) return;  // the screen changed under the menu
        if (graphics_) {
            if (!image_.empty()) graph().putImage(x1(), rowTop(row_), image_, 0);
            return;
        }
        // Cells outside the rectangle are left alone, so what was written elsewhere while the menu
        // was open stays. Rows and columns count from 1, the arrays from 0.
        platform::TextScreen& now = platform::host().console().cells();
        for (int r = row_; r <= lastRow_; ++r)
            for (int c = column_; c <= lastColumn_; ++c) now[r - 1][c - 1] = cells_[r - 1][c - 1];
        // The cells were changed directly, without a console call, so the host is told to show
        // them.
        platform::host().present();
    }
    // A copy would put the same area back a second time when it is destroyed.
    CoveredArea(const CoveredArea&) = delete;
    CoveredArea& operator=(const CoveredArea&) = delete;

private:
    // A boxed label begins two pixels to the left of its first cell, so the saved image does too,
    // except at the screen's edge.
    int x1() const { return std::max(cellX(column_) - 2, 0); }
    int x2() const { return std::min(cellX(lastColumn_ + 1) + 1, graph().getMaxX()); }

    // The screen showing at the start; the destructor compares it with the one showing at the end.
    bool graphics_;
    int column_, row_, lastColumn_, lastRow_;
    std::vector<std::uint8_t> image_;
    platform::TextScreen cells_{};
};

// An entry is a separator when it begins with a hyphen or with the rule character; an empty one is
// not, and listMenu leaves that without a key by its length.
bool isSeparator(std::string_view entry) {
    return !entry.empty() && (entry[0] == '-' || entry.substr(0, ruleCharacter().size()) == ruleCharacter());
}

}  // namespace


PromptState& promptState() {
    // One state for the whole program, created at the first call; the reference stays valid until
    // the program ends.
    static PromptState state;
    return state;
}

PromptColours& promptColours() { return promptState().colours; }

void updateRowMetrics() {
    const int maxY = graph().getMaxY();
    PromptState& state = promptState();
    // Chosen by the highest y of the graphics mode: 199 gives rows of 8 pixels, 349 rows of 9, and
    // 479 rows of 12 with the text two pixels down instead of one.
    state.boxHeight = maxY == lowResolutionMaxY ? 8 : (maxY > 478 ? 12 : 9);
    state.textOffset = maxY > 478 ? 2 : 1;
}

void beep() {
    auto& host = platform::host();
    host.sound(330);
    // The tone sounds for as long as this delay, and the program waits meanwhile.
    host.delay(250);
    host.noSound();
}

// Draws the text in inverse video or on coloured bars and notes in labelEndColumn where it ended.
// A boxed label also gets a margin: two normal blanks after the text on the text screen, a black
// edge on the graphics screen. The Menu class draws its lines through here, so a change shows in
// them all.
void drawLabel(bool boxed, int column, int row, std::string_view text) {
    PromptState& state = promptState();
    const int length = textLength(text);
    if (!onGraphics()) {
        inverseVideo();
        writeCells(column, row, text);
        normalVideo();
        int end = column + length;
        if (boxed) {
            writeCells(end, row, "  ");
            end += 2;
        }
        placeCursor(end, row);
        // Kept on the screen, while the column noted for the graphics screen below is not limited.
        state.labelEndColumn = std::min(end, platform::screenColumns);
        return;
    }
    updateRowMetrics();
    const PromptColours& colours = promptColours();
    const int b = boxed ? 1 : 0;
    state.labelEndColumn = column + length + 1;
    // The black bar comes first and the coloured one on top, leaving a black edge. A boxed text of
    // 10 characters at column 5 has its cells at x 32 to 111; the black bar runs from 30 to 119
    // and the coloured one from 31 to 111.
    fillBar(cellX(column) - 2 * b, rowTop(row), 8 * (column + length + b) - 9, rowBottom(row) + b - 1, black);
    fillBar(cellX(column) - b, rowTop(row), 8 * (column + length) - 9, rowBottom(row),
            state.buttonStyle ? colours.button : colours.label);
    static const std::string bar = platform::cp437("│");
    std::string shown(text);
    // A vertical bar in the text is replaced by a blank and drawn as a line two pixels wide in the
    // middle of its cell. The line reaches beyond the row above and below, so that the bars of
    // neighbouring rows join into one.
    for (int i = 0; i < length; ++i) {
        if (shown.compare(i, bar.size(), bar) != 0) continue;
        shown[i] = ' ';
        const int x = 8 * (i + 1) + cellX(column) - 5;
        drawVertical(x, rowTop(row) - 2, rowBottom(row) + 1, colours.labelText);
        drawVertical(x - 1, rowTop(row) - 2, rowBottom(row) + 1, colours.labelText);
    }
    drawText(cellX(column), rowTop(row) + state.textOffset, shown, colours.labelText);
}

void showStatus(std::string_view text) {
    const int length = textLength(text);
    if (!onGraphics()) {
        normalVideo();
        // Right-aligned: a message of 20 characters starts at column 59 and ends at 78. One too
        // long for that starts at column 1.
        writeCells(std::max(79 - length, 1), 1, text);
        return;
    }
    updateRowMetrics();
    const PromptState& state = promptState();
    // Right-aligned by pixels, 8 to a character: 20 characters start at x = 479. The bar blanks no
    // more than the width of this message.
    fillBar(639 - 8 * length, 1, 639, state.boxHeight, black);
    drawText(639 - 8 * length, state.textOffset, text, promptColours().statusText);
}

namespace {

// The loop of the free-text editors: `show` draws the text, `allowed` filters typed characters.
template <typename Show, typename Allowed>
std::string editLoop(std::string text, Show show, Allowed allowed) {
    // Cleared here so that it speaks of this edit and not of an earlier prompt.
    promptState().cancelled = false;
    for (;;) {
        show(text);
        const int k = readKeyCode();
        if (k == key::escape) {
            // The text typed so far is returned with escapeCharacter at its end, so a cancelled
            // edit can be known by the text as well as by `cancelled`.
            text += escapeCharacter;
            promptState().cancelled = true;
            return text;
        }
        // There is no cursor movement: characters are added and erased at the end of the text, and
        // the arrow keys do nothing.
        if (isExtended(k)) continue;
        if (k == key::enter) return text;
        if (k == key::backspace) {
            // Backspace on an empty text is ignored; pop_back on an empty string would be
            // undefined.
            if (!text.empty()) text.pop_back();
        } else if (k >= key::space && allowed(static_cast<char>(k)) && text.size() < maxEditLength) {
            text += static_cast<char>(k);
        }
    }
}

// The editor's field on the graphics screen: a Paper bar under the text and its "_" cursor.
void showGraphicsField(int x, int y, const std::string& text) {
    const PromptColours& colours = promptColours();
    const PromptState& state = promptState();
    const int top = y - state.textOffset;
    // Wider than the text and its cursor, so that Backspace leaves nothing behind: with 4
    // characters left, the old cursor stood at x + 40 to x + 47 and the bar reaches x + 50.
    fillBar(x - 2, top, x + 8 * (textLength(text) + 1) + 10, top + state.boxHeight - 1, colours.paper);
    drawText(x, y, text + "_", colours.ink);
}

}  // namespace

std::string editText(int column, int row, std::string_view initial) {
    const auto show = [&](const std::string& text) {
        if (onGraphics()) {
            updateRowMetrics();
            showGraphicsField(8 * column - 6, rowTop(row) + promptState().textOffset, text);
        } else {
            normalVideo();
            // The blank after the text wipes the character that Backspace has just removed.
            writeCells(column, row, text + " ");
            placeCursor(column + textLength(text), row);
        }
    };
    // The edit goes on from the end of the initial text, which is not replaced by the first
    // character typed, unlike in editLine.
    return editLoop(std::string(initial.substr(0, maxEditLength)), show, [](char) { return true; });
}

// Takes pixel positions and draws with graphics calls, so it is for the graphics screen; askNumber
// uses editText on the text screen.
std::string editNumberField(int x, int y) {
    // Filters single characters and not their order, so something like "1-.5" can be typed and is
    // left to the conversion of the caller.
    static constexpr std::string_view numberCharacters = "0123456789.+-Ee";
    const auto show = [&](const std::string& text) {
        updateRowMetrics();
        showGraphicsField(x, y, text);
    };
    return editLoop(std::string(), show,
                    [](char c) { return numberCharacters.find(c) != std::string_view::npos; });
}

std::string askText(int column, int row, std::string_view prompt, std::string_view initial) {
    drawLabel(true, column, row, std::string(prompt) + " = ");
    const std::string edited = editText(column + textLength(prompt) + 3, row, initial);
    // Erasing everything and pressing Enter gives the initial text back. After Esc the text is not
    // empty, since it holds at least escapeCharacter, and is returned with it.
    return edited.empty() ? std::string(initial) : edited;
}

double askNumber(int column, int row, std::string_view prompt) {
    const int length = textLength(prompt);
    // Near the right edge the prompt moves left to leave room for the number: a prompt of 20
    // characters at column 50 would reach 81 and starts at column 47 instead.
    if (column + length + 11 >= 80) column = 67 - length;
    drawLabel(true, column, row, std::string(prompt) + " = ");
    std::string text;
    if (onGraphics()) {
        updateRowMetrics();
        const PromptState& state = promptState();
        text = editNumberField(8 * length + 8 * column + 26, state.textOffset + (row - 1) * state.boxHeight);
    } else {
        text = editText(column + length + 4, row, "");
    }
    // Tells the caller where another prompt can go; the column has already been moved if the
    // prompt was.
    promptState().nextColumn = column + length + 3;
    promptState().nextRow = row + 1;
    return realOrZero(text);
}

double askAngle(int column, int row, std::string_view prompt) {
    const double number = askNumber(column, row, std::string(prompt) + " (ss.ggmmss)");
    // The fixed width of 9 with 6 decimals puts the sign at 0, the degrees at 3, the minutes at 5
    // and the seconds at 7, whatever number of digits was typed.
    const std::string text = realText(number, 9, 6);
    const auto group = [&](std::size_t from) {
        // The test keeps substr from throwing when the text is shorter than expected.
        return integerOrZero(from < text.size() ? text.substr(from, 2) : "");
    };
    // Signs count from 1, hence the 30 taken off: 2.153 is read as sign 2, 15 degrees, 30 minutes,
    // so 60 + 15 - 30 + 0.5 = 45.5. The loops after it bring the sum into 0 to 360, and 360 itself
    // stays as it is.
    double longitude = 30.0 * group(0) + group(3) - 30 + (group(7) / 60.0 + group(5)) / 60.0;
    while (longitude > 360) longitude -= 360;
    while (longitude < 0) longitude += 360;
    // Replaces the column left by askNumber, so that a next prompt starts under this one.
    promptState().nextColumn = column;
    promptState().nextRow = row + 1;
    return longitude;
}

char optionMenu(int column, int row, int width, std::string_view title, std::string_view options,
               char startKey) {
    promptState().cancelled = false;
    const std::vector<MenuOption> parsed = parseOptions(options);
    // Declared before anything is drawn; its destructor puts the screen back when the function
    // returns. The two extra rows are the title and the rule.
    const CoveredArea covered(column, row, width, static_cast<int>(parsed.size()) + 2);
    const Menu menu(column, row, width);
    menu.drawHeading(title);
    std::vector<std::string> lines;
    std::vector<char> keys;
    for (const MenuOption& option : parsed) {
        lines.push_back(optionText(option));
        keys.push_back(option.key);
    }
    // All lines are drawn without marks first; runMenu then marks and redraws just the lines that
    // change.
    for (std::size_t k = 0; k < lines.size(); ++k) menu.drawLine(static_cast<int>(k) + 1, lines[k], false);
    const char answer = runMenu(menu, lines, keys, false, startKey);
    promptState().nextColumn = column;
    // The row below the menu, set although the menu is gone from the screen by then: 12 options at
    // row 3 give row 17.
    promptState().nextRow = row + static_cast<int>(lines.size()) + 2;
    return answer;
}

char listMenu(int column, int row, int width, std::string_view title,
              const std::vector<std::string>& entries) {
    promptState().cancelled = false;
    const CoveredArea covered(column, row, width, static_cast<int>(entries.size()) + 2);
    const Menu menu(column, row, width);
    menu.drawHeading(title);
    std::vector<std::string> lines;
    std::vector<char> keys;
    for (const std::string& entry : entries) {
        // The cut counts the key and the colon as part of the 36 characters.
        const std::string shown = entry.substr(0, maxEntryLength);
        // Anything that is not a key, a colon and a label is shown as it is and cannot be picked;
        // that includes an empty entry, which the length test catches before shown[1] is read.
        if (isSeparator(shown) || shown.size() < 2 || shown[1] != ':') {
            lines.push_back(shown);
            keys.push_back(0);
        } else {
            lines.push_back(optionText({shown[0], shown.substr(2)}));
            keys.push_back(shown[0]);
        }
    }
    for (std::size_t k = 0; k < lines.size(); ++k) menu.drawLine(static_cast<int>(k) + 1, lines[k], false);
    // With `true`, Alt-A leaves the list without a choice, while in optionMenu it takes the
    // current line.
    const char answer = runMenu(menu, lines, keys, true);
    promptState().nextColumn = column;
    promptState().nextRow = row + static_cast<int>(lines.size()) + 2;
    return answer;
}

std::optional<std::size_t> chooseLine(int column, int row, int width, std::string_view title,
                                      const std::vector<std::string>& lines, int rows) {
    promptState().cancelled = false;
    const int count = static_cast<int>(lines.size());
    // No more rows than there are lines: 16 rows asked for 5 lines give 5, and 40 lines give 16.
    // The inner maximum keeps the bounds of clamp in order when the list is empty.
    const int shown = std::clamp(rows, 1, std::max(count, 1));
    const CoveredArea covered(column, row, width, shown + 2);
    const Menu menu(column, row, width);
    menu.drawHeading(title);
    // Both count from 0 in `lines`: `top` is the line shown in the first row, `current` the one
    // marked.
    int current = 0, top = 0;
    // The last column of the first and last rows shown says when more lie above or below.
    const auto draw = [&]() {
        for (int k = 0; k < shown; ++k) {
            const int n = top + k;
            char mark = 0;
            // With a single row shown, both conditions can hold, and the arrow down is the one
            // that stays.
            if (k == 0 && top > 0) mark = upArrow;
            if (k == shown - 1 && n + 1 < count) mark = downArrow;
            menu.drawLine(k + 1, n < count ? lines[n] : std::string(), n == current, mark);
        }
    };
    for (;;) {
        // An empty list gives no choice without waiting for a key, and `cancelled` stays false.
        if (count == 0) return std::nullopt;
        draw();
        const int k = readKeyCode();
        if (k == key::escape) {
            promptState().cancelled = true;
            return std::nullopt;
        }
        if (k == key::enter) {
            menu.drawLine(current - top + 1, lines[current], false, chosenMark);
            promptState().nextColumn = column;
            promptState().nextRow = row + shown + 2;
            return static_cast<std::size_t>(current);
        }
        if (k == extended(key::up)) current -= 1;
        else if (k == extended(key::down)) current += 1;
        else if (k == extended(key::pageUp)) current -= shown;
        else if (k == extended(key::pageDown)) current += shown;
        else if (k == extended(key::home)) current = 0;
        else if (k == extended(key::end)) current = count - 1;
        // Limits the current line here once for all the keys, so the paging above may run past
        // either end.
        current = std::clamp(current, 0, count - 1);
        top = std::clamp(top, current - shown + 1, current);
    }
}

std::string chooseSeveral(int column, int row, int width, std::string_view title,
                          std::string_view options, std::string_view preselected) {
    promptState().cancelled = false;
    const std::vector<MenuOption> parsed = parseOptions(options);
    const int count = static_cast<int>(parsed.size());
    std::vector<bool> checked;
    // Keys in `preselected` that no option has are ignored.
    for (const MenuOption& option : parsed)
        checked.push_back(preselected.find(option.key) != std::string_view::npos);
    static const std::string vertical = platform::cp437("│");
    const int inner = std::max(width - 2, 0);
    // The height is the title, the two borders, the options and the accept line. The accept line
    // has 17 characters, so a narrower menu still saves that much.
    const CoveredArea covered(column, row, std::max(width, 17), count + 4);

    drawLabel(true, column, row, padded(title, width));
    drawLabel(true, column, row + 1, platform::cp437("┌") + rule(inner) + platform::cp437("┐"));
    drawLabel(true, column, row + count + 2, platform::cp437("└") + rule(inner) + platform::cp437("┘"));
    // The marks of the current option take the place of the frame's vertical bars, so the line
    // keeps its width.
    const auto drawOption = [&](int k, bool current) {
        const MenuOption& option = parsed[k];
        const std::string body = std::string(1, option.key) + " " +
                                 (checked[k] ? std::string(1, checkedMark) : std::string("-")) + " " +
                                 option.label;
        const std::string left = current ? std::string(1, currentLeftMark) : vertical;
        const std::string right = current ? std::string(1, currentRightMark) : vertical;
        drawLabel(true, column, row + 2 + k, left + padded(body, inner) + right);
    };
    const std::string acceptText = " Alt-A : Aceptar ";
    const auto drawAccept = [&](bool current) {
        std::string text = acceptText;
        if (current) {
            text.front() = currentLeftMark;
            text.back() = currentRightMark;
        }
        drawLabel(true, column, row + count + 3, text);
    };
    for (int k = 0; k < count; ++k) drawOption(k, false);
    drawAccept(false);

    // Down therefore goes from the last option to the accept line and then back to the first; Up
    // goes the other way round.
    int current = 0;  // count stands for the accept line
    const auto draw = [&](int line, bool isCurrent) {
        if (line == count) drawAccept(isCurrent);
        else drawOption(line, isCurrent);
    };
    // After a check changes, the cursor moves to the next option and from the last one to the
    // first, passing over the accept line so that several can be set in a row.
    const auto next = [&](int line) { return line + 1 >= count ? 0 : line + 1; };
    for (;;) {
        draw(current, true);
        const int k = readKeyCode();
        const int previous = current;
        bool finished = false;
        if (k == extended(key::up)) current = current == 0 ? count : current - 1;
        else if (k == extended(key::down)) current = current == count ? 0 : current + 1;
        else if (k == extended(key::home)) current = 0;
        else if (k == extended(key::end)) current = count;
        else if (k == extended(key::altA)) finished = true;
        else if (k == key::escape) finished = promptState().cancelled = true;
        else if (k == key::enter && current == count) finished = true;
        else if (k == key::enter) {
            checked[current] = !checked[current];
            current = next(current);
        } else if ((k == extended(key::insert) || k == extended(key::del)) && current < count) {
            // Ins checks and Del unchecks whatever the state was, while Enter and the option's own
            // key switch it over.
            checked[current] = k == extended(key::insert);
            current = next(current);
        } else if (!isExtended(k)) {
            for (int i = 0; i < count; ++i) {
                if (parsed[i].key != static_cast<char>(k)) continue;
                checked[i] = !checked[i];
                // The option switched by its key may be neither the old line nor the new one, and
                // no other call would redraw it then.
                if (previous != i) draw(i, false);
                current = next(i);
                break;
            }
        }
        // Takes the marks off the old line and also shows its check if that has just changed.
        draw(previous, false);
        if (finished) break;
    }
    promptState().nextColumn = column;
    promptState().nextRow = row + count + 4;
    std::string result;
    // The keys come in the order of the options, not in the order they were checked.
    for (int k = 0; k < count; ++k)
        if (checked[k]) result += parsed[k].key;
    return result;
}

namespace {

// The keys of the numeric chooser, on the row under it; a number being typed takes its place.
std::string chooserHint(std::string_view typed) {
    if (!typed.empty()) return " = " + std::string(typed) + "_ ";
    return platform::cp437(" ←→ paso  ↑↓ valor  o teclee la cifra ");
}

bool isNumberCharacter(int k) { return (k >= '0' && k <= '9') || k == '.' || k == '-' || k == '+'; }

}  // namespace

double numericChooser(int column, int row, int width, std::string_view title, double initial,
                      double step, double largestStep, double smallestStep, ValueRange range) {
    promptState().cancelled = false;
    // A step of 0 would give every line the same value.
    if (step == 0) step = 1;
    int decimals = 0;
    if (std::fabs(step - std::round(step)) > 0.01) decimals = 2;
    // Takes the logarithm to base 2 as the number of decimals: a step of 0.5 gives 1, 0.25 gives
    // 2, and 0.1 gives 3.32, rounded to 3.
    if (std::fabs(step) < 1) decimals = static_cast<int>(astro::roundHalfEven(-std::log(std::fabs(step)) / std::log(2.0)));
    decimals = std::clamp(decimals, 0, 15);
    // std::clamp needs its bounds in order; a reversed range shrinks to its lower bound.
    if (range.most < range.least) range.most = range.least;
    // A little slack, so that a value reached by steps of 0.1 still counts as the bound itself.
    const auto inRange = [&](double v) {
        const double slack = 1e-9 * std::max(1.0, std::fabs(v));
        return v >= range.least - slack && v <= range.most + slack;
    };
    const auto limited = [&](double v) { return std::clamp(v, range.least, range.most); };
    double value = limited(initial);
    int highlighted = 6;
    std::string typed;
    constexpr int lineCount = 11;
    // The widest the chooser grows: the finest step's decimals, and its line of keys.
    const CoveredArea covered(column, row, std::max({width, 27, textLength(chooserHint(""))}),
                              lineCount + 4);
    std::string shownHint;
    for (;;) {
        // Grows with the decimals, so that finer steps still fit into the lines, and does not
        // shrink again while the chooser is open.
        width = std::max(width, decimals + 12);
        const Menu menu(column, row, width);
        const auto lineValue = [&](int k) { return value + (k - 6) * step; };
        // Lines outside the range stay empty but keep their place, so that the letters a to k
        // belong to the same lines throughout.
        std::vector<std::string> lines;
        for (int k = 1; k <= lineCount; ++k)
            lines.push_back(inRange(lineValue(k))
                                ? optionText({static_cast<char>('a' + k - 1),
                                              trimText(realText(lineValue(k), decimals + 7, decimals))})
                                : std::string());
        menu.drawHeading(title);
        for (int k = 1; k <= lineCount; ++k) menu.drawLine(k, lines[k - 1], k == highlighted);
        const int hintRow = menu.lineRow(lineCount + 2);
        drawLabel(true, column, menu.lineRow(lineCount + 1), rule(width));
        const std::string hint = chooserHint(typed);
        // A shorter hint would leave the end of the longer one on the screen, so the row is
        // blanked first.
        if (hint.size() < shownHint.size()) clearCells(column, hintRow, textLength(shownHint) + 2);
        drawLabel(false, column, hintRow, hint);
        shownHint = hint;

        const int k = readKeyCode();
        int picked = 0;
        const double selected = lineValue(highlighted);
        // Digits, signs and the point collect in `typed` and leave the lines as they are until
        // Enter takes the number.
        if (isNumberCharacter(k) && typed.size() < 20) {
            typed += static_cast<char>(k);
        } else if (k == key::backspace && !typed.empty()) {
            typed.pop_back();
        } else if (k == key::enter && !typed.empty()) {
            // A typed number needs not fall on a step, but it is brought into the range; the hint
            // then shows the value really taken.
            const double chosen = limited(realOrZero(typed));
            drawLabel(false, column, hintRow, chooserHint(trimText(realText(chosen, decimals + 7, decimals))));
            promptState().nextColumn = column;
            promptState().nextRow = hintRow + 1;
            return chosen;
        } else if (k == extended(key::up)) {
            // The range is tested on the value and not on the line. On the first line the
            // highlight stays and the values move by one step; elsewhere the highlight moves.
            if (!inRange(selected - step)) beep();
            else if (highlighted == 1) value -= step;
            else --highlighted;
        } else if (k == extended(key::down)) {
            if (!inRange(selected + step)) beep();
            else if (highlighted == lineCount) value += step;
            else ++highlighted;
        } else if (k == extended(key::pageUp)) {
            value = limited(selected - 10 * step) - step * (highlighted - 6);
        } else if (k == extended(key::pageDown)) {
            value = limited(selected + 10 * step) - step * (highlighted - 6);
        } else if (k == extended(key::home)) {
            // The first line that holds a value in range, looked for no further than the middle.
            highlighted = 1;
            while (highlighted < 6 && !inRange(lineValue(highlighted))) ++highlighted;
        } else if (k == extended(key::end)) {
            highlighted = lineCount;
            while (highlighted > 6 && !inRange(lineValue(highlighted))) --highlighted;
        } else if (k == extended(key::left)) {
            // Dividing by 9.99 instead of 10 leaves room for rounding: with a largest step of 10,
            // a step of 1 is below 1.001 and may still grow. The selected value moves to the
            // middle line, so it survives the change of step.
            if (step < largestStep / 9.99) {
                value = selected;
                step *= 10;
                decimals = std::max(decimals - 1, 0);
                highlighted = 6;
            } else {
                beep();
            }
        } else if (k == extended(key::right)) {
            if (step > 9.99 * smallestStep) {
                value = selected;
                step /= 10;
                // A step still at 1 or above needs no further decimal; the bound just below 1
                // allows for rounding.
                if (std::fabs(step) < 0.999) ++decimals;
                highlighted = 6;
            } else {
                beep();
            }
        } else if (k == key::enter || k == extended(key::altA)) {
            picked = highlighted;
        } else if (k == key::escape) {
            promptState().cancelled = true;
            // Esc also returns the highlighted value, so `cancelled` is the one sign that it was
            // not chosen.
            picked = highlighted;
        } else if (k >= 'a' && k <= 'k' && inRange(lineValue(k - 'a' + 1))) {
            picked = k - 'a' + 1;
        }
        if (picked != 0) {
            menu.drawLine(picked, lines[picked - 1], false, chosenMark);
            promptState().nextColumn = column;
            promptState().nextRow = hintRow + 1;
            // Cuts off the slack that inRange allows, so the result lies within the range exactly.
            return limited(lineValue(picked));
        }
    }
}

char askQuestion(bool upperCaseMode, int column, int row, std::string_view prompt) {
    promptState().cancelled = false;
    drawLabel(true, column, row, prompt);
    // The prompt itself lists the answers: a character counts as one when a colon follows it.
    // "(v:varon,m:mujer)" accepts v and m, or V and M once prompt and key are both put in
    // capitals.
    std::string answers(prompt);
    if (upperCaseMode)
        for (char& c : answers) c = upperCase(c);
    promptState().nextColumn = column + textLength(prompt) + 1;
    promptState().nextRow = row + 1;
    for (;;) {
        const int k = readKeyCode();
        if (isExtended(k)) continue;
        if (k == key::escape) {
            promptState().cancelled = true;
            return escapeCharacter;
        }
        char c = static_cast<char>(k);
        if (upperCaseMode) c = upperCase(c);
        if (answers.find(std::string(1, c) + ":") != std::string::npos) return c;
    }
}

std::string choosePoint(int column, int row, std::string_view title, std::string_view initial,
                        std::string_view morePoints) {
    // A title beginning with a backslash and a t asks for the entry for all points in place of the
    // ruler entry; the two characters are removed before it is shown.
    const bool withAll = title.substr(0, 2) == "\\t";
    if (withAll) title.remove_prefix(2);
    const int width = textLength(title) < 10 ? 17 : textLength(title) + 7;
    std::string options;
    for (std::size_t body = 0; body < chartdata::chooserPointNames.size(); ++body)
        options += std::string(1, chartdata::bodyLetters[body]) + ":" +
                   padded(chartdata::chooserPointNames[body], 11) + ",";
    // Has to end with a comma when it is not empty, since the last entry is joined directly to it.
    options += morePoints;
    options += withAll ? "t:todos ," : "r:Regente de ,";
    // The title, its rule and the entries.
    const int rows = static_cast<int>(parseOptions(options).size()) + 2;
    // Moves the menu up when it would run past the bottom: 18 rows on a screen of 25 start at row
    // 8 at the latest. Row 1 is the upper limit.
    row = std::max(1, std::min(row, platform::screenRows - rows + 1));
    const auto initialKey = [&](std::size_t k) { return k < initial.size() ? initial[k] : '\0'; };
    const char letter = optionMenu(column, row, width, " Elija " + std::string(title), options,
                                   initialKey(0));
    if (letter == escapeCharacter) return std::string(1, escapeCharacter);
    if (letter != 'r') return std::string(1, letter);
    // The ruler needs a second choice, so the answer has two characters: "r" and the key of the
    // cusp, such as "r1" for Asc or "r0" for M.C. An initial value of that form opens both menus
    // on its lines.
    const char cusp = optionMenu(column + 3, row + 2, 15, platform::cp437(" Elija cúspide "),
                                 "1:Asc,2:II,3:III,4:F.C.,5:V,6:VI,7:Desc,8:VIII,9:IX,0:M.C.,o:XI,d:XII,",
                                 initialKey(0) == 'r' ? initialKey(1) : '\0');
    // Esc here gives up the whole choice and does not lead back to the first menu.
    if (cusp == escapeCharacter) return std::string(1, escapeCharacter);
    return std::string(1, letter) + cusp;
}

char askSex(std::string_view name) {
    const char answer = upperCase(askQuestion(true, 1, 1, " Sexo de " + std::string(name) + " (v:varon,m:mujer)"));
    // The key offered for "mujer" is m, but the answer given to the caller is H; V and Esc pass
    // through as they are.
    return answer == 'M' ? 'H' : answer;
}

std::string fileNameEntry(int column, int row, std::string_view defaultName,
                          std::string_view extraText, int margin) {
    const std::string label = std::string(std::max(margin, 0), ' ') + platform::cp437("Grabar en el Archivo = ");
    std::string name(defaultName);
    for (;;) {
        drawLabel(false, column, row, label);
        const int fieldColumn = column + textLength(label);
        // The field ends before column 71: with no margin and column 1 the label takes 23
        // characters, so the field starts at 24 and holds 47.
        const LineField field{std::max(71 - fieldColumn, 1)};
        normalVideo();
        EditEnd end;
        // The editor also ends on Tab, the function keys or a full field. Those reopen it at the
        // start with the text as edited; Enter, Down and Esc get out.
        for (;;) {
            placeCursor(fieldColumn, row);
            int position = 0;
            editLine(field, name, position, end);
            if (end.key == key::escape || end.key == key::enter || (end.key == 0 && end.code == key::down))
                break;
        }
        // Esc is told by the returned text alone; `cancelled` is not set here.
        if (end.key == key::escape) return std::string(1, escapeCharacter);
        name = trimText(name);
        if (!fileExists("", name)) return name;
        const std::string question = "Este Archivo ya existe. " + std::string(extraText) + " (s/n) ";
        // Clears the row under the name before the question is drawn there.
        clearCells(column, row + 1, textLength(label) + textLength(question));
        drawLabel(false, column, row + 1, question);
        const char answer = upperCase(readEchoedAnswer(std::string(1, escapeCharacter) + "sn",
                                                       column + textLength(question), row + 1));
        if (answer == escapeCharacter) return std::string(1, escapeCharacter);
        if (answer == 'S') return name;
        // After "n" the question is removed and the name asked again, with the refused one as the
        // new default.
        clearCells(column, row + 1, textLength(question) + 1);
    }
}

bool askInterrupt(std::string_view subject) {
    auto& keyboard = platform::host().keyboard();
    // A waiting key is consumed, and one other than Esc means no interruption. With no key waiting
    // the question is put at once, so the caller decides when to call.
    if (keyboard.keyPressed()) {
        const int k = readKeyCode();
        if (k != key::escape) return false;
    }
    beep();
    clearCells(1, 1, 79);
    const std::string question = "Desea interrumpir :" + std::string(subject) + " (s/n) ";
    drawLabel(true, 1, 1, question);
    const char answer = upperCase(readAcceptedKey(std::string(1, escapeCharacter) + "sn", false));
    platform::host().delay(500);
    // Keys pressed during the question and the delay are dropped, so that they do not reach the
    // next prompt or another check for an interruption.
    flushKeys();
    // Esc at the question counts as no.
    return answer == 'S';
}

}  // namespace ui
