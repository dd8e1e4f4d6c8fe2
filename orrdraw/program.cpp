/*
 * Turns a command line into one drawing of a chart export and an exit code. The arguments become
 * either a DrawRequest or a ready CommandReply, which runOrrdraw prints without touching a file.
 * For a request, draw() reads and parses the export, replaces the shared orb table from the
 * working directory, builds the picture and its colours, and hands a page-drawing function to the
 * writer of the chosen format. Problems with the arguments end before any file is opened, and a
 * refused export ends before an output is written.
 */
#include "orrdraw/program.h"

#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "platform/command_habits.h"
#include "platform/runtime_error.h"
#include "graphics/wheel_colours.h"
#include "vectorchart/chart_picture.h"
#include "vectorchart/documents.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace orrdraw {

namespace {

constexpr std::string_view programName = "orrdraw";

constexpr std::string_view usage =
    "Uso: orrdraw ARCHIVO.cht [-o SALIDA.pdf|SALIDA.svg|SALIDA.png] [--size a4|letter|ANCHOxALTO]\n"
    "Dibuja en vectores la carta que exporta orrery con la tecla \"!\" (fNNNN.cht): la rueda con los\n"
    "signos, las cúspides, los puntos con sus grados, los aspectos y la tabla de posiciones.\n"
    "  -o SALIDA      el archivo que se escribe, por su extensión (por omisión ARCHIVO.pdf)\n"
    "  --size TAMAÑO  a4 (por omisión) o letter, o ANCHOxALTO en puntos (PDF, SVG) o en\n"
    "                 píxeles (PNG; una página a4 o letter sale a 150 puntos por pulgada)\n"
    "Códigos de salida: 0 dibujada, 1 carta rechazada o salida no escrita, 2 línea de órdenes\n"
    "incorrecta o archivo no encontrado.\n";

// A point is 1/72 inch, so a side of 612 points becomes 1275 pixels.
constexpr double pngPixelsPerPoint = 150.0 / 72;
// The same limits hold for a side in points and in pixels.
constexpr double smallestSide = 100, largestSide = 20000;

// The message and the usage both go to the error text, so standard output stays empty.
CommandReply mistake(const std::string& what) {
    return {2, {}, std::string(programName) + ": " + what + "\n" + std::string(usage)};
}

std::string lowered(std::string text) {
    // Going through unsigned char matters for accented names: tolower is undefined for a negative
    // char other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<Format> formatOf(const std::string& name) {
    const std::string lower = lowered(name);
    for (const auto& [ending, format] : {std::pair{".pdf", Format::pdf}, {".svg", Format::svg}, {".png", Format::png}})
        if (lower.size() > 4 && lower.ends_with(ending)) return format;
    return std::nullopt;
}

// "a4", "letter" or "WxH".
bool readSize(const std::string& text, DrawRequest& request) {
    const std::string lower = lowered(text);
    if (lower == "a4") return request.page = vectorchart::a4Page, true;
    if (lower == "letter") return request.page = vectorchart::letterPage, true;
    double width = 0, height = 0;
    char x = 0, extra = 0;
    // The fourth conversion is there to catch trailing text: "800x600" fills three fields,
    // "800x600pt" fills four and is refused, and "800x" fills only two.
    if (std::sscanf(lower.c_str(), "%lf%c%lf%c", &width, &x, &height, &extra) != 3 || x != 'x') return false;
    // Asking for what is valid and negating it also refuses a NaN, which %lf can read and which
    // fails every comparison.
    if (!(width >= smallestSide && width <= largestSide && height >= smallestSide && height <= largestSide))
        return false;
    request.page = {width, height};
    // Only the PNG writer's scale looks at this flag; for PDF and SVG the same numbers are points.
    request.pixelSize = true;
    return true;
}

// A dot counts as an extension only after the last slash: "f0001.cht" gives "f0001.pdf", but
// "cartas.d/f0001" gives "cartas.d/f0001.pdf".
std::string defaultOutput(const std::string& input) {
    const std::size_t slash = input.find_last_of('/');
    const std::size_t dot = input.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? input.substr(0, dot) : input) + ".pdf";
}

// The run-time error of a file that cannot be opened or read.
int openFailure(int error) {
    if (error == ENOENT) return platform::runtime::fileNotFound;
    if (error == ENOTDIR) return platform::runtime::pathNotFound;
    if (error == EACCES || error == EPERM) return platform::runtime::accessDenied;
    return platform::runtime::diskRead;
}

// The code is returned as well as printed because draw() passes it on as the exit code.
int reportRuntimeError(int code, const std::string& name) {
    std::cerr << platform::runtimeErrorLine(code, name) << std::endl;
    return code;
}

}  // namespace

std::variant<DrawRequest, CommandReply> readCommandLine(const std::vector<std::string>& arguments) {
    DrawRequest request;
    std::vector<std::string> rest;
    std::string size;
    // Options may stand before or after the input, and a repeated one takes its last value.
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        const bool output = argument == "-o", sizeOption = argument == "--size";
        if (output || sizeOption) {
            // This check must precede the ++k below, which would otherwise read past the last
            // argument.
            if (k + 1 == arguments.size()) return mistake("falta el valor de " + argument);
            (output ? request.output : size) = arguments[++k];
        } else if (argument.starts_with("--size=")) {
            size = argument.substr(7);
        } else {
            rest.push_back(argument);
        }
    }
    // Asked before the input is counted, so a request answered here needs no chart file. Only
    // arguments that are neither options nor their values are passed on.
    if (const auto answer = platform::commandAnswer(programName, rest, usage))
        return CommandReply{answer->exitCode, answer->output, answer->errors};
    if (rest.size() != 1) return mistake(rest.empty() ? "falta el archivo de la carta" : "sobran argumentos");
    request.input = rest.front();
    // The default is filled in before the format is chosen, since the format always comes from the
    // output's ending.
    if (request.output.empty()) request.output = defaultOutput(request.input);
    const std::optional<Format> format = formatOf(request.output);
    if (!format) return mistake("la salida debe terminar en .pdf, .svg o .png: " + request.output);
    request.format = *format;
    if (!size.empty() && !readSize(size, request)) return mistake("tamaño no válido: " + size);
    return request;
}

int draw(const DrawRequest& request) {
    std::ifstream in(request.input, std::ios::binary);
    // errno is read straight after the failed open, before another call can change it.
    if (!in) return reportRuntimeError(openFailure(errno), request.input);
    // One byte more than the limit is asked for, so an export that is too long differs in length
    // from one that just fits.
    std::string content(vectorchart::maxExportBytes + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A file shorter than the buffer sets the end and fail bits in the normal course, so only
    // bad() means a read error; gcount() then gives the true length.
    if (in.bad()) return reportRuntimeError(platform::runtime::diskRead, request.input);
    content.resize(static_cast<std::size_t>(in.gcount()));
    const vectorchart::ExportReading reading = vectorchart::parseExportText(content);
    if (const auto* fault = std::get_if<vectorchart::ExportFault>(&reading)) {
        std::cerr << programName << ": " << request.input << ": ";
        // A fault whose line is not positive is printed without a line number.
        if (fault->line > 0) std::cerr << "línea " << fault->line << ": ";
        std::cerr << fault->reason << "; no se dibuja\n";
        return 1;
    }
    // The orbs and the drawn points of the working directory's orb file, as orrery uses them.
    chartdata::orbTable() = chartdata::readOrbFile("orr.orb").valueOrStop();
    // This must follow the assignment above, as the picture is made with the table just loaded.
    const vectorchart::ChartPicture picture =
        vectorchart::pictureOf(std::get<vectorchart::ChartExport>(reading), chartdata::orbTable());
    const chartdata::Settings& settings = chartdata::settings();
    const vectorchart::PaperColours colours =
        vectorchart::paperColours(graphics::wheelColoursOf(settings), settings.paletteRgb);
    // The function holds references to locals of draw(), so it may only be called before draw()
    // returns, as the writers below do.
    const vectorchart::PageDrawing page = [&](vectorchart::Canvas& canvas) {
        vectorchart::drawChartPage(canvas, picture, colours, request.page);
    };
    // The three writers share one convention: empty means written, otherwise the text is the
    // reason.
    std::optional<std::string> failure;
    switch (request.format) {
    case Format::pdf: failure = vectorchart::writePdf(request.output, request.page, {page}); break;
    case Format::svg: failure = vectorchart::writeSvg(request.output, request.page, page); break;
    case Format::png:
        // A size given as numbers is already in pixels and is scaled by 1; a named page is in
        // points and needs the 150 dpi factor.
        failure = vectorchart::writePng(request.output, request.page, request.pixelSize ? 1 : pngPixelsPerPoint, page);
        break;
    }
    if (failure) {
        std::cerr << programName << ": " << *failure << "\n";
        return 1;
    }
    return 0;
}

int runOrrdraw(const std::vector<std::string>& arguments) {
    const auto command = readCommandLine(arguments);
    if (const auto* reply = std::get_if<CommandReply>(&command)) {
        // Both texts are printed whatever the exit code; an empty one adds nothing to its stream.
        std::cout << reply->output;
        std::cerr << reply->errors;
        return reply->exitCode;
    }
    return draw(std::get<DrawRequest>(command));
}

}  // namespace orrdraw
