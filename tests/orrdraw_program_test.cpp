// orrdraw as a user runs it: the export of a known birth drawn to SVG (read back point by point),
// to PDF (rendered and held against a recorded picture) and to PNG; damaged exports refused with
// their line; the habits of a Linux command.
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

// ORRERY_BINARY_DIR has to expand to a string literal, because the path is formed by joining
// adjacent literals; the same holds for ORRERY_SOURCE_DIR below.
const fs::path orrdrawProgram = ORRERY_BINARY_DIR "/orrdraw/orrdraw";
// Pablo Picasso's chart as orrery's "!" exports it, and its A4 page rendered by pdftoppm.
const fs::path testData = ORRERY_SOURCE_DIR "/tests/data";

// One working directory per test, with a copy of the sample export in it. Tests may overwrite
// f0000.cht there without touching the recorded data, and since the program runs in that
// directory, bare file names in the arguments and in directory.text() mean the same files.
struct Drawing {
    WorkingDirectory directory;
    explicit Drawing(const std::string& name) : directory(name, Contents::empty) {
        fs::copy_file(testData / "picasso.cht", directory.path() / "f0000.cht");
    }
    ProgramRun draw(const std::vector<std::string>& arguments) const {
        return directory.run(orrdrawProgram, "", std::chrono::seconds(60), arguments);
    }
};

// Counter-clockwise from the left, as the wheel counts its angles from the Ascendant.
double wheelAngle(double cx, double cy, double x, double y) {
    // SVG's y grows downwards and x is mirrored here, so left of the centre gives 0, straight
    // below 90, right 180 and straight above -90, which the next line turns into 270.
    const double a = std::atan2(y - cy, cx - x) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

// The shorter way round the circle: 359.9 and 0.1 differ by 359.8, which becomes 0.2. Either
// argument may lie outside 0 to 360, so callers can pass a plain difference of longitudes, even a
// negative one.
double circularDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

// Reading stops at the first token that is not a number, so a spoiled line yields a shorter
// vector, not an error. The "\r" that getline leaves at the end of a line counts as white space
// and does no harm.
std::vector<double> numbersOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> values;
    for (double v; in >> v;) values.push_back(v);
    return values;
}

// The extra points of an export's eleventh line are drawn with their names and their aspects by
// their own orbs: Lilith a degree from the Sun is in conjunction with it.
TEST(Orrdraw, TheExtraPointsOfAnExportAreDrawnWithTheirAspects) {
    const Drawing drawing("orrdraw_extra");
    std::string cht = fileText(testData / "picasso.cht");
    std::istringstream exported(cht);
    std::vector<std::string> lines;
    for (std::string line; std::getline(exported, line);) lines.push_back(line);
    // Fifth line of the export, the longitudes; index 1 is the Sun.
    const double sun = numbersOf(lines.at(4)).at(1);
    char extras[128];
    // Two groups of five fields, each nine characters wide: 90 characters and the line end, well
    // within the buffer. The first two fields of a group are the point's number and its longitude;
    // fmod keeps the latter below 360, so a Sun at 359.5 puts Lilith at 0.5. Points 0 and 1 are
    // expected in the drawing as bodies 16 and 17, after the sixteen bodies 0 to 15 of the
    // longitude line.
    std::snprintf(extras, sizeof extras, "%9d%9.2f%9.2f%9.2f%9.2f%9d%9.2f%9.2f%9.2f%9.2f\r\n", 0,
                  std::fmod(sun + 1, 360), 6.6, -4.0, 3.5, 1, std::fmod(sun + 100, 360), -2.0,
                  1.5, 7.5);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before orrdraw opens it.
    std::ofstream(drawing.directory.path() / "f0000.cht", std::ios::binary) << cht + extras;
    const ProgramRun run = drawing.draw({"f0000.cht", "-o", "carta.svg"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string svg = drawing.directory.text("carta.svg");
    EXPECT_NE(svg.find(R"(<g class="point" data-body="16" data-name="Lilith">)"), std::string::npos);
    EXPECT_NE(svg.find(R"(<g class="point" data-body="17" data-name="Quirón">)"), std::string::npos);
    EXPECT_NE(svg.find(R"(<g class="aspect" data-first="1" data-second="16" data-kind="1">)"),
              std::string::npos);
}

TEST(Orrdraw, SvgHoldsEveryPointWhereTheExportPutsIt) {
    const Drawing drawing("orrdraw_svg");
    const ProgramRun run = drawing.draw({"f0000.cht", "-o", "carta.svg"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string svg = drawing.directory.text("carta.svg");
    std::istringstream exported(fileText(testData / "picasso.cht"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(exported, line);) lines.push_back(line);
    // The ninth line holds the cusps; the first of them is the zero of the wheel's angles.
    const std::vector<double> longitude = numbersOf(lines.at(4)), cusps = numbersOf(lines.at(8));
    // The loop below indexes this vector by body number, up to 15, so a short line must stop the
    // test here.
    ASSERT_EQ(longitude.size(), 16u);

    std::smatch wheel;
    ASSERT_TRUE(std::regex_search(svg, wheel, std::regex(R"re(class="wheel" data-cx="([\d.]+)" data-cy="([\d.]+)")re")));
    const double cx = std::stod(wheel[1]), cy = std::stod(wheel[2]);
    // Groups: 1 body, 2 name, 3 and 4 the start of the point's first path, 5 and 6 the glyph's
    // position, 7 the text of its degrees. [\s\S] stands in for a dot because the dot does not
    // match line ends, and the lazy repeats stop at the nearest glyph and text. A change in the
    // order or the attributes of these SVG elements needs a change here.
    const std::regex point(
        R"re(<g class="point" data-body="(\d+)" data-name="([^"]*)">\n<path d="M([\d.]+) ([\d.]+) )re"
        R"re([\s\S]*?<g class="glyph" data-x="([\d.]+)" data-y="([\d.]+)">[\s\S]*?</g>\n<text[^>]*>([^<]*)</text>)re");
    // The degrees within the sign, as the chart listing of the same birth gives them.
    const std::map<int, std::string> degrees = {
        {0, "10°50&apos;"}, {1, "2°43&apos;"},  {2, "8°13&apos;"},  {3, "24°15&apos;"}, {4, "4°32&apos;"},
        {5, "12°21&apos;"}, {6, "23°33&apos;"}, {7, "9°26&apos;"},  {8, "17°02&apos;"}, {9, "15°31&apos;"},
        {10, "28°39&apos;"}, {13, "11°08&apos;"}, {14, "8°32&apos;"}, {15, "19°25&apos;"},
    };
    std::map<int, bool> seen;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), point); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const int body = std::stoi(m[1]);
        SCOPED_TRACE(m[2].str());
        // Must come before degrees.at() below, which would throw for a body that is not listed,
        // such as 11 or 12.
        ASSERT_TRUE(degrees.count(body));
        seen[body] = true;
        // May be negative: a longitude of 10 with a first cusp at 350 gives -340, which
        // circularDistance treats as 20.
        const double expected = longitude[std::size_t(body)] - cusps[0];
        // The tick on the ring at the point's own longitude, the glyph near it, its degrees.
        EXPECT_NEAR(circularDistance(wheelAngle(cx, cy, std::stod(m[3]), std::stod(m[4])), expected), 0, 0.01);
        // The glyph is only held to within 12 degrees of the longitude, while the tick must meet
        // it to a hundredth.
        EXPECT_LT(circularDistance(wheelAngle(cx, cy, std::stod(m[5]), std::stod(m[6])), expected), 12);
        EXPECT_EQ(m[7].str(), degrees.at(body));
    }
    // Each body seen is known to be in the list, so equal sizes mean that none of the fourteen is
    // missing.
    EXPECT_EQ(seen.size(), degrees.size());
    EXPECT_NE(svg.find(">Pablo Picasso</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Málaga  36°43&apos; N  4°25&apos; O</text>"), std::string::npos);
    EXPECT_NE(svg.find(R"(class="aspect")"), std::string::npos);
}

// A grey picture as pdftoppm writes it (P5, 8 bits).
struct Greymap {
    int width = 0, height = 0;
    std::string pixels;
};
// Gives an empty picture, of width 0, for another format or depth, so that the caller's size
// checks fail. The header is read as four plain tokens and must hold no comment lines.
Greymap readPgm(const std::string& bytes) {
    Greymap map;
    std::istringstream in(bytes);
    std::string magic;
    int maximum = 0;
    in >> magic >> map.width >> map.height >> maximum;
    // Exactly one white-space byte separates the header from the pixels. Skipping more could
    // swallow pixels whose values happen to be white space; skipping none would shift the picture
    // by one.
    in.get();
    if (magic != "P5" || maximum != 255) return {};
    map.pixels.resize(std::size_t(map.width) * std::size_t(map.height));
    in.read(map.pixels.data(), std::streamsize(map.pixels.size()));
    return map;
}

TEST(Orrdraw, PdfPageLooksAsRecorded) {
    const std::optional<std::string> pdftoppm = findProgram("pdftoppm");
    ASSERT_TRUE(pdftoppm) << "pdftoppm (poppler-utils) is needed";
    const Drawing drawing("orrdraw_pdf");
    const ProgramRun run = drawing.draw({"f0000.cht"});  // f0000.pdf, A4
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // pdftoppm adds the page number to the prefix "page", hence page-1.pgm below.
    const ProgramRun render = drawing.directory.run(*pdftoppm, "", std::chrono::seconds(60),
                                                    {"-r", "20", "-gray", "f0000.pdf", "page"});
    ASSERT_EQ(render.exitCode, 0) << render.errors;
    const Greymap page = readPgm(drawing.directory.text("page-1.pgm"));
    const Greymap recorded = readPgm(fileText(testData / "picasso-a4.pgm"));
    ASSERT_EQ(page.width, 166);  // A4 at 20 dots per inch
    ASSERT_EQ(page.height, 234);
    // The comparison runs over both pixel arrays with one index, so the sizes must agree first.
    ASSERT_EQ(page.width, recorded.width);
    ASSERT_EQ(page.height, recorded.height);
    double total = 0;
    std::size_t far = 0;
    for (std::size_t k = 0; k < page.pixels.size(); ++k) {
        // char may be signed, in which case a byte of 200 would read as -56; the casts keep grey
        // values within 0 to 255.
        const int d = std::abs(int(std::uint8_t(page.pixels[k])) - int(std::uint8_t(recorded.pixels[k])));
        total += d;
        // The two measures catch different changes. On these 38844 pixels, 41 that turn from white
        // to black raise the mean by only about 0.27 but exceed the count of 40; a shift of 2
        // everywhere leaves the count at 0 but exceeds the mean.
        far += d > 64;
    }
    const double mean = total / double(page.pixels.size());
    // After a deliberate change of the page, ORRERY_RECORD_PICTURES=1 records the new rendering.
    if (const char* record = std::getenv("ORRERY_RECORD_PICTURES"); record && std::string(record) == "1") {
        fs::copy_file(drawing.directory.path() / "page-1.pgm", testData / "picasso-a4.pgm",
                      fs::copy_options::overwrite_existing);
        // Skipping leaves the test here, so a recording run is not reported as a passed
        // comparison.
        GTEST_SKIP() << "recorded";
    }
    // The same limits as in the two expectations below; change them together, or a failure may
    // leave no picture to look at.
    if (mean > 1 || far > 40)
        keepSnapshot(drawing.directory.path() / "page-1.pgm", "picasso-a4.pgm");
    EXPECT_LE(mean, 1.0);
    EXPECT_LE(far, 40u);
}

// Each byte goes through uint8_t so that a negative char does not spread its sign over the higher
// bits, and is widened before the shift. The bytes 0, 0, 4, 216 give 4 * 256 + 216 = 1240. The
// caller makes sure that four bytes exist from the given position.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

TEST(Orrdraw, PngOfAPageOrOfPixels) {
    const Drawing drawing("orrdraw_png");
    struct Case {
        std::vector<std::string> arguments;
        std::uint32_t width, height;
    };
    // The output name must stay the third argument, since the loop reads the file back by it. The
    // rows also cover an extension in capitals and both ways of writing --size.
    const Case cases[] = {
        {{"f0000.cht", "-o", "a4.png"}, 1240, 1754},  // 150 dots per inch
        {{"f0000.cht", "-o", "letter.PNG", "--size", "letter"}, 1275, 1650},
        {{"f0000.cht", "-o", "web.png", "--size=800x600"}, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[2]);
        const ProgramRun run = drawing.draw(c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const std::string png = drawing.directory.text(c.arguments[2]);
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // A PNG starts with an 8-byte signature, then the length and the type of the IHDR chunk, 4
        // bytes each; so the width lies at 16 and the height at 20.
        EXPECT_EQ(bigEndian(png, 16), c.width);
        EXPECT_EQ(bigEndian(png, 20), c.height);
    }
}

TEST(Orrdraw, DamagedExportsAreRefusedAndNothingIsWritten) {
    const Drawing drawing("orrdraw_damaged");
    const std::string good = drawing.directory.text("f0000.cht");
    std::string renamed = good;
    // Both replacements keep the length, so the file differs from the good one only in these
    // characters. The new name no longer agrees with the control value, while the S makes one
    // longitude unreadable.
    renamed.replace(renamed.find("Pablo"), 5, "Pedro");
    std::string spoiled = good;
    spoiled.replace(spoiled.find("250.83"), 6, "2S0.83");
    struct Case {
        const char* what;
        std::string content;
        const char* says;
    };
    const Case cases[] = {
        {"another name", renamed, "línea 3: el valor de control"},
        {"a longitude spoiled", spoiled, "línea 5: se esperan 16 números"},
        {"cut short", good.substr(0, good.size() / 2), "líneas y una carta exportada tiene 10"},
        {"not text", std::string(3000, '\0'), "no es un archivo de texto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(drawing.directory.path() / "mala.cht", std::ios::binary) << c.content;
        const ProgramRun run = drawing.draw({"mala.cht", "-o", "mala.svg"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errors.find("orrdraw: mala.cht: "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        // The same output name serves every row, so a file written for one would also fail the
        // rows after it.
        EXPECT_FALSE(fs::exists(drawing.directory.path() / "mala.svg"));
    }
    const ProgramRun missing = drawing.draw({"f0009.cht"});
    // A file that cannot be found ends with 2, a file that is found but refused with 1.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.errors, "Runtime error 2: file not found f0009.cht\n");
    // A device that never ends is read no further than an export can be long.
    const ProgramRun endless = drawing.draw({"/dev/zero", "-o", "cero.pdf"});
    EXPECT_EQ(endless.exitCode, 1);
    EXPECT_TRUE(endless.finished);
}

TEST(Orrdraw, CommandLineHabits) {
    const Drawing drawing("orrdraw_habits");
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* output;  // the start of standard output, or of standard error when empty
        const char* errors;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Uso: orrdraw ARCHIVO.cht", ""},
        {{"-h"}, 0, "Uso: orrdraw ARCHIVO.cht", ""},
        {{"--version"}, 0, "orrdraw 1.0\n", ""},
        {{"--colour", "f0000.cht"}, 2, "", "orrdraw: opción desconocida: --colour\nUso:"},
        {{}, 2, "", "orrdraw: falta el archivo de la carta\n"},
        {{"f0000.cht", "otra.cht"}, 2, "", "orrdraw: sobran argumentos\n"},
        {{"f0000.cht", "-o"}, 2, "", "orrdraw: falta el valor de -o\n"},
        {{"f0000.cht", "-o", "carta.jpg"}, 2, "", "orrdraw: la salida debe terminar en .pdf, .svg o .png: carta.jpg\n"},
        {{"f0000.cht", "--size", "a5"}, 2, "", "orrdraw: tamaño no válido: a5\n"},
        {{"f0000.cht", "--size", "10x10"}, 2, "", "orrdraw: tamaño no válido: 10x10\n"},
    };
    for (const Case& c : cases) {
        // back() must not be called on the empty argument list of one of the rows.
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments.back());
        const ProgramRun run = drawing.draw(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // rfind with position 0 looks for the text at the very start only, so the rows give just
        // the beginning of each message.
        EXPECT_EQ(run.output.rfind(c.output, 0), 0u) << run.output;
        EXPECT_EQ(run.errors.rfind(c.errors, 0), 0u) << run.errors;
    }
    // Several rows name a good export and no output file; had one of them been drawn in spite of
    // its error, this default output would exist.
    EXPECT_FALSE(fs::exists(drawing.directory.path() / "f0000.pdf"));
}

}  // namespace
