// Report programs: the text of a program read into blocks of instructions.
//
// A program is a sequence of words in reverse Polish order, separated by blanks or line ends:
// numbers (12, -3.5) and strings ("Sol en Aries") push themselves, a block [ ... ] pushes itself
// unrun for the word that runs it, ": name ... ;" defines a word, !name stores into a variable
// and @name fetches it, and every other word is one of the language's (language.h) or a
// definition. "#" to the end of the line is a comment; a comment on the first line is the
// program's title. Every word is resolved when the program is read, so a misspelt word is an
// error with its line and column before anything runs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace report {

// Bounds on what a program text may hold, so that a hostile text cannot exhaust the reader.
inline constexpr std::size_t maxProgramBytes = 256 * 1024;
inline constexpr int maxBlockNesting = 32;
inline constexpr std::size_t maxStringLength = 1000;
inline constexpr int maxVariables = 256;

struct Position {
    int line = 1, column = 1;
};

struct Instruction {
    enum class Kind { number, string, block, builtin, call, store, fetch };
    Kind kind = Kind::number;
    double number = 0;
    std::string text;  // string literal, or the word as written (for messages)
    int index = 0;     // block, builtin, definition or variable index
    Position at;
};

using Block = std::vector<Instruction>;

struct Definition {
    std::string name;
    int block = 0;
};

struct Program {
    std::string title;               // the first line's comment, without "#"
    std::vector<Block> blocks;       // blocks[0] is the program's body
    std::vector<Definition> definitions;
    std::vector<std::string> variables;
    // The block of a definition, or -1.
    int definitionBlock(std::string_view name) const;
};

struct ParseError {
    Position at;
    std::string message;  // code page 437
};

// The program of a text, or the first error in it.
std::variant<Program, ParseError> parseProgram(std::string_view text);

// The title of a program text: its first line, when that is a comment, without the "#" and the
// blanks around it.
std::string programTitle(std::string_view text);

}  // namespace report
