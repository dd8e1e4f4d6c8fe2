/*
 * Puts printing questions to the user over whatever screen is showing and sends the control
 * strings that surround a dump. A question sounds a tone, saves the strip it will cover, paints
 * the prompt, waits for a listed key and puts the strip back; the asking functions then turn the
 * key's position into their own answer. Control strings come from the shared printer state, which
 * has to be filled from the configured family first, and pass through one status check before they
 * are written. A job starts with the readiness question and ends with the close that reports lost
 * output.
 */
#include "print/printer_output.h"

#include "chartdata/settings.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "print/printer_state.h"

#include <string>
#include <vector>

namespace print {

namespace {

constexpr std::uint8_t printerReadyStatus = 0x90;  // not busy, selected

// The prompt's place: a strip of device rows 12..24 on the graphics screen, the bar from x = 12
// and the text at y = 14; on the text screen the second row, from the second column.
constexpr int stripTop = 12, stripBottom = 24;
constexpr int barLeft = 12, barTop = 12, barBottom = 23, textY = 14;
constexpr int textRow = 2, textColumn = 2;
constexpr std::uint8_t blackOnLightGrey = 0x70;

void promptTone() {
    platform::Platform& host = platform::host();
    host.sound(440);
    host.delay(100);
    host.noSound();
}

// Reads keys until one of the list arrives (any key when the list is empty, answering 0); Esc
// leaves the question, answering 0. An extended key's second code is read and dropped.
int readListedKey(std::string_view keyList) {
    platform::Keyboard& keyboard = platform::host().keyboard();
    for (;;) {
        char key = char(keyboard.readKey());
        // The second code has to be read before either return below, or it would stay queued and
        // be taken as the answer to the next question.
        if (key == 0) keyboard.readKey();
        if (keyList.empty() || key == char(platform::key::escape)) return 0;
        if (key == 0) continue;
        std::size_t position = keyList.find(key);
        // With the list "sSnN", the key n is found at index 2 and answers 3; an unlisted key goes
        // round the loop again.
        if (position != std::string_view::npos) return int(position) + 1;
    }
}

int askKeyOnGraphics(std::string_view prompt, std::string_view keyList) {
    platform::Graph& graph = platform::host().graph();
    // The strip is saved over the full screen width, so a prompt of any length that fits is undone
    // by one putImage.
    std::vector<std::uint8_t> strip = graph.getImage(0, stripTop, graph.getMaxX(), stripBottom);
    int colour = graph.getColor();
    graph.setFillStyle(platform::fillstyle::solid, graphics::layer().slots.lightGrey);
    // Eight pixels are allowed for each character: a prompt of 10 characters gives a bar from x =
    // 12 to x = 92.
    graph.bar(barLeft, barTop, barLeft + 8 * int(prompt.size()), barBottom);
    graph.setColor(0);
    graph.outTextXY(barLeft, textY, prompt);
    int answer = readListedKey(keyList);
    graph.putImage(0, stripTop, strip, platform::putop::copy);
    graph.setColor(colour);
    return answer;
}

int askKeyOnText(std::string_view prompt, std::string_view keyList) {
    platform::Console& console = platform::host().console();
    std::vector<platform::Cell> saved;
    for (int column = 1; column <= platform::screenColumns; ++column)
        saved.push_back(console.cellAt(column, textRow));
    // Characters past the last screen column are dropped, which keeps putCell within the row that
    // was saved.
    for (std::size_t i = 0; i < prompt.size() && textColumn + int(i) <= platform::screenColumns; ++i)
        console.putCell(textColumn + int(i), textRow,
                        {std::uint8_t(prompt[i]), blackOnLightGrey});
    int answer = readListedKey(keyList);
    for (int column = 1; column <= platform::screenColumns; ++column)
        console.putCell(column, textRow, saved[column - 1]);
    return answer;
}

// Writes a control string; false when the printer cannot take it.
bool sendChecked(std::string_view bytes) {
    // A family may have no string for a step; that counts as success and the port is not even
    // asked for its status.
    if (bytes.empty()) return true;
    platform::PrinterPort& port = platform::host().printer();
    return port.status() == printerReadyStatus && port.write(bytes);
}

}  // namespace

int askKey(std::string_view prompt, std::string_view keyList) {
    promptTone();
    return platform::host().graph().showing() ? askKeyOnGraphics(prompt, keyList)
                                              : askKeyOnText(prompt, keyList);
}

bool finishPrinting() {
    if (platform::host().printer().close()) return true;
    askKey(platform::cp437(" Error de impresora: la impresión no se completó (pulse una tecla) "), "");
    return false;
}

bool printerReady() {
    if (platform::host().printer().status() == printerReadyStatus) return true;
    // Positions 1 and 2 are s and S. The keys n and N (3 and 4) and Esc (0) all cancel.
    const int answer = askKey(platform::cp437(" Impresora no preparada (s:seguir/n:cancelar) "), "sSnN");
    return answer == 1 || answer == 2;
}

int askHalf() {
    // The position is itself the answer: 1 gives 1, 0 gives 10, a gives 11 and j gives 20.
    return askKey(platform::cp437(" Indique en qué mitad del papel imprimir (1/2) : "),
                  "1234567890abcdefghij");
}

bool askFile(std::string_view fileName) {
    // Only the literals are converted; the file name is already in code page 437 and would be
    // garbled by a second conversion.
    std::string prompt = platform::cp437(" Imprimir en Archivo <") + std::string(fileName) +
                         platform::cp437("> (s:Sí,n:Cancelar) ");
    return askKey(prompt, "sn") == 1;
}

bool sendInit() {
    const ControlStrings& control = printerState().control;
    return sendChecked(chartdata::settings().rotatePrint ? control.ctlDumpInitRotated
                                                         : control.ctlDumpInitUpright);
}

void sendReset() { sendChecked(printerState().control.ctlReset); }

bool sendResetChecked() { return sendChecked(printerState().control.ctlReset); }

void sendDumpEnd() { sendChecked(printerState().control.ctlDumpEnd); }

}  // namespace print
