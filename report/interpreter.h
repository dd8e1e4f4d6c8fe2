// The interpreter of report programs: runs a program's blocks over the charts it is given and
// collects the lines it writes. Every run is bounded (steps, stack, nesting of calls, output)
// and can be stopped from outside, so that no program text can hang or exhaust the program that
// runs it; a failure is an error with the place of the word that failed, never a crash.
#pragma once

#include "report/facts.h"
#include "report/program.h"
#include "report/texts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace report {

struct Limits {
    std::int64_t steps = 5'000'000;  // words carried out by one run
    std::size_t stack = 1000;        // values on the stack
    int calls = 100;                 // blocks and definitions running inside one another
    std::size_t outputLines = 20'000;
    std::size_t lineWidth = 203;     // longer lines are cut
};

// What a run may reach besides the charts: the text files beside the program (by plain file
// name; nullopt when there is none), the help pages, and the request to stop (Esc), which the
// interpreter asks for now and then.
struct Environment {
    std::function<std::optional<std::string>(std::string_view fileName)> readTextFile;
    std::vector<std::vector<std::string>> helpPages;
    std::function<bool()> stopRequested;
    Limits limits;
};

struct RunError {
    Position at;
    std::string word;     // the word that failed, as written
    std::string message;  // code page 437
    // "Error en la linea 3, columna 7 (dup): pila vacia"
    std::string text() const;
};

// A value of the stack: a number (flags are 0 and 1), a string or a block.
struct BlockRef {
    int index = 0;
};
using Value = std::variant<double, std::string, BlockRef>;

// The index of a word of the language, or -1.
int builtinIndex(std::string_view name);
// The words of the language, in the order of the reference.
std::vector<std::string_view> builtinNames();

// Whether a program reads the transits of a period, which are then to be asked for.
bool usesTransits(const Program& program);

class Interpreter {
public:
    Interpreter(const Program& program, Environment environment);

    // Runs the program's body over the charts. Variables, the tally and the lines written stay
    // from run to run, so that a program run over every chart of a file can count. False when the
    // run failed or was stopped (error() tells which).
    bool run(const Charts& charts);
    // Runs a definition of the program when it has one ("setup", "summary"); true when it has
    // none.
    bool runDefinition(std::string_view name, const Charts& charts);
    // Runs the body and takes the value it leaves as a flag: whether the charts have the factor
    // the program states. nullopt on a failure, or when the body leaves no number.
    std::optional<bool> test(const Charts& charts);

    // The lines written; the last unfinished line counts as one.
    std::vector<std::string> lines() const;
    void clearLines();
    const std::optional<RunError>& error() const { return memory_.error; }
    bool stopped() const { return memory_.stopped; }
    // Lets a run stopped with Esc be followed by another (the table at the end of the work).
    void resume() { memory_.stopped = false; }

    // What the words of the language work on.
    struct Memory {
        const Program& program;
        Environment environment;
        std::vector<Value> variables;
        std::vector<std::string> lines;
        std::string currentLine;
        std::map<std::string, TextBlocks> textFiles;
        std::string currentTextFile;
        std::vector<std::pair<Value, std::int64_t>> tally;
        std::optional<RunError> error;
        bool stopped = false;
        std::vector<Value> stack;
    };
    struct State;

private:
    bool runBlock(int block, const Charts& charts);

    Memory memory_;
};

// Reads and runs a program text once over the charts: the lines it wrote, then the error message
// (with its line and column) when it does not parse or fails.
struct Report {
    std::vector<std::string> lines;
    std::optional<std::string> error;
    bool stopped = false;
};
Report runProgram(std::string_view text, const Charts& charts, Environment environment);

}  // namespace report
