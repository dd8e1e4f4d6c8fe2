/*
 * Edits the orb file of one program on a text grid. configureOrbs offers the files until the user
 * leaves the list; for each, editOrbFile puts the table read, or the default one, into an
 * OrbEditor that the drawing and key functions share. runEditor passes each key to handleKey,
 * which changes the table or the highlight and answers how much to redraw. A cell is not stored:
 * it is the body's conjunction orb divided by the aspect's factor, so one edit can change a whole
 * row or column.
 */
#include "orrcfg/orb_editor.h"

#include "chartdata/number_texts.h"
#include "orrcfg/orb_file.h"
#include "orrcfg/screen.h"
#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/runtime_error.h"
#include "ui/console_io.h"
#include "ui/line_editor.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace orrcfg {

namespace {

namespace key = platform::key;
using platform::cp437;
using platform::Keyboard;

// The headers are three plain ASCII characters and are written as they stand; the prompt names
// hold accents and go through cp437 in askOrb.
struct AspectColumn {
    const char* header;
    const char* promptName;
};
constexpr AspectColumn aspectColumnsTable[aspectColumns] = {
    {"con", "la conjunción"},
    {"tri", "el trígono"},
    {"sex", "el sextíl"},
    {"qt ", "el quintíl"},
    {"bqt", "el biquintíl"},
    {"ssx", "el semisextíl"},
    {"op ", "la oposición"},
    {"cu ", "la cuadratura"},
    {"sqc", "la sesquicuadratura"},
    {"smc", "la semicuadratura"},
    {"qnc", "el quincuncio"},
};

struct BodyRow {
    const char* abbreviation;
    const char* promptName;
};
// The order is that of pointOrb and of the bits in the two body sets: entry j belongs to body j,
// so moving a line here would label another body's orb.
constexpr BodyRow bodyRows[chartdata::pointCount] = {
    {"NN ", "el Nodo"},
    {"Sol", "el Sol"},
    {"Lun", "la Luna"},
    {"Mer", "Mercurio"},
    {"Ven", "Venus"},
    {"Mar", "Marte"},
    {"Jup", "Júpiter"},
    {"Sat", "Saturno"},
    {"Ura", "Urano"},
    {"Nep", "Neptuno"},
    {"Plu", "Plutón"},
    {"Asc", "el Ascendente"},
    {"MC ", "el Medio Cielo"},
    {"For", "la Fortuna"},
    {"Inf", "el Infortunio"},
    {"Ax ", "el Antivértex"},
};

constexpr int firstBodyRow = 6;  // the screen row of body 0
constexpr int modelRow = 4;
constexpr int headerRow = 2;
constexpr int promptRow = 23;
constexpr int frameRight = 76;
constexpr int frameBottom = 22;
constexpr double smallestOrb = 0.001;  // no factor is ever a division by zero
// Every distance lies within 180 degrees: a wider orb says nothing more, and keeps the numbers of
// the file short.
constexpr double widestOrb = 180.0;

// Both marks are already code page 437 codes, so drawGrid writes them without conversion.
constexpr char aspectMark = 4;                           // ♦
constexpr char drawMark = static_cast<char>(254);        // ■
// Bodies 0 to 15 fill the 16 bits exactly; body 15 is 0x8000.
constexpr std::uint16_t bit(int body) { return static_cast<std::uint16_t>(1u << body); }

// The first of the five characters of aspect k, counted from 1: the conjunction starts at column
// 11, the last aspect at 71.
int cellColumn(int k) { return 6 * k + 5; }

std::string fileNameOf(const OrbEditor& editor) { return editor.programName + ".orb"; }

// --- the frame -------------------------------------------------------------------------------

// The style of the line through a cell: 0 none, 1 single, 2 double.
int verticalLine(int column, int row) {
    if (row < 1 || row > frameBottom) return 0;
    if (column == 4 || column == 10 || column == frameRight) return 2;
    if (column == 1 && row >= 5) return 2;
    // The single dividers stand at 16, 22 and so on to 70, each in the cell after an aspect's five
    // characters. The last aspect ends at 75, against the double line of the frame.
    if (column >= 16 && column <= 70 && (column - 4) % 6 == 0) return 1;
    return 0;
}

int horizontalLine(int column, int row) {
    if (column < 1 || column > frameRight) return 0;
    if (row == 1 && column >= 4) return 2;
    if (row == 5 || row == frameBottom) return 2;
    if (row == 3 && column >= 10) return 1;
    return 0;
}

// The box character where lines meet, by the arms that leave the cell (up, down, left, right as
// bits 8, 4, 2, 1) and the styles of the vertical and the horizontal line.
struct Junction {
    int arms;
    const char* glyphs[4];  // single both, double both, single vertical, double vertical
};
constexpr Junction junctions[] = {
    {0b0101, {"┌", "╔", "╒", "╓"}},
    {0b0110, {"┐", "╗", "╕", "╖"}},
    {0b1001, {"└", "╚", "╘", "╙"}},
    {0b1010, {"┘", "╝", "╛", "╜"}},
    {0b1101, {"├", "╠", "╞", "╟"}},
    {0b1110, {"┤", "╣", "╡", "╢"}},
    {0b0111, {"┬", "╦", "╤", "╥"}},
    {0b1011, {"┴", "╩", "╧", "╨"}},
    {0b1111, {"┼", "╬", "╪", "╫"}},
};

// Works out one cell of the frame from the two line functions alone: an arm exists where the
// neighbouring cell carries the same kind of line. At (10, 1) both lines are double and only the
// upper arm is missing, so arms is 0b0111 and the glyph "╦". Moving a line in those functions
// therefore moves its corners and crossings too.
std::string boxCharacter(int column, int row) {
    const int vertical = verticalLine(column, row), horizontal = horizontalLine(column, row);
    const int arms = (vertical && verticalLine(column, row - 1) ? 8 : 0) |
                     (vertical && verticalLine(column, row + 1) ? 4 : 0) |
                     (horizontal && horizontalLine(column - 1, row) ? 2 : 0) |
                     (horizontal && horizontalLine(column + 1, row) ? 1 : 0);
    if (vertical && horizontal) {
        // Equal styles give index 0 or 1; a single vertical on a double horizontal gives 2, the
        // reverse 3, in the order of Junction::glyphs.
        const int style = vertical == horizontal ? vertical - 1 : vertical == 1 ? 2 : 3;
        for (const Junction& junction : junctions)
            if (junction.arms == arms) return cp437(junction.glyphs[style]);
    }
    if (vertical) return cp437(vertical == 2 ? "║" : "│");
    if (horizontal) return cp437(horizontal == 2 ? "═" : "─");
    return " ";
}

void drawKeyLines() {
    put(6, 23, "<espacio> - Instrucciones");
    put(31, 23, cp437(" [F3] - Aspectar (♦)     [F4]   - Dibujar (■)"));
    put(6, 24, "[F1] - Orbe de Aspecto    [F5] - Copiar Modelo    [F9]   - Grabar");
    put(6, 25, "[F2] - Orbe de Planeta    [F6] - Copiar Planeta   [PgAb] - Terminar");
}

void drawFrame(const OrbEditor& editor) {
    clearScreen();
    constexpr std::size_t shownLetters = 8;  // rows 6 to 20
    for (std::size_t i = 0; i < std::min(editor.programName.size(), shownLetters); ++i)
        put(78, 2 * static_cast<int>(i + 1) + 4, editor.programName.substr(i, 1), Look::bright);
    for (int row = 1; row <= frameBottom; ++row) {
        std::string line;
        for (int column = 1; column <= frameRight; ++column) line += boxCharacter(column, row);
        put(1, row, line);
    }
    put(6, 2, "M O");
    put(6, 3, "D E");
    put(6, 4, "L O");
    drawKeyLines();
}

// --- the grid --------------------------------------------------------------------------------

void drawGrid(const OrbEditor& editor, bool whole) {
    const chartdata::OrbTable& table = editor.table;
    // The prompts overwrite row 23, which also holds the first key line, so the key lines are put
    // back with every redraw.
    drawKeyLines();
    for (int k = 1; k <= aspectColumns; ++k) {
        const Look look = k == editor.column ? Look::inverse : Look::normal;
        // aspectColumnsTable counts from 0, while the factors and editor.column count the aspects
        // from 1.
        put(cellColumn(k), headerRow, std::string(" ") + aspectColumnsTable[k - 1].header + " ", look);
        put(cellColumn(k), modelRow, orbText(editor.modelOrb / table.aspectFactor[k]), look);
    }
    for (int j = 0; j < chartdata::pointCount; ++j) {
        const Look look = j == editor.row ? Look::inverse : Look::normal;
        const int row = j + firstBodyRow;
        put(2, row, std::string(1, table.aspectingSet & bit(j) ? aspectMark : ' '), look);
        put(3, row, std::string(1, table.drawingSet & bit(j) ? drawMark : ' '), look);
        put(cellColumn(1), row, orbText(table.pointOrb[j] / table.aspectFactor[1]), look);
        put(5, row, std::string(" ") + bodyRows[j].abbreviation + " ", look);
        if (!whole) continue;
        for (int k = 2; k <= aspectColumns; ++k)
            put(cellColumn(k), row, orbText(table.pointOrb[j] / table.aspectFactor[k]));
    }
}

// --- prompts ---------------------------------------------------------------------------------

// An orb typed in the form gg.mmss, or nothing when the user leaves the prompt with Esc. An
// answer that is no number, or too wide an orb, is asked again.
std::optional<double> askOrb(std::string_view promptName) {
    constexpr int fieldLength = 12;
    blanks(4, promptRow, 73, Look::inverse);
    const std::string prompt = cp437("Orbe (gg.mmss) para ") + cp437(promptName) + " ";
    put(6, promptRow, prompt, Look::inverse);
    // The size is a width in cells because the prompt is already in code page 437, one byte a
    // character. The longest, for the sesquicuadratura, has 40 characters: the field takes 46 to
    // 57 and the complaint 59 to 75, just inside the frame. A longer name or complaint would cross
    // it.
    const int fieldColumn = 6 + static_cast<int>(prompt.size());
    std::string text;
    int position = 0;
    std::optional<double> answer;
    for (;;) {
        use(Look::inverse);
        ui::placeCursor(fieldColumn + position, promptRow);
        ui::EditEnd end;
        ui::editLine(ui::LineField{fieldLength}, text, position, end);
        if (end.key == key::escape) break;
        // Any other key that ends the editing goes back to the field, with text and position kept.
        if (end.key != key::enter) continue;
        const std::optional<double> number = chartdata::parseReal(text);
        std::string_view complaint;
        // The finite test has to come before the width test: a NaN compares false with everything
        // and would pass as an orb.
        if (!number || !std::isfinite(*number)) complaint = "No es un número";
        else if (const double orb = typedOrb(*number); orb > widestOrb) complaint = "Máximo 180 grados";
        else {
            answer = orb;
            break;
        }
        blanks(fieldColumn + fieldLength, promptRow, frameRight + 1 - fieldColumn - fieldLength,
               Look::inverse);
        put(fieldColumn + fieldLength + 1, promptRow, cp437(complaint), Look::inverse);
        position = 0;
    }
    blanks(6, promptRow, 45);
    blanks(4, promptRow, 73);
    return answer;
}

// Asks whether to save when there are changes; answers the key, or 0 when nothing was asked.
char askToSave(OrbEditor& editor) {
    if (!editor.changed) return 0;
    put(6, promptRow, cp437(" Quiere grabar los últimos cambios (s/n) "), Look::inverse);
    // The string is Esc, S and N: the hexadecimal escape stops before S, which is no hexadecimal
    // digit.
    const char answer = ui::readAcceptedKey("\x1bSN", false);
    blanks(6, promptRow, 45);
    if (answer == 'S' || answer == 's') {
        chartdata::writeOrbFile(fileNameOf(editor), editor.table);
        editor.changed = false;
    }
    return answer;
}

// --- instructions ----------------------------------------------------------------------------

constexpr const char* instructionPages[][14] = {
    {
        "",
        "                        LOS ORBES DE LOS ASPECTOS",
        "",
        "  Cada planeta tiene su propio orbe para cada aspecto. El orbe de un",
        "  aspecto entre dos planetas es la media de los orbes de ambos para ese",
        "  aspecto.",
        "",
        "  Se admite además que la proporción entre los orbes de dos aspectos es",
        "  la misma para todos los planetas: si el orbe de la cuadratura es la",
        "  mitad del de la conjunción para un planeta, lo es para todos.",
        "",
        "  La fuente de este método se aparta algo de esta regla para un par de",
        "  aspectos; por sencillez se usa aquí la aproximación.",
        "",
    },
    {
        "",
        "                        CÓMO SE FORMA LA TABLA",
        "",
        "  Por eso bastan dos valores para conocer todos los orbes: el orbe de",
        "  conjunción de cada planeta y la proporción entre el orbe de cada",
        "  aspecto y el de la conjunción.",
        "",
        "  Este programa construye la tabla según esa regla: en cada casilla",
        "  está el orbe, en grados y minutos, del planeta de su fila para el",
        "  aspecto de su columna. La fila MODELO muestra las proporciones de",
        "  los aspectos aplicadas a un orbe de conjunción modelo.",
        "",
        "  La columna de la izquierda marca los planetas que se aspectan (♦,",
        "  [F3]) y los que se dibujan (■, [F4]).",
    },
    {
        "",
        "                        PASOS ACONSEJADOS",
        "",
        "  1. Ponga la barra horizontal iluminada sobre el orbe de conjunción",
        "     de la fila MODELO y pulse [F1] para fijarlo.",
        "  2. Mueva la barra hacia los lados y fije con [F1] los orbes de los",
        "     demás aspectos.",
        "  3. Pulse [F5] para copiar la fila modelo a todos los planetas.",
        "  4. Mueva la barra vertical sobre los orbes de conjunción de los",
        "     planetas y fije cada uno con [F2].",
        "  5. Pulse [F9] para grabar. El programa principal usará los nuevos",
        "     orbes la próxima vez que se ejecute.",
        "",
        "",
    },
};

void showInstructions() {
    platform::Console& console = platform::host().console();
    console.window(8, 1, platform::screenColumns, platform::screenRows);
    use(Look::normal);
    for (const auto& page : instructionPages) {
        console.clrScr();
        for (const char* line : page) console.writeLine(cp437(line));
        console.writeLine();
        console.write(" Pulse <espacio> para continuar ... ");
        // Only the space bar turns the page; other keys are read and dropped.
        while (ui::readKeyCode() != key::space) {
        }
    }
    console.window(1, 1, platform::screenColumns, platform::screenRows);
}

// --- keys ------------------------------------------------------------------------------------

enum class After { grid, wholeGrid, frameAndGrid, leave };

// Brings a value that stepped past one end back in at the other. The second addition of count is
// needed because % keeps the sign: for -1 in 0 to 15, -1 % 16 is -1, which becomes 15.
int wrapped(int value, int first, int last) {
    const int count = last - first + 1;
    return first + ((value - first) % count + count) % count;
}

After handleExtendedKey(OrbEditor& editor, int scan) {
    chartdata::OrbTable& table = editor.table;
    switch (scan) {
    case key::up: editor.row = wrapped(editor.row - 1, 0, chartdata::pointCount - 1); return After::grid;
    case key::down: editor.row = wrapped(editor.row + 1, 0, chartdata::pointCount - 1); return After::grid;
    case key::left: editor.column = wrapped(editor.column - 1, 1, aspectColumns); return After::grid;
    case key::right: editor.column = wrapped(editor.column + 1, 1, aspectColumns); return After::grid;
    case key::f1: {
        const std::optional<double> answer = askOrb(aspectColumnsTable[editor.column - 1].promptName);
        if (!answer) return After::wholeGrid;
        // The orb becomes a divisor below, so a typed 0 is raised to 0.001.
        const double orb = std::max(*answer, smallestOrb);
        // In the first column the typed orb becomes the model orb and the factors stay, so the
        // whole model row scales with it. Elsewhere the factor is chosen so that the model row
        // shows the typed orb: with a model of 10, typing 5 gives the factor 2, and a body with an
        // orb of 12 then shows 6 for that aspect.
        if (editor.column == 1) editor.modelOrb = orb;
        else table.aspectFactor[editor.column] = editor.modelOrb / orb;
        editor.changed = true;
        return After::wholeGrid;
    }
    case key::f2: {
        const std::optional<double> answer = askOrb(bodyRows[editor.row].promptName);
        if (!answer) return After::wholeGrid;
        // F2 sets the conjunction orb whatever column is highlighted. Here 0 may stand, since this
        // orb is only ever divided, not divided by.
        table.pointOrb[editor.row] = *answer;
        editor.changed = true;
        return After::wholeGrid;
    }
    case key::f3:
        table.aspectingSet ^= bit(editor.row);
        // The grid has one mark for taking part in aspects, so the partner set is made equal to
        // the aspecting set at each change.
        table.partnerSet = table.aspectingSet;
        table.partnerExtras = chartdata::allExtraPoints;
        editor.changed = true;
        return After::grid;
    case key::f4:
        table.drawingSet ^= bit(editor.row);
        editor.changed = true;
        return After::grid;
    case key::f5:
        // The bodies take the model orb only here; until F5 is pressed, a new model orb leaves
        // their rows alone.
        table.pointOrb.fill(editor.modelOrb);
        editor.changed = true;
        return After::wholeGrid;
    case key::f6:
        table.pointOrb.fill(table.pointOrb[editor.row]);
        editor.changed = true;
        return After::wholeGrid;
    case key::f9:
        chartdata::writeOrbFile(fileNameOf(editor), table);
        editor.changed = false;
        return After::grid;
    // Esc at the question returns to the grid with the changes still unsaved; S and N both leave,
    // as does a table without changes.
    case key::pageDown: return askToSave(editor) == key::escape ? After::grid : After::leave;
    default: return After::frameAndGrid;
    }
}

After handleKey(OrbEditor& editor, int keyCode) {
    if (ui::isExtended(keyCode)) return handleExtendedKey(editor, ui::scanCode(keyCode));
    if (keyCode == key::escape) {
        // Unlike PgDn, Esc leaves whatever the answer, so Esc pressed twice drops the changes.
        askToSave(editor);
        return After::leave;
    }
    return After::frameAndGrid;
}

void runEditor(OrbEditor& editor) {
    drawFrame(editor);
    drawGrid(editor, true);
    for (;;) {
        const int keyCode = ui::readKeyCode();
        // Blanks the 25 characters of the first key hint while the key is handled; drawGrid writes
        // them again.
        blanks(6, promptRow, 25);
        const After after = handleKey(editor, keyCode);
        if (after == After::leave) return;
        // This answer also asks for the instructions: every key without a task of its own shows
        // them, not just the space bar. They clear the screen, so the frame has to be drawn again
        // before the grid.
        if (after == After::frameAndGrid) {
            showInstructions();
            drawFrame(editor);
        }
        drawGrid(editor, after != After::grid);
    }
}

// An orb file that cannot be read (empty, cut, edited by hand): whether to start again from the
// default table, which replaces the file when the editor saves.
bool startFromDefaultTable(const platform::FileError& error) {
    clearScreen();
    platform::Console& console = platform::host().console();
    console.gotoXY(1, 10);
    console.writeLine("  No se puede usar el fichero de orbes " + error.fileName);
    console.writeLine("  " + platform::runtimeErrorLine(error.code, error.fileName));
    console.writeLine();
    console.write(platform::cp437("  ¿Empezar con la tabla de origen? (s/n) "));
    for (;;) {
        const int key = ui::readKeyCode();
        if (key == 's' || key == 'S') return true;
        if (key == 'n' || key == 'N' || key == platform::key::escape) return false;
    }
}

}  // namespace

// The test is written as a negated "less than" so that NaN fails it too, along with the infinity
// of a division by 0; it also keeps the conversion to long long within range.
std::string orbText(double degrees) {
    // A table can hold factors of 0 or absurd values written by hand; such cells show stars.
    if (!(std::fabs(degrees) < 1e9)) return "**:**";
    long long whole = static_cast<long long>(std::trunc(degrees));
    // Adding 0.49999 rounds to the nearest minute, with an exact half going down: 2.5 degrees give
    // 30.49999 and so 30. For 1.9999 the sum is about 60.49, so the carry below makes it 2:00.
    long long minutes = static_cast<long long>(std::trunc((degrees - std::trunc(degrees)) * 60 + 0.49999));
    if (minutes >= 60) {
        ++whole;
        minutes = 0;
    }
    return chartdata::integerText(whole, 2) + ":" + chartdata::zeroPadded(minutes, 2);
}

double typedOrb(double number) {
    // Half a unit of the fourth decimal is added before cutting, because 2.30 may be held as
    // slightly less and would read as 29 minutes. For 2.3045, x is 2.30455, which gives 2 degrees,
    // 30 minutes and 45 seconds, or 2.5125. The sign is dropped, and minutes above 59 carry: 2.75
    // gives 3.25.
    const double x = std::fabs(number) + 0.00005;
    const double degrees = std::trunc(x);
    const double hundredths = (x - degrees) * 100;
    const double minutes = std::trunc(hundredths);
    const double seconds = std::trunc((hundredths - minutes) * 100);
    return degrees + (minutes + seconds / 60) / 60;
}

void editOrbFile(const std::string& programName) {
    OrbEditor editor;
    editor.programName = programName;
    platform::FileResult<chartdata::OrbTable> table = openOrbFile(fileNameOf(editor));
    if (!table && !startFromDefaultTable(table.error())) return;
    // The default table does not count as a change: leaving at once asks nothing and the
    // unreadable file stays as it is, while F9 replaces it.
    editor.table = table ? std::move(table).value() : chartdata::defaultOrbTable();
    runEditor(editor);
}

void configureOrbs() {
    for (;;) {
        const std::string program =
            chooseProgram("   ELIJA EL PROGRAMA CUYOS ORBES DESEA MODIFICAR", "*.orb");
        if (program.empty()) return;
        editOrbFile(program);
        clearScreen();
    }
}

}  // namespace orrcfg
