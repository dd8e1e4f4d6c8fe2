// The prompt toolkit: labels, status messages, text and number editors, the angle entry, option
// menus, the checklist, the numeric chooser, questions, the point chooser, the sex question, the
// file-name entry and the interruption question. Every prompt works on the text screen and on the
// graphics screen alike, at text-cell positions (columns 1-80, rows 1-25); on the graphics screen
// column c starts at x = 8(c - 1) and row r covers y = (r - 1)h .. rh - 1.
// Texts are code page 437 bytes; option lists read "k:label,k:label," (the last comma required).
#pragma once

#include "platform/keyboard.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The colours the prompts draw with on the graphics screen; the graphics layer sets them when it
// applies a colour scheme.
struct PromptColours {
    int label = 7;       // label boxes
    int button = 3;      // label boxes in button style
    int labelText = 0;   // text on labels
    int statusText = 14; // status messages
    int paper = 0;       // editor fields
    int ink = 15;        // editor text
};

struct PromptState {
    bool cancelled = false;  // the last prompt was left with Esc
    int nextColumn = 1;      // just after the last prompt, for the caller's next one
    int nextRow = 1;
    int labelEndColumn = 1;  // the column after the last label drawn
    int boxHeight = 12;      // graphics row height h
    int textOffset = 2;      // graphics text offset t inside a row
    bool buttonStyle = false;
    PromptColours colours;
};
PromptState& promptState();
// The colours of promptState(), for the graphics layer.
PromptColours& promptColours();

// What a prompt left with Esc answers.
constexpr char escapeCharacter = static_cast<char>(platform::key::escape);

// Sets the row metrics from the graphics screen's height (maxY): h = 8, 12 or 9, t = 1 or 2.
void updateRowMetrics();

void drawLabel(bool boxed, int column, int row, std::string_view text);
void showStatus(std::string_view text);
// Free text (at most 80 characters); Esc appends the Esc character and sets the cancelled flag.
std::string editText(int column, int row, std::string_view initial);
// Graphics only: a number typed at a pixel position (only "0123456789.+-Ee").
std::string editNumberField(int x, int y);
// The edited text, or the initial text when the edit left it empty.
std::string askText(int column, int row, std::string_view prompt, std::string_view initial);
// 0 when the text is empty, does not convert, or the prompt was left with Esc.
double askNumber(int column, int row, std::string_view prompt);
// sign.degrees-minutes-seconds ("5.152030" is 15 20' 30" Leo) as a longitude in degrees.
double askAngle(int column, int row, std::string_view prompt);
// The key of the option chosen, or the Esc character (cancelled flag set). The menu opens on the
// option of `startKey` when it has one, else on the first.
char optionMenu(int column, int row, int width, std::string_view title, std::string_view options,
                char startKey = 0);
// The keys of the checked options, in list order.
std::string chooseSeveral(int column, int row, int width, std::string_view title,
                          std::string_view options, std::string_view preselected);
// As optionMenu over entries "k:label" (separators start with "-" or "─"); Alt-A gives Esc
// without the cancelled flag. The entries' keys come from the entries themselves.
char listMenu(int column, int row, int width, std::string_view title,
              const std::vector<std::string>& entries);
// One of many lines, `rows` of them shown at a time below the title: the arrows, Page Up and
// Down, Home and End move through them, Enter takes the current one. Its index, or nothing when
// the list is empty or left with Esc (cancelled flag set).
std::optional<std::size_t> chooseLine(int column, int row, int width, std::string_view title,
                                      const std::vector<std::string>& lines, int rows);
// The values a numeric chooser may offer and answer; the default bounds nothing.
struct ValueRange {
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
};
// Eleven values around the initial one, `step` apart; Left and Right make the step coarser and
// finer, and a number can be typed (Enter accepts it). Lines outside the range stay empty, and
// the answer always lies within it.
double numericChooser(int column, int row, int width, std::string_view title, double initial,
                      double step, double largestStep, double smallestStep, ValueRange range = {});
// A key followed by ":" in the prompt answers it; Esc returns the Esc character.
char askQuestion(bool upperCase, int column, int row, std::string_view prompt);
// A point letter of "Nelhvmjsunpacfix", "r" with a cusp key, or "t" when the title starts "\t";
// or the key of an entry of `morePoints` ("k:label," entries, code page 437, after the sixteen).
// The menus open on the point (and cusp) of `initial`, an earlier answer, when they offer it. A
// list too long for the screen below `row` moves up.
std::string choosePoint(int column, int row, std::string_view title, std::string_view initial = {},
                        std::string_view morePoints = {});
// 'V', 'H' or another upper-case letter (or the Esc character).
char askSex(std::string_view name);
// The accepted file name, or a text holding the Esc character. margin: blanks before the label.
std::string fileNameEntry(int column, int row, std::string_view defaultName,
                          std::string_view extraText, int margin = 0);
// True when the user wants to stop a long computation.
bool askInterrupt(std::string_view subject);
// 330 Hz for 250 ms.
void beep();

}  // namespace ui
