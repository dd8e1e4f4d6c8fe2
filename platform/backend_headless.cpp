// The headless backend: keys from a key script, the screen only in snapshots.

#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/png.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace platform {

namespace {

constexpr int extended = Keyboard::extendedKey;

struct KeyName {
    std::string_view name;
    int key;
};

// The named keys of a script; Ctrl-A..Ctrl-Z and Alt-A..Alt-Z are worked out from the letter.
constexpr KeyName keyNames[] = {
    {"Enter", key::enter},
    {"Esc", key::escape},
    {"Tab", key::tab},
    {"Bksp", key::backspace},
    {"Space", key::space},
    {"F1", extended + key::f1},
    {"F2", extended + key::f2},
    {"F3", extended + key::f3},
    {"F4", extended + key::f4},
    {"F5", extended + key::f5},
    {"F6", extended + key::f6},
    {"F7", extended + key::f7},
    {"F8", extended + key::f8},
    {"F9", extended + key::f9},
    {"F10", extended + key::f10},
    {"Up", extended + key::up},
    {"Down", extended + key::down},
    {"Left", extended + key::left},
    {"Right", extended + key::right},
    {"Home", extended + key::home},
    {"End", extended + key::end},
    {"PgUp", extended + key::pageUp},
    {"PgDn", extended + key::pageDown},
    {"Ins", extended + key::insert},
    {"Del", extended + key::del},
    {"Ctrl-F1", extended + key::ctrlF1},
    {"Ctrl-F2", extended + key::ctrlF2},
    {"Ctrl-F9", extended + key::ctrlF9},
    {"Ctrl-Home", extended + key::ctrlHome},
    {"Ctrl-End", extended + key::ctrlEnd},
    {"Ctrl-PgDn", extended + key::ctrlPageDown},
    {"Shift-Tab", extended + key::shiftTab},
    {"{", '{'},
};

// The sizes must agree, so a prefix is no match. The casts matter because tolower is undefined for
// negative values, which bytes above 7F are where char is signed.
bool equalWithoutCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The key a brace name stands for, or -1.
int namedKey(std::string_view name) {
    for (const KeyName& k : keyNames)
        if (equalWithoutCase(k.name, name)) return k.key;
    // Gives the upper-case letter after the prefix, or 0 when the name has another form, so the
    // result serves directly as a condition. Exactly one character may follow: "ctrl-c" gives C,
    // while "Ctrl-F9" can only come from the table above.
    const auto letterAfter = [&](std::string_view prefix) {
        if (name.size() != prefix.size() + 1 || !equalWithoutCase(name.substr(0, prefix.size()), prefix)) return 0;
        const auto letter = static_cast<unsigned char>(name.back());
        return std::isalpha(letter) ? std::toupper(letter) : 0;
    };
    // Ctrl-A is 1 and Ctrl-Z is 26; for C this is 67 - 65 + 1 = 3.
    if (const int letter = letterAfter("Ctrl-")) return letter - 'A' + 1;
    if (const int letter = letterAfter("Alt-")) return extended + key::altLetterScanCode(static_cast<char>(letter));
    return -1;
}

// A snapshot name becomes a file name: letters, digits, '-', '_' and '.' only, not starting
// with a dot.
bool validSnapshotName(std::string_view name) {
    // With no separators allowed and no dot in front, a name such as ".." cannot lead out of the
    // snapshot directory.
    if (name.empty() || name[0] == '.') return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// "C0 AF": bytes as hexadecimal, never echoed as they are.
std::string hexBytes(std::string_view bytes) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!text.empty()) text += ' ';
        // The high half of the byte comes first: C0 gives the digits at 12 and 0. The unsigned
        // byte keeps the shifted index within 0 to 15.
        text += {digits[byte >> 4], digits[byte & 15]};
    }
    return text;
}

// A character named for a message: its code point, and the character itself unless it is an
// invisible control.
std::string characterName(char32_t codePoint) {
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    // The limit A0 takes in both ranges of control characters; plain ASCII also falls below it and
    // is named by its number alone. Above it the character is shown too, as in "€" (U+20AC).
    return codePoint < 0xA0 ? std::string(number) : "\"" + utf8Of(codePoint) + "\" (" + number + ")";
}

std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Empty PNG data counts as a failure and creates no file.
bool writePng(const Graph& graph, const std::string& path) {
    const std::string bytes = pngBytes(graph);
    if (bytes.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

// Plays the steps in order, with next_ as the one position in the script. Showing, sounding and
// sleeping do nothing: the screens handed to attach() are read only when a snapshot is due. Steps
// advance only inside nextKey(), so the program's requests for keys are what drive the script.
class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(std::vector<ScriptStep> steps, std::string snapshotDir)
        : steps_(std::move(steps)), snapshotDir_(std::move(snapshotDir)) {}

    bool hasGraphics() const override { return true; }
    void present() override {}
    void tone(int) override {}
    void delay(int) override {}
    bool realTime() const override { return false; }

    // Goes through the steps until one yields a key. Snapshots on the way are written at that
    // moment, so they show the screen after the program has dealt with the key before them. A
    // snapshot after the last key is therefore written only if the program asks for a key again.
    // Polls count as requests too, except that a {wait} holds them back.
    int nextKey(bool wait) override {
        // A program that keeps testing for a key the script will never give would spin for
        // ever; after this many fruitless tests it is treated as waiting.
        constexpr long pollsBeforeWaiting = 1'000'000;
        for (; next_ < steps_.size(); ++next_) {
            const ScriptStep& step = steps_[next_];
            if (step.wait) {
                // The position does not move here, so later polls meet the same {wait}. Either a
                // waiting call or the millionth idle poll gets past it. The order of the test
                // keeps waiting calls out of the count.
                if (!wait && ++idlePolls_ < pollsBeforeWaiting) return -1;
                continue;  // the program waits for a key: the rest of the script goes on
            }
            if (!step.snapshot.empty()) {
                if (!writeSnapshot(screens_, snapshotDir_, step.snapshot)) snapshotFailed_ = true;
                continue;
            }
            // Only a delivered key restarts the count; snapshots and holds leave it as it is.
            idlePolls_ = 0;
            // The return skips the loop's own increment, so without this the same key would be
            // delivered for ever.
            ++next_;
            return step.key;
        }
        // With the script used up, a waiting call ends the program at once, while polls are told
        // that no key is there until their count reaches the limit.
        if (wait || ++idlePolls_ >= pollsBeforeWaiting) exhausted();
        return -1;
    }

    bool snapshotFailed() const override { return snapshotFailed_; }

private:
    // Leaves the last screen as the snapshot "end", which shows where the program stood when the
    // script ran out, and ends the program with exit code 3.
    [[noreturn]] void exhausted() {
        if (!writeSnapshot(screens_, snapshotDir_, "end")) snapshotFailed_ = true;
        std::cerr << "keys exhausted" << std::endl;
        terminate(3);
    }

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    long idlePolls_ = 0;
    std::string snapshotDir_;
    bool snapshotFailed_ = false;
};

}  // namespace

// Reads the script once from left to right; each branch moves i past what it has used. The steps
// hold copies of the snapshot names, so they do not depend on the script text afterwards.
KeyScript parseKeyScript(std::string_view script) {
    KeyScript result;
    int line = 1;
    // Drops the steps read so far, so a failed script leaves nothing to play. The line is captured
    // by reference and is the one reached when the fault is found.
    const auto fail = [&](const std::string& what) {
        result.steps.clear();
        result.error = "key script line " + std::to_string(line) + ": " + what;
        return result;
    };
    for (std::size_t i = 0; i < script.size();) {
        const char c = script[i];
        // Only the line feed counts as a line, so a carriage return and line feed together count
        // once.
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '\r') {
            ++i;
        } else if (c == '\0') {
            // It would be typed as the first code of an extended key.
            return fail("a NUL byte (hex 00)");
        } else if (c == '{') {
            // "{{}" is the brace itself; otherwise the name runs to the next "}" on the line.
            const std::size_t nameStart = i + 1;
            // For "{{}" at position 0 the closing brace is at 2 and the name is "{", which the key
            // table knows. The bound is tested before the character is read because the opening
            // brace may end the script.
            const auto close = script.find('}', nameStart + (nameStart < script.size() && script[nameStart] == '{'));
            // Without the search for a line feed, an unclosed brace would swallow everything up to
            // the end of a name on a later line.
            if (close == std::string_view::npos || script.substr(i, close - i).find('\n') != std::string_view::npos)
                return fail("\"{\" without its \"}\" (write {{} for a brace)");
            const std::string_view name = script.substr(nameStart, close - nameStart);
            // More than five characters are required, so "{snap }" without a name is reported as
            // an unknown key.
            if (name.size() > 5 && equalWithoutCase(name.substr(0, 5), "snap ")) {
                const std::string_view snapshot = name.substr(5);
                if (!validSnapshotName(snapshot))
                    return fail("snapshot name \"" + std::string(snapshot) +
                                "\" (letters, digits, '-', '_' and '.' only)");
                result.steps.push_back(ScriptStep{-1, std::string(snapshot)});
            } else if (equalWithoutCase(name, "wait")) {
                result.steps.push_back(ScriptStep{-1, {}, true});
            } else {
                const int key = namedKey(name);
                if (key < 0) return fail("unknown key name {" + std::string(name) + "}");
                result.steps.push_back(ScriptStep{key, {}});
            }
            i = close + 1;
        } else {
            const Utf8Character character = decodeUtf8(script, i);
            const auto bytes = [&] { return "(hex " + hexBytes(script.substr(i, character.length)) + ")"; };
            if (character.fault == Utf8Fault::overlong) return fail("an overlong UTF-8 sequence " + bytes());
            if (character.fault != Utf8Fault::none) return fail("bytes that are not UTF-8 " + bytes());
            // Tested before the code page lookup so that the message can say what to do about it.
            if (character.codePoint == 0xFEFF) return fail("a byte-order mark " + bytes() + "; save the script without it");
            // One character becomes one key however many bytes it has: ñ takes two bytes in UTF-8
            // and is typed as the single byte A4.
            const int byte = cp437Byte(character.codePoint);
            if (byte < 0) return fail(characterName(character.codePoint) + " is not a character of code page 437");
            result.steps.push_back(ScriptStep{byte, {}});
            i += character.length;
        }
    }
    return result;
}

std::string screenText(const Console& console) {
    std::string text;
    for (const auto& row : console.cells()) {
        std::string line;
        for (const Cell& cell : row) line += static_cast<char>(cell.character);
        // The row is converted as a whole and trimmed afterwards; a blank is one byte in both
        // encodings, so trimming cannot cut a character. Colours are not recorded.
        text += trimmedRight(utf8(line)) + '\n';
    }
    return text;
}

bool writeSnapshot(const Screens& screens, const std::string& directory, const std::string& name) {
    std::error_code ignored;
    // The error can be ignored because a directory that could not be made shows up as a file that
    // cannot be opened.
    std::filesystem::create_directories(directory, ignored);
    const std::string base = (std::filesystem::path(directory) / name).string();
    bool written = true;
    if (screens.console) {
        std::ofstream text(base + ".txt", std::ios::binary | std::ios::trunc);
        text << screenText(*screens.console);
        // A stream that failed to open or to write stays failed, so this one test covers opening,
        // writing and flushing.
        written = static_cast<bool>(text.flush());
    }
    // The picture is tried only after the text has succeeded, or when there is no console to
    // write.
    if (written && screens.graph && screens.graph->showing()) written = writePng(*screens.graph, base + ".png");
    if (!written) std::cerr << "cannot write the snapshot " << base << std::endl;
    return written;
}

std::unique_ptr<Backend> makeHeadlessBackend(std::string keyScript, std::string snapshotDir) {
    KeyScript script = parseKeyScript(keyScript);
    if (!script.error.empty()) {
        std::cerr << script.error << std::endl;
        terminate(1);
    }
    return std::make_unique<HeadlessBackend>(std::move(script.steps), std::move(snapshotDir));
}

}  // namespace platform
