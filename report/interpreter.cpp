/*
 * Runs parsed report programs on a stack machine and collects the lines they write. runProgram
 * parses the text and hands the program to an Interpreter, whose runBlock sets up a State for the
 * run; State::run then walks a block's instructions and carries out the built-in ones through the
 * words table, whose entries may run further blocks. The Memory outlives each State, so variables,
 * tallies, text files and written lines pass from one run to the next, while the stack, the step
 * count and the depth start afresh. A word that fails throws Failure, which becomes the run's
 * error and unwinds the blocks as a StopRequest.
 */
#include "report/interpreter.h"

#include "astro/angles.h"
#include "astro/time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace report {

namespace {

// A word that cannot go on: the message of the run's error.
struct Failure {
    std::string message;
};

// Thrown through the running blocks when the user asked to stop.
struct StopRequest {};

// Names as the texts of the programs write them (code page 437) and the keys of the text files.
struct Named {
    std::string_view name, key;
};
// The place in the table is the point's number, the same that words such as "sun" (1) and "asc"
// (11) push, so the two must be changed together.
constexpr std::array<Named, pointCount> pointNames = {{
    {"Nodo Norte", "nodo"}, {"Sol", "sol"}, {"Luna", "luna"}, {"Mercurio", "mercurio"},
    {"Venus", "venus"}, {"Marte", "marte"}, {"J\xA3piter", "jupiter"}, {"Saturno", "saturno"},
    {"Urano", "urano"}, {"Neptuno", "neptuno"}, {"Plut\xA2n", "pluton"},
    {"Ascendente", "asc"}, {"Medio Cielo", "mc"}, {"Fortuna", "fortuna"},
    {"Infortunio", "infortunio"}, {"Antivertex", "antivertex"},
}};
// Entry 0 is blank so that sign numbers 1 to 12 index the table directly; nameIn refuses 0.
constexpr std::array<Named, 13> signNames = {{
    {"", ""}, {"Aries", "aries"}, {"Tauro", "tauro"}, {"G\x82minis", "geminis"},
    {"C\xA0ncer", "cancer"}, {"Leo", "leo"}, {"Virgo", "virgo"}, {"Libra", "libra"},
    {"Escorpio", "escorpio"}, {"Sagitario", "sagitario"}, {"Capricornio", "capricornio"},
    {"Acuario", "acuario"}, {"Piscis", "piscis"},
}};
// Indexed by AspectFacts::kind, with 0 for no aspect. aspectAngles runs in the same order, so kind
// 2 is the trine here and 120 degrees there; a change to one needs the same change to the other.
constexpr std::array<Named, aspectCount + 1> aspectNames = {{
    {"", ""}, {"conjunci\xA2n", "conjuncion"}, {"tr\xA1gono", "trigono"},
    {"sextil", "sextil"}, {"quintil", "quintil"}, {"biquintil", "biquintil"},
    {"semisextil", "semisextil"}, {"oposici\xA2n", "oposicion"},
    {"cuadratura", "cuadratura"}, {"sesquicuadratura", "sesquicuadratura"},
    {"semicuadratura", "semicuadratura"}, {"quincuncio", "quincuncio"},
}};
constexpr std::array<double, aspectCount + 1> aspectAngles = {0,   0,   120, 60, 72, 144,
                                                              30, 180, 90,  135, 45, 150};
// The order follows the signs from Aries, because the word "element" computes (sign - 1) % 4 + 1:
// Tauro, sign 2, gives 2, Tierra, and Leo, sign 5, gives 1, Fuego. The modalities work alike with
// a remainder of 3.
constexpr std::array<Named, 5> elementNames = {{
    {"", ""}, {"Fuego", "fuego"}, {"Tierra", "tierra"}, {"Aire", "aire"}, {"Agua", "agua"}}};
constexpr std::array<Named, 4> modalityNames = {{
    {"", ""}, {"Cardinal", "cardinal"}, {"Fijo", "fijo"}, {"Mutable", "mutable"}}};
constexpr std::array<std::string_view, 13> romanNumerals = {
    "", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// Points of the second person are those of the first plus this.
constexpr int secondPersonOffset = 100;

// How often a run asks whether it is to stop.
constexpr std::int64_t stopPollSteps = 1024;

// Whole numbers below 1e15 are written without decimals and others with two, so 3 gives "3" and
// 2.5 gives "2.50". NaN and the infinities are dealt with first, which keeps their spelling the
// same with every C library.
std::string numberText(double x) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    char text[64];
    if (x == std::floor(x) && std::fabs(x) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", x);
    else
        std::snprintf(text, sizeof text, "%.2f", x);
    return text;
}

// Blocks get a fixed text, so "." can show one left on the stack; State::string refuses them
// before it comes here.
std::string textOf(const Value& value) {
    if (const double* x = std::get_if<double>(&value)) return numberText(*x);
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    return "[bloque]";
}

// Capitals in code page 437, which has none for the accented vowels but the e: those lose the
// accent, as on the screens of the system.
std::string upperCase(std::string text) {
    // The two strings pair up by position: the byte found at k in small becomes the byte at k in
    // capital. They must keep the same length and order.
    constexpr std::string_view small = "\xA0\x82\xA1\xA2\xA3\xA4\x81", capital = "A\x90IOU\xA5\x9A";
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        else if (const auto k = small.find(c); k != std::string_view::npos) c = capital[k];
    }
    return text;
}

std::string dateText(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
    return text;
}

// "15\xF823' Aries": the degrees and minutes within the sign and the sign's name.
std::string zodiacText(double longitude) {
    // An infinite or NaN angle has no sign, and converting it to int below would be undefined.
    if (!std::isfinite(longitude)) return "NAN";
    const double reduced = astro::normalize360(longitude);
    // Rounding to whole minutes comes before the split into sign and degrees, so the minutes
    // cannot show as 60. 29.995 degrees become 1800 minutes, which is 0 degrees 00' of Tauro,
    // though the word "sign" still answers Aries for it. The remainder takes 359.995 degrees round
    // to 0 Aries instead of a thirteenth sign.
    int minutes = static_cast<int>(std::floor(reduced * 60 + 0.5)) % (360 * 60);
    const int sign = minutes / (30 * 60) + 1;
    minutes %= 30 * 60;
    char text[48];
    std::snprintf(text, sizeof text, "%2d\xF8%02d' ", minutes / 60, minutes % 60);
    return text + std::string(signNames[static_cast<std::size_t>(sign)].name);
}

}  // namespace

// What the words see: the interpreter's stack and state, and the charts of the run.
struct Interpreter::State {
    // A reference to the interpreter's own memory: what the words change there is still in place
    // after this State is gone.
    Memory& self;
    const Charts& charts;
    // Blocks now running one inside another, counted by run.
    int depth = 0;
    // Counts over the whole run, nested blocks included, and starts from 0 with each runBlock.
    std::int64_t steps = 0;

    std::vector<Value>& stack() { return self.stack; }

    // All the other overloads end here, so the limits on stack size and string length hold for
    // whatever a word or literal pushes. Overlong strings are cut without an error, which keeps a
    // loop around "cat" from growing one without end.
    void push(Value value) {
        if (self.stack.size() >= self.environment.limits.stack)
            throw Failure{"pila llena"};
        if (std::string* s = std::get_if<std::string>(&value); s && s->size() > maxStringLength)
            s->resize(maxStringLength);
        self.stack.push_back(std::move(value));
    }
    void push(double x) { push(Value{x}); }
    void push(bool flag) { push(Value{flag ? 1.0 : 0.0}); }
    void push(std::string_view text) { push(Value{std::string(text)}); }
    void push(std::string text) { push(Value{std::move(text)}); }
    // Without this overload a plain literal would be pushed as a flag: pointer to bool is a
    // built-in conversion and wins over the one to string_view.
    void push(const char* text) { push(std::string_view(text)); }

    Value pop() {
        // The literal is in two pieces because a hex escape takes in all hex digits after it, and
        // the final a is one.
        if (self.stack.empty()) throw Failure{"pila vac\xA1" "a"};
        Value value = std::move(self.stack.back());
        self.stack.pop_back();
        return value;
    }
    // Strings are not converted, so "5" as a string fails here. The value is off the stack even
    // when its type is wrong.
    double number() {
        const Value value = pop();
        const double* x = std::get_if<double>(&value);
        if (!x) throw Failure{"se esperaba un n\xA3mero"};
        return *x;
    }
    bool flag() { return number() != 0; }
    // Numbers are accepted and turned into text as "." would write them, so joining 2.5 to a
    // string adds "2.50".
    std::string string() {
        Value value = pop();
        if (std::holds_alternative<BlockRef>(value)) throw Failure{"se esperaba una cadena"};
        return textOf(value);
    }
    int block() {
        const Value value = pop();
        const BlockRef* ref = std::get_if<BlockRef>(&value);
        if (!ref) throw Failure{"se esperaba un bloque [ ... ]"};
        return ref->index;
    }
    // Pops a whole number from low to high; what names the value in the error message.
    int integer(int low, int high, std::string_view what) {
        const double x = number();
        // Written as a negated "in range" so that NaN, which fails every comparison, is refused
        // too. The test must come before the cast, which is undefined for a double that int cannot
        // hold.
        if (!(x >= low && x <= high) || x != std::floor(x))
            throw Failure{std::string(what) + " fuera de " + std::to_string(low) + ".." +
                          std::to_string(high)};
        return static_cast<int>(x);
    }

    // A point value: 0..15 for the first person, 100..115 for the second.
    int point() {
        const double x = number();
        const bool second = x >= secondPersonOffset;
        const double index = second ? x - secondPersonOffset : x;
        // 112 gives index 12, the second person's Midheaven, while 16 to 99, fractions and NaN
        // fail. The value returned keeps its offset, so that personOf can still tell whose point
        // it is.
        if (!(index >= 0 && index < pointCount) || index != std::floor(index))
            throw Failure{"no es un punto: " + numberText(x)};
        return static_cast<int>(x);
    }
    // Valid for values that point() has let through: 112 and 12 both give 12.
    static int indexOf(int point) { return point % secondPersonOffset; }
    const PersonFacts& personOf(int point) const {
        return point >= secondPersonOffset ? charts.second : charts.first;
    }
    // Fails for a point without a position, since the default longitude of 0 would otherwise pass
    // for the start of Aries.
    const PointFacts& facts(int point) const {
        const PointFacts& facts = personOf(point).points[static_cast<std::size_t>(indexOf(point))];
        if (!facts.known || !std::isfinite(facts.longitude))
            throw Failure{"la carta no da la posici\xA2n de " +
                          std::string(pointNames[static_cast<std::size_t>(indexOf(point))].name)};
        return facts;
    }
    // Pops 1 or 2. With no second person the caller gives the first chart twice, so 2 is still a
    // valid answer.
    const PersonFacts& person() {
        return integer(1, 2, "persona") == 1 ? charts.first : charts.second;
    }

    void write(std::string_view text) {
        // What goes past the line width is dropped without an error, and further writes to the
        // same line add nothing until endLine.
        self.currentLine += text;
        if (self.currentLine.size() > self.environment.limits.lineWidth)
            self.currentLine.resize(self.environment.limits.lineWidth);
    }
    void endLine() {
        if (self.lines.size() >= self.environment.limits.outputLines)
            throw Failure{"salida demasiado larga"};
        self.lines.push_back(std::move(self.currentLine));
        // A string that has been moved from holds an unspecified value, so it is cleared before
        // the next line starts in it.
        self.currentLine.clear();
    }

    // Defined after the words table, which it needs to carry out built-in words, while the words
    // in turn call it to run their blocks.
    void run(int block);
    // One more step of the run: past the limit the run fails; now and then it asks whether to stop.
    void step() {
        if (++steps > self.environment.limits.steps)
            throw Failure{"el programa no termina (demasiados pasos)"};
        // The callback is asked at steps 1024, 2048 and so on, and may be left unset; a shorter
        // run does not ask at all.
        if (steps % stopPollSteps == 0 && self.environment.stopRequested &&
            self.environment.stopRequested()) {
            // The mark stays in the memory, so runBlock refuses later runs of the same interpreter
            // as well.
            self.stopped = true;
            throw StopRequest{};
        }
    }
};

namespace {

using State = Interpreter::State;

// The house of a longitude among twelve cusps: the cusp it has passed last.
int houseOf(const std::array<double, 13>& cusps, double longitude) {
    // Each house runs from its cusp up to, but not including, the next one, measured as an angle
    // forward from the cusp so that a house across 0 Aries needs no special case. With cusp 12 at
    // 350 and cusp 1 at 20, the width is 30 and longitude 5 lies 15 degrees in, so it falls in
    // house 12.
    for (int house = 1; house <= 12; ++house) {
        const double start = cusps[static_cast<std::size_t>(house)];
        // The remainder makes cusp 1 the end of house 12.
        const double end = cusps[static_cast<std::size_t>(house % 12 + 1)];
        const double width = astro::normalize360(end - start);
        if (astro::normalize360(longitude - start) < width) return house;
    }
    // Reached when no house takes the longitude in, as when all cusps are equal and every width is
    // 0.
    return 1;
}

int signOf(double longitude) {
    // 45 degrees give 45 / 30 = 1, plus 1, so sign 2. The minimum keeps the answer at 12 should
    // the reduced angle come out as 360.
    return std::min(12, static_cast<int>(astro::normalize360(longitude) / 30) + 1);
}

// The shorter way round between two longitudes, from 0 to 180, whichever comes first: 350 and 10
// give 20 degrees, and so do 10 and 350.
double separation(double a, double b) {
    const double s = astro::normalize360(b - a);
    return s > 180 ? 360 - s : s;
}

const AspectFacts& aspectOf(State& s, int p, int q) {
    const std::size_t i = static_cast<std::size_t>(State::indexOf(p));
    const std::size_t j = static_cast<std::size_t>(State::indexOf(q));
    // Both calls are made for their check alone: a point without a position must fail rather than
    // read as having no aspect.
    s.facts(p);
    s.facts(q);
    const bool pSecond = p >= secondPersonOffset, qSecond = q >= secondPersonOffset;
    if (!pSecond && !qSecond) return s.charts.first.aspects[i][j];
    if (pSecond && qSecond) return s.charts.second.aspects[i][j];
    if (!pSecond) return s.charts.between[i][j];
    // The rows of between belong to the first person, so a pair given as second then first is
    // looked up with its indices exchanged: points 103 and 1 read between[1][3].
    return s.charts.between[j][i];
}

// Pops the number of a transit, counted from 1 as "each-transit" pushes it. An empty list is
// caught first, because the range 1..0 would make a senseless message.
const TransitFacts& transit(State& s) {
    const int count = static_cast<int>(s.charts.transits.size());
    if (count == 0) throw Failure{"no hay tr\xA0nsitos"};
    return s.charts.transits[static_cast<std::size_t>(s.integer(1, count, "tr\xA0nsito") - 1)];
}

std::string localDate(State& s, double dayNumber) {
    // Far from any real date the calendar has nothing to say.
    if (!(std::fabs(dayNumber) < 3e6)) return "--/--/----";
    int year, month, day, hour, minute, second;
    // The difference is in hours and day numbers are in days, hence the 24; subtracting means that
    // a difference of -1 moves the clock one hour on. The first person's difference serves for all
    // dates, those of the period included.
    astro::dateFromDayNumber(dayNumber - s.charts.first.greenwichDifference / 24, year, month,
                             day, hour, minute, second);
    return dateText(year, month, day);
}

template <typename Table>
std::string_view nameIn(State& s, const Table& table, std::string_view what, bool key) {
    // The largest index allowed follows from the table: signNames has 13 entries, the first one
    // blank, so 1 to 12 pass.
    const int index = s.integer(1, static_cast<int>(table.size()) - 1, what);
    const auto& entry = table[static_cast<std::size_t>(index)];
    return key ? entry.key : entry.name;
}

// Runs a block once for each value, the value pushed before each run.
template <typename Each>
void forEach(State& s, int block, int first, int last, Each push) {
    // The range may be empty, and then the block does not run. Nothing takes the pushed value away
    // afterwards, so a block that ignores it leaves one more value on the stack each time round.
    for (int value = first; value <= last; ++value) {
        push(value);
        s.run(block);
    }
}

// Orders numbers by size, strings byte by byte, and any number before any string. So 9 comes
// before 10 but "10" before "9", and the number 1 does not equal the string "1". The tally words
// rely on this both to match their keys and to sort them.
int compare(const Value& a, const Value& b) {
    const double* x = std::get_if<double>(&a);
    const double* y = std::get_if<double>(&b);
    if (x && y) return *x < *y ? -1 : *x > *y ? 1 : 0;
    if (x || y) return x ? -1 : 1;
    const std::string sa = textOf(a), sb = textOf(b);
    return sa < sb ? -1 : sa > sb ? 1 : 0;
}

bool equal(const Value& a, const Value& b) {
    if (std::holds_alternative<BlockRef>(a) || std::holds_alternative<BlockRef>(b))
        throw Failure{"un bloque no se compara"};
    return compare(a, b) == 0;
}

std::string padded(std::string text, int width, bool right) {
    const std::size_t w = static_cast<std::size_t>(width);
    // Text that is too long loses its end whichever side is padded: "abcdef" at width 4 becomes
    // "abcd" for "left" and "right" alike.
    if (text.size() >= w) return text.substr(0, w);
    return right ? std::string(w - text.size(), ' ') + text : text + std::string(w - text.size(), ' ');
}

const TextBlocks& currentTexts(const std::map<std::string, TextBlocks>& files,
                               const std::string& name) {
    // "textfile" sets the current name after its blocks are stored, so a name that is set is found
    // by at(). A missing paragraph is another matter: "para" writes nothing for an unknown key,
    // and "para?" lets the program ask first.
    if (name.empty()) throw Failure{"no se ha elegido fichero de textos (textfile)"};
    return files.at(name);
}

struct Word {
    std::string_view name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the State they are handed.
    void (*carryOut)(State&);
};

// A comma in a body must stand inside round brackets, or the preprocessor takes it for the start
// of another argument. A return in a body leaves that word alone, not the program.
#define WORD(name, body) {name, [](State& s) { body; }}

// Instructions refer to these entries by position, the one builtinIndex gives, so a program has to
// be parsed against the same table that runs it. Words pop their operands last one first, which is
// why b is read before a: pushing 7 and then 2 before "-" gives 5. The remainder of "mod" takes
// the divisor's sign, as the quotient is rounded down: -30 and 360 give 330. "and" and "or" pop
// both flags before combining them, so the stack drops by the same amount whatever the first flag
// is.
constexpr Word words[] = {
    // The stack.
    WORD("dup", { Value v = s.pop(); s.push(v); s.push(std::move(v)); }),
    WORD("drop", { s.pop(); }),
    WORD("swap", { Value b = s.pop(); Value a = s.pop(); s.push(std::move(b)); s.push(std::move(a)); }),
    WORD("over", { Value b = s.pop(); Value a = s.pop(); s.push(a); s.push(std::move(b)); s.push(std::move(a)); }),
    WORD("rot", { Value c = s.pop(); Value b = s.pop(); Value a = s.pop();
                  s.push(std::move(b)); s.push(std::move(c)); s.push(std::move(a)); }),
    WORD("depth", { s.push(static_cast<double>(s.stack().size())); }),
    // Arithmetic.
    WORD("+", { const double b = s.number(); s.push(s.number() + b); }),
    WORD("-", { const double b = s.number(); s.push(s.number() - b); }),
    WORD("*", { const double b = s.number(); s.push(s.number() * b); }),
    WORD("/", { const double b = s.number(); const double a = s.number();
                if (b == 0) throw Failure{"divisi\xA2n por cero"}; s.push(a / b); }),
    WORD("mod", { const double b = s.number(); const double a = s.number();
                  if (b == 0) throw Failure{"divisi\xA2n por cero"};
                  s.push(a - b * std::floor(a / b)); }),
    WORD("neg", { s.push(-s.number()); }),
    WORD("abs", { s.push(std::fabs(s.number())); }),
    WORD("min", { const double b = s.number(); s.push(std::min(s.number(), b)); }),
    WORD("max", { const double b = s.number(); s.push(std::max(s.number(), b)); }),
    WORD("floor", { s.push(std::floor(s.number())); }),
    WORD("round", { s.push(std::nearbyint(s.number())); }),
    // Comparisons and logic: flags are 1 and 0; any number but 0 counts as true.
    WORD("=", { Value b = s.pop(); s.push(equal(s.pop(), b)); }),
    WORD("<>", { Value b = s.pop(); s.push(!equal(s.pop(), b)); }),
    WORD("<", { const double b = s.number(); s.push(s.number() < b); }),
    WORD(">", { const double b = s.number(); s.push(s.number() > b); }),
    WORD("<=", { const double b = s.number(); s.push(s.number() <= b); }),
    WORD(">=", { const double b = s.number(); s.push(s.number() >= b); }),
    WORD("and", { const bool b = s.flag(); const bool a = s.flag(); s.push(a && b); }),
    WORD("or", { const bool b = s.flag(); const bool a = s.flag(); s.push(a || b); }),
    WORD("not", { s.push(!s.flag()); }),
    // Control.
    WORD("if", { const int block = s.block(); if (s.flag()) s.run(block); }),
    WORD("ifelse", { const int otherwise = s.block(); const int then = s.block();
                     s.run(s.flag() ? then : otherwise); }),
    WORD("times", { const int block = s.block(); const int n = s.integer(0, 1'000'000, "repeticiones");
                    forEach(s, block, 1, n, [&](int i) { s.push(static_cast<double>(i)); }); }),
    WORD("while", { const int body = s.block(); const int condition = s.block();
                    for (;;) { s.run(condition); if (!s.flag()) break; s.run(body); } }),
    WORD("each-planet", { const int block = s.block();
                          forEach(s, block, 1, 10, [&](int p) { s.push(static_cast<double>(p)); }); }),
    WORD("each-point", { const int block = s.block();
                         for (int p = 0; p < pointCount; ++p)
                             if (s.charts.first.points[static_cast<std::size_t>(p)].known) {
                                 // The number goes on the stack before each run, and a point the
                                 // chart lacks is passed over, so the block can ask for its
                                 // longitude without failing.
                                 s.push(static_cast<double>(p)); s.run(block); } }),
    WORD("each-sign", { const int block = s.block();
                        forEach(s, block, 1, 12, [&](int n) { s.push(static_cast<double>(n)); }); }),
    WORD("each-house", { const int block = s.block();
                         forEach(s, block, 1, 12, [&](int n) { s.push(static_cast<double>(n)); }); }),
    WORD("each-aspect", {
        const int block = s.block();
        const PersonFacts& first = s.charts.first;
        for (std::size_t i = 0; i < pointCount; ++i)
            for (std::size_t j = i + 1; j < pointCount; ++j)
                if (first.points[i].known && first.points[j].known && first.aspects[i][j].kind) {
                    // j starts above i, so each pair comes up once and no point is paired with
                    // itself. The block finds the two points below the aspect kind, which is on
                    // top.
                    s.push(static_cast<double>(i)); s.push(static_cast<double>(j));
                    s.push(static_cast<double>(first.aspects[i][j].kind)); s.run(block); } }),
    WORD("each-inter-aspect", {
        const int block = s.block();
        for (std::size_t i = 0; i < pointCount; ++i)
            for (std::size_t j = 0; j < pointCount; ++j)
                if (s.charts.first.points[i].known && s.charts.second.points[j].known &&
                    s.charts.between[i][j].kind) {
                    s.push(static_cast<double>(i));
                    // The offset marks the point as the second person's, so "lon" or "house" in
                    // the block reads the right chart: Moon, index 2, is pushed as 102. All pairs
                    // are visited here, since Sun to Moon and Moon to Sun are different pairs
                    // between two charts.
                    s.push(static_cast<double>(j + secondPersonOffset));
                    s.push(static_cast<double>(s.charts.between[i][j].kind)); s.run(block); } }),
    WORD("each-transit", { const int block = s.block();
                           forEach(s, block, 1, static_cast<int>(s.charts.transits.size()),
                                   [&](int t) { s.push(static_cast<double>(t)); }); }),
    WORD("stop", { (void)s; throw StopRequest{}; }),
    // Output.
    WORD(".", { s.write(textOf(s.pop())); }),
    WORD("cr", { s.endLine(); }),
    WORD("space", { s.write(" "); }),
    WORD("line", { s.write(s.string()); s.endLine(); }),
    // Strings.
    WORD("cat", { const std::string b = s.string(); s.push(s.string() + b); }),
    WORD("fmt", { const int decimals = s.integer(0, 10, "decimales");
                  const int width = s.integer(0, 40, "ancho");
                  char text[400]; std::snprintf(text, sizeof text, "%*.*f", width, decimals, s.number());
                  s.push(std::string_view(text)); }),
    WORD("left", { const int width = s.integer(0, 255, "ancho"); s.push(padded(s.string(), width, false)); }),
    WORD("right", { const int width = s.integer(0, 255, "ancho"); s.push(padded(s.string(), width, true)); }),
    WORD("upper", { s.push(upperCase(s.string())); }),
    WORD("zod", { s.push(zodiacText(s.number())); }),
    // Points.
    WORD("node", { s.push(0.0); }), WORD("sun", { s.push(1.0); }), WORD("moon", { s.push(2.0); }),
    WORD("mercury", { s.push(3.0); }), WORD("venus", { s.push(4.0); }), WORD("mars", { s.push(5.0); }),
    WORD("jupiter", { s.push(6.0); }), WORD("saturn", { s.push(7.0); }), WORD("uranus", { s.push(8.0); }),
    WORD("neptune", { s.push(9.0); }), WORD("pluto", { s.push(10.0); }), WORD("asc", { s.push(11.0); }),
    WORD("mc", { s.push(12.0); }), WORD("fortune", { s.push(13.0); }),
    WORD("infortunio", { s.push(14.0); }), WORD("antivertex", { s.push(15.0); }),
    WORD("2nd", { const int p = s.point(); s.push(static_cast<double>(State::indexOf(p) + secondPersonOffset)); }),
    WORD("person", { s.push(s.point() >= secondPersonOffset ? 2.0 : 1.0); }),
    WORD("lon", { s.push(s.facts(s.point()).longitude); }),
    WORD("lat", { s.push(s.facts(s.point()).latitude); }),
    WORD("decl", { s.push(s.facts(s.point()).declination); }),
    WORD("speed", { s.push(s.facts(s.point()).speed); }),
    WORD("retro?", { s.push(s.facts(s.point()).speed < 0); }),
    WORD("known?", { const int p = s.point();
                     s.push(s.personOf(p).points[static_cast<std::size_t>(State::indexOf(p))].known); }),
    WORD("sign", { s.push(static_cast<double>(signOf(s.facts(s.point()).longitude))); }),
    WORD("degree", { const double longitude = s.facts(s.point()).longitude;
                     s.push(astro::normalize360(longitude) - 30 * (signOf(longitude) - 1)); }),
    WORD("house", { const int p = s.point(); const PersonFacts& person = s.personOf(p);
                    s.push(person.timeKnown ? static_cast<double>(houseOf(person.cusps, s.facts(p).longitude)) : 0.0); }),
    WORD("house-in", { const PersonFacts& houses = s.person(); const int p = s.point();
                       s.push(houses.timeKnown ? static_cast<double>(houseOf(houses.cusps, s.facts(p).longitude)) : 0.0); }),
    WORD("cusp", { const PersonFacts& person = s.person();
                   s.push(person.cusps[static_cast<std::size_t>(s.integer(1, 12, "casa"))]); }),
    WORD("element", { s.push(static_cast<double>((s.integer(1, 12, "signo") - 1) % 4 + 1)); }),
    WORD("modality", { s.push(static_cast<double>((s.integer(1, 12, "signo") - 1) % 3 + 1)); }),
    // Aspects.
    WORD("aspect", { const int q = s.point(); const int p = s.point();
                     s.push(static_cast<double>(aspectOf(s, p, q).kind)); }),
    WORD("orb", { const int q = s.point(); const int p = s.point(); const AspectFacts& a = aspectOf(s, p, q);
                  s.push(a.kind ? std::fabs(a.deviation) : 0.0); }),
    WORD("separation", { const int q = s.point(); const int p = s.point();
                         s.push(separation(s.facts(p).longitude, s.facts(q).longitude)); }),
    WORD("within", { const double orb = s.number(); const double angle = s.number();
                     const int q = s.point(); const int p = s.point();
                     s.push(std::fabs(separation(s.facts(p).longitude, s.facts(q).longitude) - angle) <= orb); }),
    WORD("major?", { const int k = s.integer(0, aspectCount, "aspecto");
                     s.push(k == 1 || k == 2 || k == 3 || k == 7 || k == 8); }),
    WORD("aspect-angle", { s.push(aspectAngles[static_cast<std::size_t>(s.integer(1, aspectCount, "aspecto"))]); }),
    // Names and keys.
    WORD("pointname", { s.push(pointNames[static_cast<std::size_t>(State::indexOf(s.point()))].name); }),
    WORD("pointkey", { s.push(pointNames[static_cast<std::size_t>(State::indexOf(s.point()))].key); }),
    WORD("signname", { s.push(nameIn(s, signNames, "signo", false)); }),
    WORD("signkey", { s.push(nameIn(s, signNames, "signo", true)); }),
    WORD("aspectname", { s.push(nameIn(s, aspectNames, "aspecto", false)); }),
    WORD("aspectkey", { s.push(nameIn(s, aspectNames, "aspecto", true)); }),
    WORD("elementname", { s.push(nameIn(s, elementNames, "elemento", false)); }),
    WORD("modalityname", { s.push(nameIn(s, modalityNames, "modalidad", false)); }),
    WORD("roman", { s.push(romanNumerals[static_cast<std::size_t>(s.integer(1, 12, "casa"))]); }),
    // Birth data of person 1 or 2.
    WORD("name", { s.push(s.person().name); }),
    WORD("place", { s.push(s.person().place); }),
    WORD("date", { const PersonFacts& p = s.person(); s.push(dateText(p.year, p.month, p.day)); }),
    WORD("time", { const PersonFacts& p = s.person(); char t[16];
                   std::snprintf(t, sizeof t, "%02d:%02d", p.hour % 100, p.minute % 100); s.push(std::string_view(t)); }),
    WORD("year", { s.push(static_cast<double>(s.person().year)); }),
    WORD("month", { s.push(static_cast<double>(s.person().month)); }),
    WORD("day", { s.push(static_cast<double>(s.person().day)); }),
    WORD("hour", { const PersonFacts& p = s.person(); s.push(p.hour + p.minute / 60.0 + p.second / 3600.0); }),
    WORD("latitude", { s.push(s.person().latitude); }),
    WORD("longitude", { s.push(s.person().longitude); }),
    WORD("sex", { s.push(std::string(1, s.person().sex)); }),
    WORD("housesystem", { s.push(s.person().houseSystem); }),
    WORD("timeknown?", { s.push(s.person().timeKnown); }),
    // Transits of the prognosis.
    WORD("transits", { s.push(static_cast<double>(s.charts.transits.size())); }),
    WORD("transit-body", { s.push(static_cast<double>(transit(s).body)); }),
    WORD("transit-aspect", { s.push(static_cast<double>(transit(s).aspect)); }),
    WORD("transit-point", { s.push(static_cast<double>(transit(s).natalPoint)); }),
    WORD("transit-retro?", { s.push(transit(s).retrograde); }),
    WORD("transit-exact", { const TransitFacts& t = transit(s); s.push(localDate(s, t.exact)); }),
    WORD("transit-from", { const TransitFacts& t = transit(s);
                           s.push(t.entersKnown ? localDate(s, t.enters) : std::string("--/--/----")); }),
    WORD("transit-to", { const TransitFacts& t = transit(s);
                         s.push(t.leavesKnown ? localDate(s, t.leaves) : std::string("--/--/----")); }),
    WORD("period-start", { s.push(localDate(s, s.charts.periodStart)); }),
    WORD("period-end", { s.push(localDate(s, s.charts.periodEnd)); }),
    // Counting over many charts.
    WORD("tally", {
        Value key = s.pop();
        if (std::holds_alternative<BlockRef>(key)) throw Failure{"un bloque no se cuenta"};
        auto& tally = s.self.tally;
        auto found = std::find_if(tally.begin(), tally.end(), [&](const auto& e) { return compare(e.first, key) == 0; });
        if (found != tally.end()) ++found->second;
        else if (tally.size() >= 1000) throw Failure{"demasiadas claves en la cuenta"};
        else tally.emplace_back(std::move(key), 1); }),
    WORD("tally-of", {
        const Value key = s.pop(); std::int64_t n = 0;
        for (const auto& [k, count] : s.self.tally) if (!std::holds_alternative<BlockRef>(key) && compare(k, key) == 0) n = count;
        s.push(static_cast<double>(n)); }),
    WORD("tally-table", {
        auto tally = s.self.tally;
        std::stable_sort(tally.begin(), tally.end(), [](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
        std::int64_t total = 0;
        for (const auto& entry : tally) total += entry.second;
        for (const auto& [key, count] : tally) {
            char numbers[64];
            // An entry starts with a count of 1, so total is above 0 whenever this loop runs.
            // Counts of 3 and 1 give 75.00% and 25.00%.
            std::snprintf(numbers, sizeof numbers, "%8lld %7.2f%%", static_cast<long long>(count),
                          100.0 * static_cast<double>(count) / static_cast<double>(total));
            // Keys are padded or cut to 20 characters so that the figures line up; the sort was
            // made on the whole key.
            s.write(padded(textOf(key), 20, false) + numbers); s.endLine(); } }),
    // Texts.
    WORD("textfile", {
        const std::string name = lowerCase(s.string());
        if (!plainFileName(name)) throw Failure{"nombre de fichero no valido: " + name};
        auto& files = s.self.textFiles;
        if (!files.contains(name)) {
            // Tested for new names alone, so a program that has loaded its 16 files can still
            // switch among them.
            if (files.size() >= 16) throw Failure{"demasiados ficheros de textos"};
            // An environment without a reader behaves like one whose file cannot be read, and the
            // word fails below.
            const auto text = s.self.environment.readTextFile ? s.self.environment.readTextFile(name) : std::nullopt;
            if (!text)
                throw Failure{"no se puede leer el fichero de textos " + name + " (falta, o pasa de 4 MB)"};
            // Parsed once and kept with the interpreter, so choosing the file again, even in a
            // later run, does not read it again. The name was put in small letters first, which
            // makes differently written names share one entry.
            files.emplace(name, parseTextBlocks(*text));
        }
        s.self.currentTextFile = name; }),
    WORD("para?", { const std::string key = lowerCase(s.string());
                    s.push(currentTexts(s.self.textFiles, s.self.currentTextFile).contains(key)); }),
    WORD("para", {
        const std::string key = lowerCase(s.string());
        const TextBlocks& texts = currentTexts(s.self.textFiles, s.self.currentTextFile);
        const auto found = texts.find(key);
        if (found == texts.end()) return;
        for (const std::string& line : found->second) { s.write(line); s.endLine(); } }),
    WORD("helppage", {
        const auto& pages = s.self.environment.helpPages;
        const int page = s.integer(1, std::max(1, static_cast<int>(pages.size())), "p\xA0gina");
        if (pages.empty()) return;
        for (const std::string& line : pages[static_cast<std::size_t>(page - 1)]) { s.write(line); s.endLine(); } }),
};

#undef WORD

}  // namespace

// Carries out one block from start to end. Words such as "if" and "times", and calls of
// definitions, come back here for their own blocks.
void State::run(int block) {
    // Each nested block is a nested C++ call as well, so this limit also bounds the native stack
    // that a recursive definition can use.
    if (++depth > self.environment.limits.calls) throw Failure{"llamadas anidadas en exceso"};
    // Running a block is a step of its own, so that loops over empty blocks are bounded too.
    step();
    const Block& instructions = self.program.blocks[static_cast<std::size_t>(block)];
    for (const Instruction& instruction : instructions) {
        step();
        try {
            switch (instruction.kind) {
            case Instruction::Kind::number: push(instruction.number); break;
            case Instruction::Kind::string: push(std::string_view(instruction.text)); break;
            case Instruction::Kind::block: push(Value{BlockRef{instruction.index}}); break;
            case Instruction::Kind::builtin:
                // The word works directly on this State and may call run again, which is how
                // nested blocks share the stack and the step count.
                words[static_cast<std::size_t>(instruction.index)].carryOut(*this);
                break;
            case Instruction::Kind::call: run(instruction.index); break;
            case Instruction::Kind::store:
                // The value leaves the stack, while a fetch below pushes a copy and leaves the
                // variable as it was. Variables not yet stored to hold 0.
                self.variables[static_cast<std::size_t>(instruction.index)] = pop();
                break;
            case Instruction::Kind::fetch:
                push(self.variables[static_cast<std::size_t>(instruction.index)]);
                break;
            }
        } catch (const Failure& failure) {
            // The nearest instruction records the failure and a StopRequest goes on in its place.
            // The blocks further out do not catch that, so the error keeps the position of the
            // word that failed and is not overwritten by the one that ran its block.
            self.error = RunError{instruction.at, instruction.text, failure.message};
            throw StopRequest{};
        }
    }
    // Skipped when an exception passes through, which does no harm because runBlock then discards
    // the whole State.
    --depth;
}

std::string RunError::text() const {
    // The word is left out, brackets and all, when the instruction has no text to show.
    return "Error en la l\xA1nea " + std::to_string(at.line) + ", columna " +
           std::to_string(at.column) + (word.empty() ? "" : " (" + word + ")") + ": " + message;
}

int builtinIndex(std::string_view name) {
    // The first match wins, so a second entry with the same name could not be reached. The result
    // is the index that State::run later uses on the same table, and -1 says that there is no such
    // word.
    for (std::size_t i = 0; i < std::size(words); ++i)
        if (words[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string_view> builtinNames() {
    std::vector<std::string_view> names;
    // The views point at literals, so they stay valid for the whole life of the program.
    for (const Word& word : words) names.push_back(word.name);
    return names;
}

// Looks through every block whether or not the run would reach it, so true means that the program
// mentions such a word, not that it will use it.
bool usesTransits(const Program& program) {
    for (const Block& block : program.blocks)
        for (const Instruction& instruction : block)
            if (instruction.kind == Instruction::Kind::builtin) {
                const std::string_view name = words[static_cast<std::size_t>(instruction.index)].name;
                // Goes by the names: "transits" and "transit-body" match the first prefix, and a
                // new word that begins in the same way is covered without a change here.
                // "each-transit" begins otherwise and is named by itself.
                if (name.starts_with("transit") || name.starts_with("period-") || name == "each-transit")
                    return true;
            }
    return false;
}

Interpreter::Interpreter(const Program& program, Environment environment)
    : memory_{program, std::move(environment), std::vector<Value>(program.variables.size(), Value{0.0}),
              {}, {}, {}, {}, {}, {}, false, {}} {}

bool Interpreter::runBlock(int block, const Charts& charts) {
    // An error or a user's stop is final for this interpreter: later calls do nothing and return
    // false, and error() still tells about the first failure.
    if (memory_.error || memory_.stopped) return false;
    // New for each run, so the limits on steps and depth apply to every run by itself, not to a
    // series of them.
    State state{memory_, charts};
    // Cleared so that a value left by an earlier run cannot pass for this one's result in test.
    // Variables, tallies and lines stay, which is what lets a program count over many charts.
    memory_.stack.clear();
    try {
        state.run(block);
    } catch (const StopRequest&) {
        // "stop" ends the run as its last word; a failure or Esc has left its mark.
        return !memory_.error && !memory_.stopped;
    }
    return true;
}

// Block 0 is the program's main block; definitions have blocks of their own.
bool Interpreter::run(const Charts& charts) { return runBlock(0, charts); }

bool Interpreter::runDefinition(std::string_view name, const Charts& charts) {
    const int block = memory_.program.definitionBlock(name);
    // A program without this definition counts as a success, so callers can offer optional ones
    // without asking first.
    return block < 0 || runBlock(block, charts);
}

std::optional<bool> Interpreter::test(const Charts& charts) {
    // No answer covers three cases: a run that failed or was stopped, an empty stack, and a top
    // value that is not a number. The caller can tell the first from the others by error() and
    // stopped().
    if (!run(charts) || memory_.stack.empty()) return std::nullopt;
    const double* x = std::get_if<double>(&memory_.stack.back());
    if (!x) return std::nullopt;
    // Just the top value decides, so anything the program left beneath it is ignored.
    return *x != 0;
}

std::vector<std::string> Interpreter::lines() const {
    std::vector<std::string> all = memory_.lines;
    // A last line without its "cr" is added to the copy alone, so the program can go on writing to
    // it in a later run.
    if (!memory_.currentLine.empty()) all.push_back(memory_.currentLine);
    return all;
}

// Makes room again under the limit on output lines, which endLine checks against the lines held.
// Variables, tallies and a recorded error are not touched.
void Interpreter::clearLines() {
    memory_.lines.clear();
    memory_.currentLine.clear();
}

Report runProgram(std::string_view text, const Charts& charts, Environment environment) {
    Report report;
    auto parsed = parseProgram(text);
    if (const ParseError* error = std::get_if<ParseError>(&parsed)) {
        // The message has the same form as a run's error but no word in brackets, and the report
        // has no lines since nothing was run.
        report.error = "Error en la l\xA1nea " + std::to_string(error->at.line) + ", columna " +
                       std::to_string(error->at.column) + ": " + error->message;
        return report;
    }
    const Program& program = std::get<Program>(parsed);
    Interpreter interpreter(program, std::move(environment));
    // The result is not needed, as error and stopped are read below. The lines written before a
    // failure or a stop still go into the report.
    interpreter.run(charts);
    report.lines = interpreter.lines();
    if (interpreter.error()) report.error = interpreter.error()->text();
    report.stopped = interpreter.stopped();
    return report;
}

}  // namespace report
