#include "print/pager.h"

#include "print/printer_state.h"
#include "print_fixture.h"

#include <array>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace print {
namespace {

using testsupport::cp;

// A pager over a pool of its own, as start-up hands it over.
class Pager : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        usePool(40);
    }
    void usePool(int lines) {
        slots_.assign(static_cast<std::size_t>(lines), {});
        std::vector<char*> pointers;
        for (auto& slot : slots_) pointers.push_back(slot.data());
        pagerState() = PagerState();
        pagerState().lines = pointers;
    }
    void fill(int count) {
        clearText();
        for (int n = 1; n <= count; ++n) ASSERT_TRUE(appendLine("linea " + std::to_string(n)));
    }
    // Shows the text with the keys typed, then Esc.
    void show(const std::string& keys) {
        play(keys + "{Esc}");
        showText("PRUEBA");
    }
    bool inverse(int row) const { return attributeAt(2, row) == 0x70; }
    std::string header() const { return screenRow(1).substr(66); }

    std::vector<std::array<char, pagerSlotSize>> slots_;
};

TEST_F(Pager, EmptyTextShowsOneOfNoneAndABlankBody) {
    clearText();
    show("{Down}{PgDn}{End}");
    EXPECT_EQ(screenRow(1), " PRUEBA" + std::string(59, ' ') + "   1 de    0");
    for (int row = 3; row <= 23; ++row) EXPECT_EQ(screenRow(row), "") << row;
    EXPECT_EQ(screenRow(25), "  F3 - Imprimir   F4 - Grabar en disco   ↑↓ - desplazar" +
                                 std::string(12, ' ') + "Esc - Salir");
}

TEST_F(Pager, ScrollingKeys) {
    struct Case {
        int lines;
        const char* keys;
        int firstShown, current;
    };
    std::string downs;
    for (int k = 0; k < 21; ++k) downs += "{Down}";
    const Case cases[] = {
        {21, downs.c_str(), 1, 21},            // fits: no scrolling
        {22, downs.c_str(), 2, 22},            // Down on line 21 scrolls by one line
        {22, "{End}", 22, 22},                 // End moves the view by whole screens
        {40, "{PgDn}{PgDn}", 22, 40},          // Page Down stops at the last line
        {40, "{PgDn}{Up}{Up}", 20, 20},        // Up above the first line shown scrolls back
        {40, "{PgDn}{PgDn}{Home}", 1, 1},
        {40, "{End}{PgUp}", 1, 19},            // from first line 22: the page before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        fill(c.lines);
        show(c.keys);
        EXPECT_EQ(screenRow(3), " linea " + std::to_string(c.firstShown));
        const int currentRow = 3 + c.current - c.firstShown;
        EXPECT_EQ(screenRow(currentRow), " linea " + std::to_string(c.current));
        for (int row = 3; row <= 23; ++row) EXPECT_EQ(inverse(row), row == currentRow) << row;
        EXPECT_EQ(header(), (c.current < 10 ? "   " : "  ") + std::to_string(c.current) + " de   " +
                                std::to_string(c.lines));
    }
}

TEST_F(Pager, PageUpNearTheTopKeepsTheCurrentLinesRow) {
    fill(40);
    // Down to line 25 (first line shown 5), back up to line 10, then Page Up.
    std::string keys;
    for (int k = 0; k < 24; ++k) keys += "{Down}";
    for (int k = 0; k < 15; ++k) keys += "{Up}";
    show(keys + "{snap before}{PgUp}");
    EXPECT_NE(readFile("before.txt").find("  10 de   40"), std::string::npos);
    EXPECT_EQ(readFile("before.txt").find("linea 4\n"), std::string::npos);  // from line 5
    EXPECT_EQ(screenRow(3), " linea 1");
    EXPECT_TRUE(inverse(8));
    EXPECT_EQ(screenRow(8), " linea 6");
    EXPECT_EQ(header(), "   6 de   40");
}

TEST_F(Pager, LineOperations) {
    usePool(12);
    clearText();
    EXPECT_TRUE(setLine(10, "diez"));
    EXPECT_EQ(lineCount(), 10);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(getLine(n), "") << n;
    EXPECT_EQ(getLine(10), "diez");
    EXPECT_EQ(getLine(11), "");  // above the count
    EXPECT_EQ(getLine(0), "");

    EXPECT_FALSE(setLine(13, "fuera"));  // beyond MAXLIN
    EXPECT_FALSE(setLine(0, "fuera"));
    EXPECT_EQ(lineCount(), 10);

    EXPECT_TRUE(setLine(1, std::string(250, 'x')));
    EXPECT_EQ(getLine(1), std::string(pagerLineWidth, 'x'));

    EXPECT_TRUE(insertLine(10, "nueve y medio"));
    EXPECT_EQ(getLine(10), "nueve y medio");
    EXPECT_EQ(getLine(11), "diez");
    EXPECT_FALSE(insertLine(12, "tras el final"));  // only within the text
    EXPECT_TRUE(insertLine(1, "primera"));
    EXPECT_EQ(lineCount(), 12);
    EXPECT_FALSE(insertLine(1, "sin sitio"));  // the pool is full
    EXPECT_EQ(getLine(12), "diez");

    EXPECT_TRUE(deleteLine(1));
    EXPECT_EQ(getLine(1), std::string(pagerLineWidth, 'x'));
    EXPECT_EQ(lineCount(), 11);
    EXPECT_FALSE(deleteLine(12));
    EXPECT_FALSE(deleteLine(0));
}

TEST_F(Pager, PrintingInPages) {
    struct Case {
        std::uint8_t family;
        int topMargin, emptyAfterPage;
        const char* pageEnd;  // what follows the last line of a page
    };
    const Case cases[] = {{family::ibmNlq, 3, 8, ""}, {family::pagePrinter, 2, 0, "\f"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.family));
        std::filesystem::remove(printerFile());
        usePool(120);
        fill(110);
        printerState().printerFamily = c.family;
        startPlatform("x{Enter}{snap asked} ");
        printText();
        EXPECT_NE(readFile("asked.txt").find("  Prepare la impresora y pulse <espacio>"),
                  std::string::npos);
        std::string expected;
        for (int page = 0; page < 2; ++page) {
            for (int k = 0; k < c.topMargin; ++k) expected += "\r\n";
            for (int n = 1; n <= 55; ++n)
                expected += "    linea " + std::to_string(page * 55 + n) + "\r\n";
            expected += c.pageEnd;
            for (int k = 0; k < c.emptyAfterPage; ++k) expected += "\r\n";
        }
        EXPECT_EQ(readFile("lpt1.prn"), expected);
    }
}

TEST_F(Pager, PrintingFromThePagerAndBackToIt) {
    fill(3);
    show("{F3} {snap after}");
    EXPECT_EQ(readFile("lpt1.prn"), "\r\n\r\n\r\n    linea 1\r\n    linea 2\r\n    linea 3\r\n");
    EXPECT_EQ(screenRow(3), " linea 1");  // the pager is drawn again
}

TEST_F(Pager, SavingThroughTheDialog) {
    fill(2);
    show("{F4}{Enter}");  // texto.int does not exist: it is created
    EXPECT_EQ(readFile("texto.int"), "linea 1\r\nlinea 2\r\n");
    EXPECT_EQ(screenRow(3), " linea 1");

    fill(1);
    show("{F4}{Enter}sa");  // it exists: "Desea usarlo" yes, then append
    EXPECT_EQ(readFile("texto.int"), "linea 1\r\nlinea 2\r\nlinea 1\r\n");

    show("{F4}{Enter}se");  // write over it
    EXPECT_EQ(readFile("texto.int"), "linea 1\r\n");

    show("{F4}{Esc}");  // nothing is written
    EXPECT_EQ(readFile("texto.int"), "linea 1\r\n");

    // No name, or the name of a folder, is asked again.
    std::filesystem::create_directory(directory_ / "carpeta");
    show("{F4}{Space}{Enter}carpeta{Enter}{Esc}");
    EXPECT_TRUE(std::filesystem::is_directory(directory_ / "carpeta"));
    std::filesystem::remove(directory_ / "carpeta");

    // Another name becomes the default of the next save.
    show("{F4}otro.txt{Enter}");
    EXPECT_EQ(readFile("otro.txt"), "linea 1\r\n");
    EXPECT_EQ(pagerState().textFileName, "otro.txt");
    fill(2);
    show("{F4}{Enter}se");
    EXPECT_EQ(readFile("otro.txt"), "linea 1\r\nlinea 2\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_),
                            std::filesystem::directory_iterator()),
              2);  // texto.int and otro.txt: no temporary file stays
}

// A save that cannot be made is said, and the pager goes on with its text: a missing folder, a
// read-only folder, a device, a full disk (here a limit on the size of files).
TEST_F(Pager, ASaveThatFailsIsSaidAndThePagerGoesOn) {
    std::filesystem::create_directory(directory_ / "solo_lectura");
    std::filesystem::permissions(directory_ / "solo_lectura", std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::owner_exec);
    std::filesystem::create_symlink("/dev/null", directory_ / "nulo.txt");
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"no\\existe\\texto.int", "(path not found)"},
        {"nulo.txt", "(access denied)"},
        {"solo_lectura\\texto.int", "(access denied)"},
    };
    const auto saysWhenSaved = [this](const std::string& name, const std::string& says) {
        pagerState().textFileName.clear();
        show("{F4}" + name + "{Enter}{snap said}{Enter}{snap after}");
        return readFile("said.txt").find("No se pudo grabar el archivo " + name + " " + says) !=
                   std::string::npos &&
               screenRow(3).starts_with(" linea 1");  // the pager again, its text kept
    };
    fill(2);
    for (const Case& c : cases) {
        if (std::string(c.name).starts_with("solo") && ::geteuid() == 0) continue;  // root writes anywhere
        EXPECT_TRUE(saysWhenSaved(c.name, c.says)) << c.name << "\n" << readFile("said.txt");
    }
    EXPECT_EQ(std::filesystem::read_symlink(directory_ / "nulo.txt"), "/dev/null");
    const auto saysOnAFullDisk = [&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Room for the snapshots, not for the text.
        clearText();
        for (int n = 1; n <= 40; ++n) appendLine("linea " + std::to_string(n) + std::string(190, '.'));
        const rlimit limit{6000, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return saysWhenSaved("texto.int", "(disk write error)");
    };
    EXPECT_EXIT(std::exit(saysOnAFullDisk() ? 0 : 1), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists(directory_ / "texto.int"));
}

}  // namespace
}  // namespace print
