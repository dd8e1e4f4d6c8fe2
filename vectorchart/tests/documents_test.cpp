// The files of the drawings: a listing's pages keep the screen's characters, and a file that
// cannot be written is reported, leaving nothing behind.
#include "vectorchart/documents.h"

#include "platform/codepage.h"
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

namespace vectorchart {
namespace {

using namespace testsupport;

TEST(ListingPages, AsManyPagesAsTheLinesNeedWithTheirCharacters) {
    const WorkingDirectory directory("listing_pages", Contents::empty);
    const int perPage = listingLinesPerPage(a4Page);
    EXPECT_GE(perPage, 60);  // a printer's page of text
    // One line more than a page holds forces a second page: at 60 lines a page these are 61 lines,
    // and the last one stands alone on page 2.
    std::vector<std::string> lines(std::size_t(perPage) + 1, "linea");
    // The listing is handed code page 437 bytes, while the search below is for UTF-8 text, so
    // frames and accents must survive the conversion to be found.
    lines.front() = platform::cp437("╔══ Año, Málaga, Peñíscola ══╗");
    lines.back() = platform::cp437("└─ última línea ─┘");
    const std::vector<PageDrawing> pages = listingPages(lines, a4Page);
    ASSERT_EQ(pages.size(), 2u);
    const std::string pdf = (directory.path() / "listado.pdf").string();
    // A writer returns its failure, so an empty result means success.
    ASSERT_FALSE(writePdf(pdf, a4Page, pages));
    const std::optional<std::string> pdftotext = findProgram("pdftotext");
    ASSERT_TRUE(pdftotext) << "pdftotext (poppler-utils) is needed";
    for (const auto& [page, text] : {std::pair{"1", "╔══ Año, Málaga, Peñíscola ══╗"}, {"2", "└─ última línea ─┘"}}) {
        // Naming the same page as first and last puts that page alone into page.txt, so a line on
        // the wrong page is not found.
        const ProgramRun run = directory.run(*pdftotext, "", std::chrono::seconds(60),
                                             {"-f", page, "-l", page, "-layout", "listado.pdf", "page.txt"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(directory.text("page.txt").find(text), std::string::npos) << directory.text("page.txt");
    }
}

TEST(Documents, AFileThatCannotBeWrittenIsReported) {
    const PageDrawing blank = [](Canvas&) {};
    // The three paths differ only in the extension, so one expected message, ending at the dot,
    // fits them all.
    for (const auto& failure : {writePdf("/nonexistent/carta.pdf", a4Page, {blank}),
                                writePng("/nonexistent/carta.png", a4Page, 1, blank),
                                writeSvg("/nonexistent/carta.svg", a4Page, blank)}) {
        ASSERT_TRUE(failure);
        EXPECT_NE(failure->find("no se puede escribir /nonexistent/carta."), std::string::npos) << *failure;
    }
}

}  // namespace
}  // namespace vectorchart
