// A stand-in of the resident program for the tests of the extended commands: it holds two chart
// slots and answers the prompts from queues; what the commands leave (the pager's lines, the
// words on the status line, the charts stored, the fields of the slots) is kept for the test to
// read. Every other operation does nothing.
#pragma once

#include "chart/chart_record.h"
#include "extended/resident_interface.h"
#include "extended/sky.h"
#include "platform/codepage.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace extended::testing {

// Answers the calls of the extended commands from memory, so that a test can run a command without
// screen, keyboard or files. A test fills the slots, queues and ready answers first, runs a
// command, then reads what was recorded. Menu prompts and number prompts draw on separate queues,
// each taken from the front, so the order matters within a queue but not between the two. The menu
// queue also drives the cancelled flag, which the commands can read and set themselves. Recorded
// calls pile up until the test clears them, and computing a chart is recorded without touching its
// record.
class FakeResident final : public ResidentInterface {
public:
    int version() const override { return residentInterfaceVersion; }
    std::string cp437(std::string_view utf8) const override { return platform::cp437(utf8); }
    void textMode() override {}
    void graphicsMode() override {}
    bool textScreenShowing() const override { return {}; }
    void restoreScreen() override {}
    void showStatus(std::string_view cp437Text) override { statusWords.emplace_back(cp437Text); }
    // 27 is Esc. Unlike a menu that has run out of answers, this leaves the cancelled flag as it
    // was.
    std::uint8_t readKey() override { return 27; }
    bool keyPressed() override { return {}; }
    bool cancelled() const override { return cancelledFlag; }
    void setCancelled(bool cancelled) override { cancelledFlag = cancelled; }
    char previousCommand() const override { return previous; }
    bool synastryShown() const override { return {}; }
    std::string_view baseName() const override { return "orr"; }
    HomePlace homePlace() const override { return {}; }
    // The span views the member buffer, so bytes written through one call are still there at the
    // next.
    std::span<std::uint8_t> workBuffer() override { return buffer; }
    void defaultChart(BirthFields&) override {}
    void clearTextScreen() override {}
    void writeText(int, int, std::string_view, bool) override {}
    EditEnd editLine(int, int, int, std::string&) override { return {}; }
    // The answer is not checked against the keys the menu offers; a test must queue one that the
    // command knows.
    char optionMenu(int, int, int, std::string_view, std::string_view) override {
        return nextMenuAnswer();
    }
    // An empty queue accepts the proposed value, as Enter would. The limits are not applied to a
    // queued number, and the cancelled flag stays as the last menu or setCancelled left it.
    double numericChooser(int, int, int, std::string_view, double initial, double, double,
                          double, ValueRange) override {
        if (numbers.empty()) return initial;
        const double chosen = numbers.front();
        numbers.pop_front();
        return chosen;
    }
    AtlasPlace choosePlace(std::string_view) override { return {}; }
    // Every clock is that of a place the atlas lacks: the fields' own Greenwich difference.
    TimeReference timeReference(int) const override { return {}; }
    void setTimeReference(int, const TimeReference&) override {}
    // Works on a copy, so the slot keeps its own moment. With a Greenwich difference of -2 in the
    // slot, 12:00 Universal Time comes back as 14:00.
    BirthFields referenceMoment(int slot, double dayNumber) override {
        BirthFields fields = birthFields(slot);
        setMoment(fields, dayNumber);
        return fields;
    }
    // The slot is ignored: the clock is that of the fields passed in, through their own Greenwich
    // difference.
    double referenceDayNumber(int, const BirthFields& local) override {
        return universalDayNumber(local);
    }
    std::string referenceName(int) override { return "hora local"; }
    // Changes the caller's fields in place; no slot is written until setBirthFields is called.
    std::string setPlaceMoment(BirthFields& fields, double dayNumber) override {
        setMoment(fields, dayNumber);
        return {};
    }
    // Slot 2 is the second element and any other number falls to the first, so a wrong slot reads
    // chart #1 instead of running past the array.
    BirthFields birthFields(int slot) const override { return births[slot == 2 ? 1 : 0]; }
    void setBirthFields(int slot, const BirthFields& fields) override {
        births[slot == 2 ? 1 : 0] = fields;
    }
    // Only the slot number is noted. A test that needs positions has to fill the chart record
    // itself, before the command reads it.
    void computeChart(int slot) override { computed.push_back(slot); }
    void listCoefficients() override {}
    ChartOptions chartOptions() const override { return {}; }
    void setChartOptions(const ChartOptions&) override {}
    PrintOptions printOptions() const override { return {}; }
    void setPrintOptions(const PrintOptions&) override {}
    std::string colourSetMenu() const override { return {}; }
    void showInks(bool) override {}
    DisplayOptions displayOptions() const override { return {}; }
    void setDisplayOptions(const DisplayOptions&) override {}
    void redraw() override {}
    std::string askText(int, int, std::string_view, std::string_view) override { return {}; }
    void clearText() override { pagerLines.clear(); }
    // Reports room for the line however many there are; the limit given by maxPagerLines is not
    // enforced here.
    bool appendLine(std::string_view cp437Text) override {
        pagerLines.emplace_back(cp437Text);
        return true;
    }
    void showText(std::string_view cp437Title) override { pagerTitle = cp437Title; }
    int maxPagerLines() const override { return 1024; }
    std::vector<std::string> helpPage(int) const override { return {}; }
    char listMenu(int, int, int, std::string_view, const std::vector<std::string>&) override {
        return {};
    }
    std::string choosePoint(int, int, std::string_view, std::string_view, std::string_view) override {
        return {};
    }
    double askAngle(int, int, std::string_view) override { return {}; }
    // The comment is copied into a string because the view need not outlive the call.
    void storeChart(int slot, std::string_view comment) override {
        stored.push_back({slot, std::string(comment)});
    }
    std::vector<BirthFields> findCharts(std::string_view) override { return {}; }
    double pointLongitude(std::string_view, double, double, double) override { return {}; }
    // Notes which return was asked for: a birth in 1950 and the chosen year 1995 give 45. The
    // answer is the same for each call until the test changes it.
    SearchAnswer solarReturn(int, int n) override {
        solarReturnsAsked.push_back(n);
        return searchAnswer;
    }
    // Shares the ready answer with the solar return but leaves no record of the number asked.
    SearchAnswer lunarReturn(int, int) override { return searchAnswer; }
    SearchAnswer pointReturn(std::string_view, double, double, double, double) override {
        return {};
    }
    void showReturnChart(std::string_view cp437Moment) override { returnChartMoment = cp437Moment; }
    void setRedrawAfterRevolution(bool redraw) override { redrawAfterRevolution = redraw; }
    std::string starCataloguePath() const override { return {}; }
    std::string worldMapPath() const override { return {}; }
    std::string starMarksPath() const override { return {}; }
    GraphicsScreen graphicsScreen() const override { return {}; }
    void clearGraphics() override {}
    void drawLine(double, double, double, double, int) override {}
    void drawText(double, double, std::string_view, int) override {}
    void drawPointGlyph(int, double, double, int) override {}
    void drawGlyphRecord(double, double, std::span<const std::uint8_t>, int) override {}
    int pointColour(int) const override { return {}; }
    int inkColour() const override { return {}; }
    std::string chooseSeveral(int, int, int, std::string_view, std::string_view,
                              std::string_view) override {
        return {};
    }
    // Refers to the member itself, so a factor that a test changes after the module's entry is
    // seen by the next reading.
    const chartdata::OrbTable& orbTable() const override { return orbs; }
    double orbDivisor() const override { return 1; }
    chart::ChartOptions computationOptions() const override { return {}; }
    void drawAroundNatal(const chart::ChartRecord&, std::string_view) override {}
    void drawTransitGraph(const TransitGraphRequest&) override {}
    ZoneProposal proposeDifference(const BirthFields&) override { return {}; }
    const chart::ChartRecord& chartRecord(int slot) const override {
        return charts[slot == 2 ? 1 : 0];
    }
    bool secondChartReady() override { return {}; }
    void drawChartScreen(const chart::ChartRecord&, std::string_view) override {}
    void listChart(const BirthFields&, const chart::ChartRecord&) override {}
    void printScreen() override {}
    report::Charts reportCharts() override { return {}; }
    report::PersonFacts reportChartOf(const BirthFields&) override { return {}; }
    std::vector<BirthFields> chartsOfFile(std::string_view) override { return {}; }
    std::vector<std::string> workingFiles(std::string_view) override { return {}; }
    std::optional<std::string> readWorkingFile(std::string_view, std::size_t) override {
        return {};
    }
    void writeWorkingFile(std::string_view, const std::vector<std::string>&) override {}
    void printText() override {}

    // The menus' answers in turn; Esc (and the cancelled flag) once they run out.
    char nextMenuAnswer() {
        if (menuAnswers.empty()) {
            // Set together with the Esc, so a command may test either the key or the flag.
            cancelledFlag = true;
            return 27;
        }
        const char answer = menuAnswers.front();
        menuAnswers.pop_front();
        // Clears what an earlier Esc left; otherwise a command that reads the flag after a valid
        // choice would take it as cancelled.
        cancelledFlag = false;
        return answer;
    }

    BirthFields births[2];
    chartdata::OrbTable orbs = chartdata::defaultOrbTable();
    chart::ChartRecord charts[2];
    char previous = ' ';
    bool cancelledFlag = false;
    std::deque<char> menuAnswers;
    std::deque<double> numbers;
    std::vector<int> computed;
    std::vector<std::string> statusWords, pagerLines;
    std::string pagerTitle;
    std::vector<std::pair<int, std::string>> stored;
    SearchAnswer searchAnswer;
    std::vector<int> solarReturnsAsked;
    std::string returnChartMoment;
    // Starts true so that a test finding false knows the command has held the redraw.
    bool redrawAfterRevolution = true;
    // The inner parentheses give a size, 5632 zero bytes; braces would ask for a list holding that
    // one value.
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(5632);
};

}  // namespace extended::testing
