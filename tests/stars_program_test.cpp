// The star commands and the world map as a user reaches them: the built program, headless, in a
// working directory of its own, on the default chart (1990 January 5, 12:30 in Madrid, where the
// Sun stands at 14 Cap 52 with omicron Sagittarii 0.02 degrees away).
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class StarCommands : public ::testing::Test {
protected:
    // The keys after the form has accepted the default chart, then the end of the session; the
    // exit code.
    int run(const std::string& keys) {
        return directory_.run(orreryProgram, "{PgDn}" + keys + "fS").exitCode;
    }
    std::string snapshot(const std::string& name) { return directory_.text(name + ".txt"); }
    fs::path png(const std::string& name) { return path() / (name + ".png"); }
    bool samePicture(const std::string& a, const std::string& b) { return sameFile(png(a), png(b)); }
    void keep(const std::string& name) {
        ASSERT_TRUE(fs::exists(png(name))) << name;
        keepSnapshot(png(name), "stars_" + name + ".png");
    }
    const fs::path& path() const { return directory_.path(); }

private:
    WorkingDirectory directory_{"stars"};
};

TEST_F(StarCommands, StarsNearTheSunAreListedByDistanceWithinTheOrb) {
    // "e", the Sun, every star, the offered orb of 1 degree.
    ASSERT_EQ(run("eet{Enter}{snap near}{Esc}"), 0);
    const std::vector<std::string> lines = linesOf(snapshot("near"));
    ASSERT_GT(lines.size(), 4u);
    EXPECT_NE(lines[0].find("Estrellas a menos de 1.00° de El Sol ( 14 Cap 52.2 )"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(snapshot("near").find(" Manubrij             omi Sgr      3.76   14 Cap 51.3    0 N 52    0.02"),
              std::string::npos)
        << snapshot("near");
    double previous = 0;
    for (std::size_t i = 3; i < lines.size() && lines[i].size() > 70; ++i) {
        const double distance = std::stod(lines[i].substr(lines[i].size() - 7));
        EXPECT_LE(distance, 1.0) << lines[i];
        EXPECT_GE(distance, previous) << lines[i];
        previous = distance;
    }
}

// With Lilith chosen in the display options the chooser of "e" offers her after the sixteen
// points, and the stars near her are listed; without the option she is not offered.
TEST_F(StarCommands, TheStarsNearAnExtraPointShown) {
    ASSERT_EQ(run("e{snap chooser}{Esc}oi{Esc}e{snap offered}Lt{Enter}{snap near}{Esc}"), 0);
    EXPECT_EQ(snapshot("chooser").find("Lilith"), std::string::npos);
    EXPECT_NE(snapshot("offered").find("Lilith"), std::string::npos);
    const std::string near = snapshot("near");
    // Lilith stands at 6 Sco 54.6 in the default chart, as its listing gives her.
    EXPECT_NE(near.find("Estrellas a menos de 1.00° de Lilith (  6 Esc 54.6 )"), std::string::npos)
        << near;
}

// By default "e" keeps to the principal stars, each within the orb of its brightness, and the
// royal star beside the Sun of 22 August 1990 comes near the top; the orb is offered again.
TEST_F(StarCommands, PrincipalStarsNearTheSunComeByDistanceWithinTheOrbOfTheirBrightness) {
    std::string birth = "m";
    for (const char* field : {"Agosto", "22/8/1990", "12:00:00", "0:15", "Madrid", "", "", "", "-2:00"})
        birth += std::string(field) + "{Enter}";
    ASSERT_EQ(run(birth + "eep0.5{Enter}{snap principal}{Esc}eep{snap again}{Esc}{Esc}"), 0);
    const std::vector<std::string> lines = linesOf(snapshot("principal"));
    ASSERT_GT(lines.size(), 4u);
    EXPECT_NE(lines[0].find("Estrellas principales cerca de El Sol"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("Mag. hasta 4.0 o con nombre; orbe 1.25° a mag. 1, 0.50° a mag. 4"), std::string::npos)
        << lines[2];
    const std::vector<std::string> stars(lines.begin() + 4, lines.end());
    const auto regulus = std::find_if(stars.begin(), stars.end(), [](const std::string& line) {
        return line.find("Régulo") != std::string::npos;
    });
    ASSERT_NE(regulus, stars.end()) << snapshot("principal");
    EXPECT_LT(regulus - stars.begin(), 5) << snapshot("principal");
    double previous = 0;
    // Name, designation, magnitude, longitude, latitude, distance.
    const std::regex starLine(R"(^ (.{20}) .{11} *(-?\d+\.\d\d) .* (\d+\.\d\d)$)");
    for (const std::string& line : stars) {
        std::smatch m;
        if (!std::regex_search(line, m, starLine)) continue;
        const double magnitude = std::stod(m[2]);
        const double distance = std::stod(m[3]);
        EXPECT_TRUE(magnitude <= 4 || m[1].str().find_first_not_of(' ') != std::string::npos) << line;
        EXPECT_LE(distance, 0.5 * std::max(0.25, 3 - magnitude / 2) + 0.005) << line;
        EXPECT_GE(distance, previous) << line;
        previous = distance;
    }
    EXPECT_NE(snapshot("again").find("0.5"), std::string::npos) << snapshot("again");
}

// The point chooser opens on the point chosen last, in "e" and in the other commands that ask
// for a point.
TEST_F(StarCommands, ThePointChooserOpensOnThePointChosenLast) {
    // "R" asks over the data listing, on the text screen the snapshot shows.
    ASSERT_EQ(run("emt{Enter}{Esc}e{snap again}{Enter}t{Enter}{snap list}{Esc}dR{snap returns}{Esc}"), 0);
    EXPECT_NE(snapshot("again").find("►m - Marte"), std::string::npos) << snapshot("again");
    EXPECT_NE(snapshot("list").find("de Marte"), std::string::npos) << snapshot("list");
    EXPECT_NE(snapshot("returns").find("►m - Marte"), std::string::npos) << snapshot("returns");
}

TEST_F(StarCommands, EveryStarToTheChosenMagnitudeComesInOrderOfLongitude) {
    // "Z" "b": magnitude 2.0; then the whole list in the pager, a page and the next.
    ASSERT_EQ(run("Zb{snap chosen}E{snap first}{PgDn}{snap second}{Esc}"), 0);
    for (const char* page : {"first", "second"}) {
        SCOPED_TRACE(page);
        const std::vector<std::string> lines = linesOf(snapshot(page));
        ASSERT_GT(lines.size(), 10u);
        EXPECT_NE(lines[0].find("Estrellas hasta la magnitud 2.0, por longitud"), std::string::npos);
        double previous = -1;
        // Magnitude, then the longitude's degrees and sign (the names before them may hold
        // letters of two bytes).
        const std::regex columns(R"( (-?\d+\.\d\d) +(\d+) (Ari|Tau|Gem|Can|Leo|Vir|Lib|Esc|Sag|Cap|Acu|Pis) )");
        constexpr std::string_view signs = "AriTauGemCanLeoVirLibEscSagCapAcuPis";
        int rows = 0;
        for (std::size_t i = 3; i < lines.size(); ++i) {
            std::smatch m;
            if (!std::regex_search(lines[i], m, columns)) continue;
            ++rows;
            EXPECT_LE(std::stod(m[1]), 2.0) << lines[i];
            const double longitude =
                static_cast<double>(signs.find(m[3].str()) / 3 * 30) + std::stod(m[2]);
            EXPECT_GE(longitude, previous) << lines[i];
            previous = longitude;
        }
        EXPECT_GT(rows, 10);
    }
    EXPECT_NE(snapshot("first"), snapshot("second"));
    EXPECT_NE(snapshot("first").find("Aldebar"), std::string::npos);
}

TEST_F(StarCommands, AListLongerThanThePagerEndsSayingHowManyStarsItLeavesOut) {
    // "Z" "j": magnitude 6.0, some 5 000 stars; the pager holds 1 024 lines at most.
    ASSERT_EQ(run("ZjE{End}{snap last}{Esc}"), 0);
    const std::regex leftOut(R"(\.\.\. y (\d+) estrellas m)");
    std::smatch m;
    const std::string last = snapshot("last");
    ASSERT_TRUE(std::regex_search(last, m, leftOut)) << last;
    EXPECT_GT(std::stoi(m[1]), 3000);
}

TEST_F(StarCommands, TheSkyDisplaysAndEachModeOfTheWorldMapDrawTheirOwnPictures) {
    ASSERT_EQ(run("z{snap sky}l{snap equator}th{snap map_horizon}tz{snap map_meridians}"
                  "ta{snap map_both}t0{snap map_fine}t5{snap map_coarse}"),
              0);
    const char* pictures[] = {"sky", "equator", "map_horizon", "map_meridians", "map_both",
                              "map_fine", "map_coarse"};
    for (const char* name : pictures) keep(name);
    for (std::size_t a = 0; a < std::size(pictures); ++a)
        for (std::size_t b = a + 1; b < std::size(pictures); ++b)
            EXPECT_FALSE(samePicture(pictures[a], pictures[b])) << pictures[a] << " " << pictures[b];
}

TEST_F(StarCommands, InSynastryTheMapAddsTheSecondChartsLines) {
    // Chart #2 as the form offers it: its glyphs come at the foot of its meridians.
    ASSERT_EQ(run("ta{snap single}S{PgDn}ta{snap both_charts}"), 0);
    keep("both_charts");
    EXPECT_FALSE(samePicture("single", "both_charts"));
}

TEST_F(StarCommands, EscapeInTheMapMenuBringsTheWheelBack) {
    ASSERT_EQ(run("{snap wheel}t{Esc}{snap back}"), 0);
    EXPECT_TRUE(samePicture("wheel", "back"));
}

TEST_F(StarCommands, DamagedFilesAreSaidOnTheStatusLineAndTheMapDrawsWhatItCouldRead) {
    std::ofstream(path() / "starsd.num", std::ios::binary) << "no es un catalogo\r\n";
    const std::string map = fileText(path() / "mundi.rlb");
    std::ofstream(path() / "mundi.rlb", std::ios::binary) << map.substr(0, map.size() / 2);
    // The data listing first, so that the word comes on the text screen.
    ASSERT_EQ(run("deet{Enter}{snap stars}t0{snap half}"), 0);
    EXPECT_NE(snapshot("stars").find("Sin datos de estrellas : "), std::string::npos)
        << snapshot("stars");
    EXPECT_TRUE(fs::exists(png("half")));
    std::ofstream(path() / "mundi.rlb", std::ios::binary) << "RLB1";
    ASSERT_EQ(run("dt0{snap none}"), 0);
    EXPECT_NE(snapshot("none").find("Sin datos del mapa : "), std::string::npos);
}

}  // namespace
