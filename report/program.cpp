/*
 * Turns the text of a report program into numbered blocks of instructions. A lexer cuts the text
 * into words and strings with their places, and the parser takes them in two passes. The first
 * pass fills the blocks and records the definitions; the second turns each word still unresolved
 * into a variable access, a call or a builtin. The second pass must wait for the first, since a
 * word may be used before its definition. The first error met ends the reading and is returned in
 * place of the program.
 */
#include "report/program.h"

#include "report/interpreter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace report {

// In a parsed program a result of 0 cannot occur, because block 0 is the body and definitions get
// later blocks. Callers therefore test for >= 0.
int Program::definitionBlock(std::string_view name) const {
    for (const Definition& definition : definitions)
        if (definition.name == name) return definition.block;
    return -1;
}

namespace {

// Line ends count as blanks, and so does the carriage return, so texts with CRLF line ends split
// the same way.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

struct Token {
    enum class Kind { word, string, end };
    Kind kind = Kind::end;
    std::string text;
    Position at;
};

// Splits the text into words and strings, keeping where each begins.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // The next token, or an error message (at the token's position).
    std::variant<Token, ParseError> next() {
        skipBlanksAndComments();
        Token token;
        token.at = here_;
        // At the end of the text the token still has its default kind, end, and its place is just
        // past the last character.
        if (offset_ >= text_.size()) return token;
        // A quote opens a string only at the start of a token. Further inside, as in ab"c, it
        // stays part of the word, and so does a #.
        if (text_[offset_] == '"') return readString(token);
        token.kind = Token::Kind::word;
        while (offset_ < text_.size() && !blank(text_[offset_])) token.text += advance();
        return token;
    }

private:
    // Every character is consumed here, which keeps the offset and the line and column in step. A
    // tab counts as one column.
    char advance() {
        const char c = text_[offset_++];
        if (c == '\n') {
            ++here_.line;
            here_.column = 1;
        } else {
            ++here_.column;
        }
        return c;
    }

    void skipBlanksAndComments() {
        while (offset_ < text_.size()) {
            if (blank(text_[offset_])) {
                advance();
            } else if (text_[offset_] == '#') {
                while (offset_ < text_.size() && text_[offset_] != '\n') advance();
            } else {
                return;
            }
        }
    }

    // A string runs to the next quote on the same line; \" is a quote and \\ a backslash.
    std::variant<Token, ParseError> readString(Token& token) {
        token.kind = Token::Kind::string;
        advance();
        while (offset_ < text_.size() && text_[offset_] != '\n') {
            char c = advance();
            if (c == '"') {
                // The closing quote must be followed by a blank or the end of the text, so "a"b is
                // refused instead of being read as two tokens. The error points just after the
                // quote, not at the start of the string.
                if (offset_ < text_.size() && !blank(text_[offset_]))
                    return ParseError{here_, "falta un blanco tras la cadena"};
                return token;
            }
            // A backslash before any other character is kept as it stands, so \n in a string
            // remains two characters.
            if (c == '\\' && offset_ < text_.size() &&
                (text_[offset_] == '"' || text_[offset_] == '\\'))
                c = advance();
            // The length is counted after escapes are undone, so \" counts as one. Exactly
            // maxStringLength characters are accepted; the next one fails.
            if (token.text.size() >= maxStringLength)
                return ParseError{token.at, "cadena demasiado larga"};
            token.text += c;
        }
        return ParseError{token.at, "cadena sin cerrar"};
    }

    std::string_view text_;
    std::size_t offset_ = 0;
    Position here_;
};

// Gives nullopt for whatever is not a plain decimal, and the parser then treats the word as a
// name. A lone + or - is thus a name, while -3.5 and .5 are numbers.
std::optional<double> numberOf(std::string_view word) {
    std::string_view digits = word;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) ||
                            (digits.front() == '.' && digits.size() > 1)))
        return std::nullopt;
    // Letters are refused before the conversion, which would otherwise accept an exponent such as
    // 1e5.
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The conversion must use up all the digits: 1.2.3 stops at the second point and is no number.
    // A value too large for a double is refused too.
    if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    // The sign was removed beforehand because from_chars does not take a leading +, so a minus is
    // applied here.
    return word.front() == '-' ? -value : value;
}

// Shared by definitions and variables. The excluded characters are refused anywhere in the name,
// so a:b is as invalid as a lone bracket.
bool validName(std::string_view name) {
    return !name.empty() && !numberOf(name) && name.find_first_of("[]:;!@\"") == std::string_view::npos;
}

// Reads the tokens into blocks; names are resolved once every definition is known.
class Parser {
public:
    explicit Parser(std::string_view text) : lexer_(text) {}

    std::variant<Program, ParseError> parse(std::string_view text) {
        // The size is checked before any token is read, so an oversized text costs no parsing.
        if (text.size() > maxProgramBytes) return ParseError{{1, 1}, "programa demasiado largo"};
        program_.title = programTitle(text);
        // The body must be block 0, so it is created before any other block.
        program_.blocks.emplace_back();
        if (auto error = readTokens()) return *error;
        if (auto error = resolveNames()) return *error;
        return std::move(program_);
    }

private:
    // A block still waiting for its closing word. The field block holds the enclosing block to
    // return to, not the one being filled.
    struct Open {
        int block;
        Position at;
        bool definition;
    };

    std::optional<ParseError> readTokens() {
        std::vector<Open> open;
        // Kept as an index and not as a reference, since adding a block may move the whole vector.
        int current = 0;
        for (;;) {
            auto next = lexer_.next();
            if (auto* error = std::get_if<ParseError>(&next)) return *error;
            Token token = std::get<Token>(std::move(next));
            if (token.kind == Token::Kind::end) break;
            Instruction instruction;
            instruction.at = token.at;
            if (token.kind == Token::Kind::string) {
                instruction.kind = Instruction::Kind::string;
                instruction.text = std::move(token.text);
                program_.blocks[current].push_back(std::move(instruction));
                continue;
            }
            const std::string& word = token.text;
            if (word == "[" || word == ":") {
                const bool definition = word == ":";
                // Definitions may contain blocks, but neither a block nor a definition may contain
                // a definition.
                if (definition && !open.empty())
                    return ParseError{token.at, "una definicion solo puede ir fuera de todo bloque"};
                if (open.size() >= static_cast<std::size_t>(maxBlockNesting))
                    return ParseError{token.at, "bloques anidados en exceso"};
                if (program_.blocks.size() >= 100'000)
                    return ParseError{token.at, "demasiados bloques"};
                const int block = static_cast<int>(program_.blocks.size());
                program_.blocks.emplace_back();
                if (definition) {
                    auto name = lexer_.next();
                    if (auto* error = std::get_if<ParseError>(&name)) return *error;
                    const Token& nameToken = std::get<Token>(name);
                    if (nameToken.kind != Token::Kind::word || !validName(nameToken.text))
                        return ParseError{nameToken.at, "falta el nombre de la definicion"};
                    // Refusing names already taken means a word can match a definition or a
                    // builtin, never both, so the order of lookup in resolveNames does not matter.
                    if (program_.definitionBlock(nameToken.text) >= 0 ||
                        builtinIndex(nameToken.text) >= 0)
                        return ParseError{nameToken.at,
                                          "la palabra " + nameToken.text + " ya existe"};
                    // A definition leaves no instruction in the body; its block runs when called
                    // by name.
                    program_.definitions.push_back({nameToken.text, block});
                } else {
                    instruction.kind = Instruction::Kind::block;
                    instruction.index = block;
                    instruction.text = word;
                    program_.blocks[current].push_back(std::move(instruction));
                }
                open.push_back({current, token.at, definition});
                current = block;
                continue;
            }
            if (word == "]" || word == ";") {
                // The closing word must fit the innermost opening one: [ closes with ] and : with
                // ;, so "[ 1 ;" fails at the semicolon.
                if (open.empty() || open.back().definition != (word == ";"))
                    return ParseError{token.at, "sobra '" + word + "'"};
                current = open.back().block;
                open.pop_back();
                continue;
            }
            if (const auto number = numberOf(word)) {
                instruction.kind = Instruction::Kind::number;
                instruction.number = *number;
            } else {
                instruction.kind = Instruction::Kind::call;  // resolved below
            }
            instruction.text = word;
            program_.blocks[current].push_back(std::move(instruction));
        }
        // With several blocks left open the innermost is reported, at the place where it was
        // opened.
        if (!open.empty())
            return ParseError{open.back().at,
                              open.back().definition ? "falta ';'" : "falta ']'"};
        return std::nullopt;
    }

    // The first use of a name, store or fetch, gives it the next index; later uses share it.
    int variableIndex(const std::string& name) {
        const auto found = std::find(program_.variables.begin(), program_.variables.end(), name);
        if (found != program_.variables.end())
            return static_cast<int>(found - program_.variables.begin());
        program_.variables.push_back(name);
        return static_cast<int>(program_.variables.size()) - 1;
    }

    std::optional<ParseError> resolveNames() {
        for (Block& block : program_.blocks) {
            for (Instruction& instruction : block) {
                if (instruction.kind != Instruction::Kind::call) continue;
                const std::string& word = instruction.text;
                // A bare ! or @ is not a variable access and goes on to the lookups below. A
                // longer word starting with either is always taken as one, before definitions and
                // builtins are tried.
                if ((word[0] == '!' || word[0] == '@') && word.size() > 1) {
                    if (!validName(word.substr(1)))
                        return ParseError{instruction.at, "nombre de variable no valido: " + word};
                    instruction.kind = word[0] == '!' ? Instruction::Kind::store
                                                      : Instruction::Kind::fetch;
                    instruction.index = variableIndex(word.substr(1));
                    // Checked after the name is added, so maxVariables distinct names pass and the
                    // next one fails at its first use.
                    if (program_.variables.size() > static_cast<std::size_t>(maxVariables))
                        return ParseError{instruction.at, "demasiadas variables"};
                } else if (const int definition = program_.definitionBlock(word); definition >= 0) {
                    // The kind is already call, so just the block index is filled in.
                    instruction.index = definition;
                } else if (const int builtin = builtinIndex(word); builtin >= 0) {
                    instruction.kind = Instruction::Kind::builtin;
                    instruction.index = builtin;
                } else {
                    return ParseError{instruction.at, "palabra desconocida: " + word};
                }
            }
        }
        return std::nullopt;
    }

    Lexer lexer_;
    Program program_;
};

}  // namespace

// The text is viewed, not copied, while parsing; the resulting program holds its own strings.
std::variant<Program, ParseError> parseProgram(std::string_view text) {
    return Parser(text).parse(text);
}

// Works on the raw text because the lexer drops comments. A first line "#  Luna  " gives "Luna"; a
// first line that is empty or no comment gives an empty title.
std::string programTitle(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.empty() || line.front() != '#') return {};
    line.remove_prefix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // Longer titles are cut to 60 bytes.
    return std::string(line.substr(0, 60));
}

}  // namespace report
