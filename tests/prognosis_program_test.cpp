// The prognosis as a user runs it: orrery headless on a key script lists a year of transits of
// the built-in chart, shows a progressed chart for a date and draws the transit graph, each
// checked against the engine's own positions.
#include "astro/angles.h"
#include "astro/ayanamsa.h"
#include "astro/time.h"
#include "chart/chart_computation.h"
#include "chart/progressions.h"
#include "chart/transits.h"
#include "platform/codepage.h"
#include "testsupport/program_run.h"
#include "testsupport/recorded_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::orreryProgram;
using testsupport::ProgramRun;
using testsupport::WorkingDirectory;
using testsupport::utf8Lines;

// The built-in chart is the moment of ORRERY_NOW at the home place: past the missing-file screens
// and the birth form.
const std::string pastTheForm = "{Space}{Space}{Space}{PgDn}";
constexpr int birthYear = 1990, birthMonth = 1, birthDay = 5, birthHour = 12, birthMinute = 30;

// The names the lists give the bodies and the aspects.
const std::map<std::string, int> bodyOfName = {
    {"Nodo", 0}, {"Sol", 1}, {"Luna", 2}, {"Mercurio", 3}, {"Venus", 4}, {"Marte", 5},
    {"Júpiter", 6}, {"Saturno", 7}, {"Urano", 8}, {"Neptuno", 9}, {"Plutón", 10},
    {"Quirón", chart::extraPointIndex(chart::chiron)},
};
const std::map<std::string, double> angleOfAspect = {
    {"conjunción", 0}, {"trígono", 120}, {"sextil", 60}, {"quintil", 72},
    {"biquintil", 144}, {"semisextil", 30}, {"oposición", 180}, {"cuadratura", 90},
    {"sesquicuad.", 135}, {"semicuad.", 45}, {"quincuncio", 150},
};

// A zone's local time as Python's zoneinfo gives it over the system's tzdata (2025b): from each
// moment of universal time on, the hours its clocks are ahead of Greenwich.
struct ZoneChange {
    int year, month, day, hour;  // universal time
    double hoursEast;
};
using ZoneHistory = std::vector<ZoneChange>;
const ZoneHistory madrid = {
    {1990, 1, 1, 0, 1}, {1990, 3, 25, 1, 2}, {1990, 9, 30, 1, 1}, {1991, 3, 31, 1, 2}, {1991, 9, 29, 1, 1},
    {2027, 1, 1, 0, 1}, {2027, 3, 28, 1, 2}, {2027, 10, 31, 1, 1},
};
const ZoneHistory universalTime = {{1900, 1, 1, 0, 0}};
const ZoneHistory buenosAires = {{2027, 1, 1, 0, -3}};

// The universal day number of a local day number on the clocks of a zone (a time they showed
// twice is taken the first time).
double universalOfLocal(double local, const ZoneHistory& zone) {
    for (std::size_t k = 0; k < zone.size(); ++k) {
        const ZoneChange& c = zone[k];
        const double universal = local - c.hoursEast / 24;
        const double from = astro::dayNumber(c.year, c.month, c.day, c.hour, 0, 0);
        const bool last = k + 1 == zone.size();
        const double to = last ? HUGE_VAL
                               : astro::dayNumber(zone[k + 1].year, zone[k + 1].month,
                                                  zone[k + 1].day, zone[k + 1].hour, 0, 0);
        if (universal >= from && universal < to) return universal;
    }
    ADD_FAILURE() << "no period of the zone holds local day " << local;
    return local;
}

struct ListedTransit {
    double universalDay = 0;
    int body = 0, natalPoint = 0;
    double angle = 0;
    bool retrograde = false;
};

// The event lines of a list: local date and time, body, "R" or not, aspect, natal point.
std::vector<ListedTransit> listedTransits(const std::string& list, const ZoneHistory& zone) {
    const std::regex line(
        R"((\d\d)/(\d\d)/(\d{4}) (\d\d):(\d\d)  (\S+) +(R?) +(\S+) +(\S+) +(\d\d/\d\d/\d{4})? - )");
    std::vector<ListedTransit> found;
    std::istringstream lines(list);
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        if (!std::regex_search(text, m, line)) continue;
        ListedTransit t;
        t.universalDay = universalOfLocal(astro::dayNumber(std::stoi(m[3]), std::stoi(m[2]),
                                                           std::stoi(m[1]), std::stoi(m[4]),
                                                           std::stoi(m[5]), 0),
                                          zone);
        const bool named =
            bodyOfName.count(m[6]) && angleOfAspect.count(m[8]) && bodyOfName.count(m[9]);
        EXPECT_TRUE(named) << text;
        if (!named) continue;
        t.body = bodyOfName.at(m[6]);
        t.retrograde = m[7] == "R";
        t.angle = angleOfAspect.at(m[8]);
        t.natalPoint = bodyOfName.at(m[9]);
        found.push_back(t);
    }
    return found;
}

// The angle between two longitudes, 0..180.
double separation(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// With Lilith chosen in the display options the transits reach her natal place as well.
TEST(Prognosis, TheTransitsReachTheExtraPointsChosen) {
    const WorkingDirectory directory("prognosis_extra");
    const std::string transitsOfTheSun =
        "Ptg{Enter}{Enter}a{Enter}Nlhvmjsunp{Alt-A}{Alt-A}{F4}{Enter}{Esc}";
    const ProgramRun run =
        directory.run(orreryProgram, pastTheForm + "oi{Esc}" + transitsOfTheSun);
    ASSERT_TRUE(testsupport::endedCleanly(run));
    const std::string list = utf8Lines(directory.text("texto.int"));
    const std::size_t lilith = list.find(" Lilith ");
    ASSERT_NE(lilith, std::string::npos) << list;
    EXPECT_EQ(list.substr(list.rfind('\n', lilith) + 19, 3), "Sol");
}

// With Chiron chosen in the display options, "P" t offers it after the eleven bodies: a year of
// Chiron's transits alone, each at the moment (to the list's minute) when the engine's Chiron
// stands at the aspect's angle from the natal point, natal Chiron among them, marked "R" while
// it moves backwards; in Lahiri's zodiac ("A" "z" "l") both take the ayanamsa of their moments,
// as the bodies do. "T" offers Chiron again as chosen, and with Saturn checked beside it draws
// both curves, natal Chiron's line among the natal points'.
TEST(Prognosis, ChironTransitsListedAndDrawn) {
    const double birth = universalOfLocal(
        astro::dayNumber(birthYear, birthMonth, birthDay, birthHour, birthMinute, 0), madrid);
    const astro::Zodiac tropical{}, lahiri{astro::Zodiac::Kind::lahiri};
    for (const auto& [zodiacKeys, zodiac] : {std::pair{"", tropical}, std::pair{"Azl", lahiri}}) {
        SCOPED_TRACE(zodiacKeys);
        const WorkingDirectory directory("prognosis_chiron");
        const std::string keys = pastTheForm + zodiacKeys + "oq{Esc}" +
                                 "Pt{Enter}{Enter}{Enter}a{Enter}NelhvmjsunpQ{Alt-A}{Alt-A}{F4}{Enter}{Esc}"
                                 "T{Enter}{Enter}{Enter}a{Enter}{Enter}s{Alt-A}{snap graph}";
        const ProgramRun run = directory.run(orreryProgram, keys);
        ASSERT_TRUE(testsupport::endedCleanly(run));
        const std::string list = utf8Lines(directory.text("texto.int"));
        const std::vector<ListedTransit> transits = listedTransits(list, madrid);
        ASSERT_GE(transits.size(), 5u) << list;
        const auto chironAt = [&](double day) {
            const std::optional<chart::EclipticPlace> place =
                chart::extraPointPlace(chart::chiron, day, false, false);
            EXPECT_TRUE(place.has_value()) << day;
            return (place ? place->longitude : 0.0) - astro::ayanamsa(zodiac, day);
        };
        bool toNatalChiron = false, backwards = false;
        for (const ListedTransit& t : transits) {
            ASSERT_EQ(t.body, chart::extraPointIndex(chart::chiron)) << list;
            const bool natalChiron = t.natalPoint == t.body;
            const double natal = natalChiron ? chironAt(birth)
                                             : chart::transitingLongitude(t.natalPoint, birth) -
                                                   astro::ayanamsa(zodiac, birth);
            // Chiron moves less than 0.0001° in the minute the list cuts off.
            EXPECT_NEAR(separation(chironAt(t.universalDay), natal), t.angle, 0.0002)
                << "point " << t.natalPoint << " at " << t.universalDay;
            const double motion =
                std::remainder(chironAt(t.universalDay + 0.5) - chironAt(t.universalDay - 0.5), 360.0);
            EXPECT_EQ(t.retrograde, motion < 0) << t.universalDay;
            toNatalChiron = toNatalChiron || natalChiron;
            backwards = backwards || t.retrograde;
        }
        EXPECT_TRUE(toNatalChiron) << list;
        EXPECT_TRUE(backwards) << list;
        if (!zodiac.sidereal())
            testsupport::expectRecordedPicture(directory.path() / "graph.png", "transit_graph_chiron");
    }
}

TEST(Prognosis, YearOfTransitsProgressedChartAndTransitGraph) {
    const WorkingDirectory directory("prognosis");
    // "P" "t": from 5 January 1991 ("g" is one year on in the chooser) for one year, the Sun and
    // Saturn only (the other bodies unchecked), every aspect, saved from the pager to texto.int.
    // Then "P" "s" for the same date: the positions, and the progressed chart around the natal
    // one. Then "T" over the same year, harmonic 1, all bodies, printed with "p" on the first
    // half of the paper.
    const std::string keys =
        pastTheForm + "Ptg{Enter}{Enter}a{Enter}Nlhvmjunp{Alt-A}{Alt-A}{snap transits}{F4}{Enter}{Esc}"
                      "Psg{Enter}{Enter}{snap positions}{Esc}{snap progressed}"
                      "Tg{Enter}{Enter}a{Enter}{Enter}{Alt-A}{snap graph}p1";
    const ProgramRun run = directory.run(orreryProgram, keys);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("keys exhausted"), std::string::npos) << run.errors;

    EXPECT_NE(directory.text("transits.txt").find("Del 05/01/1991 al 05/01/1992"), std::string::npos)
        << directory.text("transits.txt");
    const std::string list = utf8Lines(directory.text("texto.int"));
    // Madrid's local time, summer time from 31 March to 29 September.
    EXPECT_EQ(list.rfind("Del 05/01/1991 al 05/01/1992\n"
                         "Fechas y horas en hora local de Madrid (Europe/Madrid)\n", 0), 0u)
        << list;
    const double birth = universalOfLocal(
        astro::dayNumber(birthYear, birthMonth, birthDay, birthHour, birthMinute, 0), madrid);
    const double first = universalOfLocal(astro::dayNumber(1991, 1, 5, 0, 0, 0), madrid);

    // Every listed moment, read back as local time, is the moment of the aspect: the engine's
    // body stands at the aspect's angle from its natal place within its motion in a minute, and
    // the passes made moving backwards are marked (Saturn's from June to October).
    const std::vector<ListedTransit> transits = listedTransits(list, madrid);
    ASSERT_GE(transits.size(), 100u) << list;
    EXPECT_TRUE(std::any_of(transits.begin(), transits.end(), [](const ListedTransit& t) {
        return t.body == chart::saturn && t.retrograde;
    }));
    double previous = first;
    for (const ListedTransit& t : transits) {
        EXPECT_GE(t.universalDay, previous);
        EXPECT_LE(t.universalDay, first + 365 + 1);
        const double motion = std::remainder(chart::transitingLongitude(t.body, t.universalDay + 0.5) -
                                                 chart::transitingLongitude(t.body, t.universalDay - 0.5),
                                             360.0);
        EXPECT_EQ(t.retrograde, motion < 0) << t.universalDay;
        previous = t.universalDay;
        EXPECT_TRUE(t.body == chart::sun || t.body == chart::saturn);
        const double natal = chart::transitingLongitude(t.natalPoint, birth);
        const double moving = chart::transitingLongitude(t.body, t.universalDay);
        EXPECT_NEAR(separation(moving, natal), t.angle, 0.002)
            << "body " << t.body << " point " << t.natalPoint << " at " << t.universalDay;
    }

    // The progressed Sun of the date: the Sun of the day after the birth for a year of life.
    const std::string positions = directory.text("positions.txt");
    const double progressedDay = chart::progressedDay(birth, first);
    std::string progressedSun =
        astro::zodiacalText(chart::transitingLongitude(chart::sun, progressedDay));
    progressedSun.pop_back();  // the snapshot keeps no blanks at the ends of its lines
    const std::string natalSun = astro::zodiacalText(chart::transitingLongitude(chart::sun, birth));
    EXPECT_NE(positions.find("Sol          " + natalSun + "  " + progressedSun), std::string::npos)
        << positions;

    // The drawings, kept for a look; the graph went to the printer.
    for (const std::string name : {"progressed.png", "graph.png"}) {
        ASSERT_TRUE(fs::exists(directory.path() / name)) << name;
        fs::copy_file(directory.path() / name, fs::path(ORRERY_BINARY_DIR) / ("prognosis_" + name),
                      fs::copy_options::overwrite_existing);
    }
    EXPECT_GT(fs::file_size(directory.path() / "lpt1.prn"), 10000u);
}

// In Lahiri's zodiac ("A" "z" "l") the natal points are sidereal and the moving bodies take the
// ayanamsa of each moment: every listed transit is exact in those longitudes, later than the
// tropical one by the precession since the birth; the progressed positions are sidereal too.
TEST(Prognosis, SiderealTransitsAndProgressionsTakeTheAyanamsaOfTheirMoments) {
    const WorkingDirectory directory("prognosis_sidereal");
    const std::string keys =
        pastTheForm + "Azl" "Ptg{Enter}{Enter}a{Enter}Nlhvmjunp{Alt-A}{Alt-A}{snap transits}{F4}{Enter}{Esc}"
                      "Psg{Enter}{Enter}{snap positions}{Esc}fS";
    const ProgramRun run = directory.run(orreryProgram, keys);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const astro::Zodiac lahiri{astro::Zodiac::Kind::lahiri};
    EXPECT_NE(directory.text("transits.txt").find("(Sideral Lahiri)"), std::string::npos)
        << directory.text("transits.txt");
    const double birth = universalOfLocal(
        astro::dayNumber(birthYear, birthMonth, birthDay, birthHour, birthMinute, 0), madrid);
    const std::vector<ListedTransit> transits =
        listedTransits(utf8Lines(directory.text("texto.int")), madrid);
    ASSERT_GE(transits.size(), 100u);
    // The tropical longitudes, which the test above checks, less the ayanamsa of each moment.
    const auto sidereal = [&](int body, double day) {
        return chart::transitingLongitude(body, day) - astro::ayanamsa(lahiri, day);
    };
    for (const ListedTransit& t : transits) {
        const double natal = sidereal(t.natalPoint, birth);
        // A time of the hour the clocks showed twice in September may be its second showing.
        const auto off = [&](double day) {
            return std::fabs(separation(sidereal(t.body, day), natal) - t.angle);
        };
        EXPECT_LE(std::min(off(t.universalDay), off(t.universalDay + 1.0 / 24)), 0.002)
            << "body " << t.body << " point " << t.natalPoint << " at " << t.universalDay;
        // In the tropical longitudes the same moment is off by the ayanamsa's growth.
        const double tropical = separation(chart::transitingLongitude(t.body, t.universalDay),
                                           chart::transitingLongitude(t.natalPoint, birth));
        EXPECT_GT(std::fabs(tropical - t.angle), 0.005) << t.universalDay;
    }

    const double progressedDay = chart::progressedDay(
        birth, universalOfLocal(astro::dayNumber(1991, 1, 5, 0, 0, 0), madrid));
    std::string progressedSun =
        astro::zodiacalText(astro::normalize360(sidereal(chart::sun, progressedDay)));
    progressedSun.pop_back();
    const std::string natalSun = astro::zodiacalText(astro::normalize360(sidereal(chart::sun, birth)));
    EXPECT_NE(directory.text("positions.txt").find("Sol          " + natalSun + "  " + progressedSun),
              std::string::npos)
        << directory.text("positions.txt");
}

// The month of the period stays within the year however the chooser is moved, and can be typed.
TEST(Prognosis, PeriodMonthKeepsWithinTheYearAndCanBeTyped) {
    const WorkingDirectory directory("prognosis_month");
    const std::string keys = pastTheForm +
                             "Pt{Enter}{Up}{Up}{PgUp}{Enter}{Enter}d{Enter}{Alt-A}{Alt-A}"
                             "{snap january}{Esc}"
                             "Pt{Enter}{PgDn}{PgDn}{Enter}{Enter}d{Enter}{Alt-A}{Alt-A}{snap december}{Esc}"
                             "Pt{Enter}7{Enter}{Enter}d{Enter}{Alt-A}{Alt-A}{snap july}";
    const ProgramRun run = directory.run(orreryProgram, keys);
    ASSERT_TRUE(testsupport::endedCleanly(run));
    for (const auto& [snapshot, heading] :
         {std::pair{"january.txt", "Del 05/01/1990 al 04/02/1990"},
          std::pair{"december.txt", "Del 05/12/1990 al 04/01/1991"},
          std::pair{"july.txt", "Del 05/07/1990 al 04/08/1990"}})
        EXPECT_NE(directory.text(snapshot).find(heading), std::string::npos) << directory.text(snapshot);
}

// A longitude of a listing, "  7 Gem 35.2", in degrees.
double listedLongitude(const std::string& text) {
    static const std::string signs = "AriTauGemCanLeoVirLibEscSagCapAcuPis";
    std::smatch m;
    const std::regex longitude(R"((\d+) (\w{3}) *(\d+\.\d))");
    if (!std::regex_search(text, m, longitude)) return -1;
    return 30.0 * static_cast<double>(signs.find(m[2]) / 3) + std::stod(m[1]) + std::stod(m[3]) / 60;
}

// The natal and the progressed Midheaven and the arc of the method of a list of "P" s.
struct ListedAngles {
    double natal = 0, progressed = 0, solarArc = 0, naibodArc = 0;
};
ListedAngles listedAngles(const std::string& list) {
    ListedAngles a;
    std::smatch m;
    if (std::regex_search(list, m, std::regex(R"(Medio Cielo +(.{12}) +(.{12}))"))) {
        a.natal = listedLongitude(m[1]);
        a.progressed = listedLongitude(m[2]);
    }
    const std::regex arcs(R"(Arco solar: (\d+)°(\d\d)' +Arco de Naibod: (\d+)°(\d\d)')");
    if (std::regex_search(list, m, arcs)) {
        a.solarArc = std::stod(m[1]) + std::stod(m[2]) / 60;
        a.naibodArc = std::stod(m[3]) + std::stod(m[4]) / 60;
    }
    return a;
}

// At 91 years the progressed Midheaven is the natal one moved on by the Sun's arc, unless "o"
// chose Naibod's arc or the progressed moment's own angles; each list says which it is.
TEST(Prognosis, ProgressedAnglesByTheSolarArcNaibodOrTheProgressedMoment) {
    const WorkingDirectory directory("prognosis_angles");
    const std::string date = "2081{Enter}{Enter}{Enter}";
    const std::string keys = pastTheForm + "Ps" + date + "{snap solar}{Esc}{Esc}" +
                             "Pon{Enter}Ps" + date + "{snap naibod}{Esc}{Esc}" +
                             "Pom{Enter}Ps" + date + "{snap moment}{Esc}{Esc}" +
                             "Posn" + "Pd" + date + "{snap directed}";
    const ProgramRun run = directory.run(orreryProgram, keys);
    ASSERT_TRUE(testsupport::endedCleanly(run));
    const std::string solar = directory.text("solar.txt");
    const ListedAngles bySolarArc = listedAngles(solar);
    ASSERT_GT(bySolarArc.solarArc, 85) << solar;
    EXPECT_NE(solar.find("los natales más el arco solar"), std::string::npos) << solar;
    EXPECT_NEAR(separation(bySolarArc.progressed, bySolarArc.natal), bySolarArc.solarArc, 0.1) << solar;
    // Naibod's 0°59'08" a year, 91 years on.
    const std::string naibod = directory.text("naibod.txt");
    const ListedAngles byNaibod = listedAngles(naibod);
    EXPECT_NEAR(byNaibod.naibodArc, 91 * (59 + 8 / 60.0) / 60, 0.05) << naibod;
    EXPECT_NE(naibod.find("los natales más el arco de Naibod"), std::string::npos) << naibod;
    EXPECT_NEAR(separation(byNaibod.progressed, byNaibod.natal), byNaibod.naibodArc, 0.1) << naibod;
    const std::string moment = directory.text("moment.txt");
    EXPECT_NE(moment.find("los del momento progresado"), std::string::npos) << moment;
    EXPECT_GT(std::fabs(listedAngles(moment).progressed - bySolarArc.progressed), 0.5) << moment;
    // Directed by Naibod's arc, and no directed point is marked retrograde.
    const std::string directed = directory.text("directed.txt");
    EXPECT_NE(directed.find("cada punto natal más el arco de Naibod"), std::string::npos) << directed;
    const ListedAngles directedAngles = listedAngles(directed);
    EXPECT_NEAR(separation(directedAngles.progressed, directedAngles.natal), directedAngles.naibodArc, 0.1);
    EXPECT_EQ(std::regex_search(directed, std::regex(R"(\d\.\d R)")), false) << directed;
}

// The bodies and aspects of "P" t, its period and the harmonic of "T" are offered again: a second
// "P" t accepted as offered lists the same Sun and Saturn, and "T" after it draws the graph of
// those two bodies alone.
TEST(Prognosis, ChoicesOfTheTransitsAreOfferedAgain) {
    const WorkingDirectory remembered("prognosis_remembered"), chosen("prognosis_chosen");
    const std::string transitsOfSunAndSaturn =
        "Pt{Enter}{Enter}{Enter}a{Enter}Nlhvmjunp{Alt-A}b{Alt-A}{snap first}{Esc}";
    const ProgramRun first = remembered.run(
        orreryProgram, pastTheForm + transitsOfSunAndSaturn +
                           "Pt{Enter}{Enter}{Enter}a{Enter}{Alt-A}{Alt-A}{snap again}{Esc}"
                           "T{Enter}{Enter}{Enter}a{Enter}2{Enter}{Alt-A}{snap graph}{Esc}"
                           "T{Enter}{Enter}{Enter}a{Enter}{Enter}{Alt-A}{snap graph_again}");
    ASSERT_TRUE(testsupport::endedCleanly(first));
    EXPECT_EQ(remembered.text("first.txt"), remembered.text("again.txt"));
    EXPECT_EQ(remembered.text("first.txt").find("trígono"), std::string::npos);  // "b" unchecked it
    const ProgramRun second = chosen.run(
        orreryProgram, pastTheForm + "T{Enter}{Enter}{Enter}a{Enter}2{Enter}Nlhvmjunp{Alt-A}{snap graph}");
    ASSERT_TRUE(testsupport::endedCleanly(second));
    EXPECT_EQ(testsupport::fileText(remembered.path() / "graph.png"),
              testsupport::fileText(chosen.path() / "graph.png"));
    // The harmonic 2 was offered again.
    EXPECT_EQ(testsupport::fileText(remembered.path() / "graph_again.png"),
              testsupport::fileText(chosen.path() / "graph.png"));
}

// The transit graph of the built-in chart, whose points crowd in Capricorn, draws their labels
// apart with leaders; with "otros aspectos" checked and the trine, the opposition and the square
// left of the aspects, it draws their lines as well, and offers the same again.
TEST(Prognosis, TransitGraphLabelsCrowdedAndTheOtherAspects) {
    const WorkingDirectory directory("prognosis_graph_aspects");
    const std::string graph = "T{Enter}{Enter}{Enter}a{Enter}{Enter}";
    const ProgramRun run = directory.run(
        orreryProgram, pastTheForm + graph + "{Alt-A}{snap crowded}{Esc}" + graph +
                           "a{Alt-A}cdefijk{Alt-A}{snap aspects}{Esc}" + graph + "{Alt-A}{Alt-A}{snap again}");
    ASSERT_TRUE(testsupport::endedCleanly(run));
    testsupport::expectRecordedPicture(directory.path() / "crowded.png", "transit_graph_crowded");
    testsupport::expectRecordedPicture(directory.path() / "aspects.png", "transit_graph_aspects");
    EXPECT_EQ(testsupport::fileText(directory.path() / "aspects.png"),
              testsupport::fileText(directory.path() / "again.png"));
}

// Esc over the transit graph goes back to the chart, and the next key is the next command.
TEST(Prognosis, EscOverTheTransitGraphGoesBackAndTheNextKeyIsCarriedOut) {
    const WorkingDirectory directory("prognosis_escape");
    const std::string keys =
        pastTheForm + "Tg{Enter}{Enter}a{Enter}{Enter}{Alt-A}{snap graph}{Esc}{snap back}d{snap listing}";
    const ProgramRun run = directory.run(orreryProgram, keys);
    ASSERT_TRUE(testsupport::endedCleanly(run));
    EXPECT_EQ(directory.text("back.txt").find("Desea terminar"), std::string::npos);
    EXPECT_NE(directory.text("listing.txt").find("PLACIDUS"), std::string::npos) << directory.text("listing.txt");
}

// A year of transits of the Sun for a birth in Sevilla in 1935 (when Spain kept Greenwich time),
// listed in the local time of Sevilla (summer and winter time of each event's date), in universal
// time, and in the local time of a residence in Buenos Aires: the same events at the same
// moments, each clock naming itself.
TEST(Prognosis, TransitsInTheClockOfThePlaceOfUniversalTimeAndOfAResidence) {
    const std::string birth =
        "Nacida en Sevilla{Enter}1/5/1935{Enter}12:00{Enter}{Enter}Sevilla{Enter}{Enter}{PgDn}";
    const std::string sunTransits =
        "Pt{Enter}{Enter}{Enter}a{Enter}Nlhvmjsunp{Alt-A}{Alt-A}{F4}{Enter}{Esc}";
    struct Clock {
        const char* keys;
        const char* heading;
        const ZoneHistory* zone;
    };
    const Clock clocks[] = {
        {"", "Fechas y horas en hora local de Sevilla (Europe/Madrid)", &madrid},
        {"Phu", "Fechas y horas en tiempo universal (TU)", &universalTime},
        {"PhrBuenos Aires{Enter}{Enter}",
         "Fechas y horas en hora local de Buenos Aires (America/Argentina/Buenos_Aires)",
         &buenosAires},
    };
    std::vector<std::vector<ListedTransit>> lists;
    for (const Clock& clock : clocks) {
        SCOPED_TRACE(clock.heading);
        const WorkingDirectory directory("prognosis_clock");
        const ProgramRun run = directory.run(orreryProgram, birth + clock.keys + sunTransits,
                                             std::chrono::seconds(60), {},
                                             {{"ORRERY_NOW", "2027-01-01T12:00:00"}});
        ASSERT_TRUE(run.finished);
        const std::string list = utf8Lines(directory.text("texto.int"));
        EXPECT_EQ(list.rfind(std::string("Del 01/01/2027 al 01/01/2028\n") + clock.heading + "\n", 0),
                  0u)
            << list;
        lists.push_back(listedTransits(list, *clock.zone));
        ASSERT_GE(lists.back().size(), 100u) << list;
    }
    const double natal = universalOfLocal(astro::dayNumber(1935, 5, 1, 12, 0, 0), universalTime);
    std::set<std::pair<long, int>> inSevilla;  // minute of universal time, natal point
    for (const ListedTransit& t : lists[0]) {
        // The moment of the aspect, to the minute of the list.
        const double moving = chart::transitingLongitude(chart::sun, t.universalDay);
        EXPECT_NEAR(separation(moving, chart::transitingLongitude(t.natalPoint, natal)), t.angle,
                    0.002)
            << "point " << t.natalPoint << " at " << t.universalDay;
        inSevilla.insert({std::lround(t.universalDay * 1440), t.natalPoint});
    }
    // Each clock's year begins at its own midnight: the events of the other lists within the year
    // of Sevilla's are its events, at the same moments.
    const double first = lists[0].front().universalDay, last = lists[0].back().universalDay;
    for (std::size_t other = 1; other < lists.size(); ++other) {
        int common = 0;
        for (const ListedTransit& t : lists[other]) {
            if (t.universalDay < first || t.universalDay > last) continue;
            ++common;
            // Within the minute: each clock cuts the seconds of its own local time.
            const long minute = std::lround(t.universalDay * 1440);
            EXPECT_TRUE(inSevilla.count({minute, t.natalPoint}) ||
                        inSevilla.count({minute - 1, t.natalPoint}) ||
                        inSevilla.count({minute + 1, t.natalPoint}))
                << clocks[other].heading << ": point " << t.natalPoint << " at " << t.universalDay;
        }
        EXPECT_EQ(common, static_cast<int>(lists[0].size())) << clocks[other].heading;
    }
}

}  // namespace
