// The client PDF: "#" sends the prints to cartaNNN.pdf; "p" writes the vector wheel of the chart,
// "i" adds the listing as text pages, a new "p" starts the next file.
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testsupport;

const std::string picasso =
    "Pablo Picasso{Enter}25/10/1881{Enter}23:15:00{Enter}0:15{Enter}Málaga{Enter}{Enter}{Enter}{Enter}"
    "0:17:40{Enter}{wait}";
// "#", output "s", PDF "p", out of the menu.
const std::string toPdf = "#sp{Esc}{wait}";

int pagesOf(const WorkingDirectory& directory, const std::string& pdf) {
    const std::optional<std::string> pdfinfo = findProgram("pdfinfo");
    EXPECT_TRUE(pdfinfo) << "pdfinfo (poppler-utils) is needed";
    const ProgramRun run = directory.run(*pdfinfo, "", std::chrono::seconds(60), {pdf});
    const std::size_t at = run.output.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(run.output.substr(at + 6));
}

std::string textOf(const WorkingDirectory& directory, const std::string& pdf, int page) {
    const std::optional<std::string> pdftotext = findProgram("pdftotext");
    EXPECT_TRUE(pdftotext) << "pdftotext (poppler-utils) is needed";
    const std::string number = std::to_string(page);
    directory.run(*pdftotext, "", std::chrono::seconds(60), {"-f", number, "-l", number, "-layout", pdf, "page.txt"});
    return directory.text("page.txt");
}

TEST(ClientPdf, WheelThenListingThenANewFile) {
    const WorkingDirectory directory("client_pdf");
    // "p" asks for the file as a dump to a file does ("s" agrees), "d" lists, "i" adds the
    // listing; the second "p" starts carta002.pdf.
    const ProgramRun run = directory.run(orreryProgram, picasso + toPdf + "ps{wait}d{wait}i{wait}1{wait}ps{wait}fs");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(pagesOf(directory, "carta001.pdf"), 2);
    const std::string wheel = textOf(directory, "carta001.pdf", 1);
    EXPECT_NE(wheel.find("Pablo Picasso"), std::string::npos) << wheel;
    EXPECT_NE(wheel.find("Málaga 36°43' N 4°25' O"), std::string::npos) << wheel;
    EXPECT_NE(wheel.find("Casas: PLACIDUS"), std::string::npos);
    EXPECT_NE(wheel.find("Posiciones"), std::string::npos);
    // The key bar of the screen is no part of the printed chart.
    EXPECT_EQ(wheel.find("Interpretar"), std::string::npos);
    EXPECT_EQ(wheel.find("Ayuda"), std::string::npos);
    const std::string listing = textOf(directory, "carta001.pdf", 2);
    EXPECT_NE(listing.find("Pablo Picasso 23h 15m"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Málaga 36:43 N"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Casas (PLACIDUS)"), std::string::npos);
    EXPECT_NE(listing.find("El Sol        2 Esc 42.8"), std::string::npos) << listing;
    EXPECT_EQ(pagesOf(directory, "carta002.pdf"), 1);
    // Nothing went to the printer.
    EXPECT_FALSE(fs::exists(directory.path() / "lpt1.prn"));
}

}  // namespace
