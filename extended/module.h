// The extended commands' own state and operations.
#pragma once

#include "extended/prognosis_parts.h"
#include "extended/resident_interface.h"

#include <string>
#include <string_view>
#include <vector>

namespace extended {

class Operations final : public ExtendedOperations {
public:
    int version() const override { return residentInterfaceVersion; }

    void initialise() override;
    // Start-up has copied the default configuration in already, with the rest of the data set.
    void createConfiguration(std::string_view) override {}
    void fillHomePlace(HomePlace& place) override;
    void graphicsStarted() override {}
    void schemeApplied() override {}
    void titleShown() override {}
    void twoColourChosen() override {}

    void dispatch(char& pending, char& extendedCode) override;

    bool birthDataForm(bool firstEntry, std::string_view title, BirthFields& fields) override;
    bool exoticAspectsToggle() override;
    bool aspectAndHouseChoice() override;
    bool colourChoice(int argument) override;
    bool colourChangeStep() override { return false; }
    bool stepBirthTime(char key, int& yearLimitReached) override;
    bool revolutions(char key) override;
    bool genii() override;
    bool treeOfLife() override;
    bool drawInPlaceOfWheel() override;
    bool worldMap(char mode, char choice, bool secondChart) override;
    bool prognosisMenu(char& answer) override;
    bool reportInterpreter(std::string_view program) override;
    bool chooseProgram(std::string& program, bool& chosen) override;
    void programNeeds(std::string_view program, bool& first, bool& second) override;
};

// The program's own key whose help line is marked as one handed to the dispatcher: "R"
// (revolutions, as "r").
inline constexpr std::string_view ownKeysMarkedAsDispatched[] = {"R"};

// Whether the dispatcher holds the command of an ordinary key.
bool dispatcherHolds(char key);

// The choices of the transits of "P" t and of the graph of "T", offered again for the rest of
// the run: the start of the period (year 0 until one is chosen), its unit ('d', 'm' or 'a') and
// length, the bodies and aspects (bit sets, 0 until chosen), the harmonic, and whether the graph
// draws the other aspects beside the conjunctions.
struct TransitChoices {
    int year = 0, month = 0, day = 0;
    char unit = 0;
    int length = 0;
    chart::TransitBodySet bodies = 0;
    std::uint16_t aspects = 0;
    double harmonic = 1;
    bool otherAspects = false;
};

struct ModuleState {
    ResidentInterface* resident = nullptr;
    Operations operations;
    // The step of "+" and "-" in minutes, chosen the first time and kept for the run; 0 until
    // then.
    double birthTimeStep = 0;
    // The faintest magnitude the sky displays and the star list show; the world map's lines
    // ("h", "z" or "a") and detail ("0" to "5").
    double magnitudeLimit = 4;
    TransitChoices transitChoices;
    // The orb of "e", offered again.
    double starOrb = 1;
    // The last answer of a point chooser, on which the next one opens; empty until then.
    std::string lastPoint;
    char mapLines = 'a';
    // "j": the planetary model in place of the wheel.
    bool planetaryModel = false;
    char mapDetail = '2';
    // "P" e and i run the transit reading, on the screen or (i) on the printer.
    bool transitReadingNext = false;
    bool reportToPrinter = false;
    // The factor of the last search by factors, offered again.
    std::string lastFactor;
    // How "P" s moves the angles and "P" d the points, chosen with "P" o.
    PrognosisMethod prognosisMethod;
    // The last progressed or directed chart, kept for its drawing.
    chart::ChartRecord prognosisChart;
    PrognosisChart prognosisKind = PrognosisChart::progressed;
};

// Commands of the dispatcher, each in a file of its own: they leave the next command in the
// variables they are given.
void displayOptions(char& pending, char& extendedCode);
void commandMenu(char& pending, char& extendedCode);
// "T": the transit graph of chart #1.
void transitGraph(char& pending, char& extendedCode);

ModuleState& module();
ResidentInterface& resident();

// The commands of the dispatcher that work on the chart file and on texts in the pager; each
// leaves the command that does nothing.
void storeBirthChart(char& pending, char& extendedCode);
void ingressesAndLunations(char& pending, char& extendedCode);
void sortedMidpoints(char& pending, char& extendedCode);

// The help pages of the command table, the commands this build does not hold marked.
std::vector<std::vector<std::string>> markedHelpPages();
// The transits of a period chosen as "P" t chooses them, for a report program; false when the
// choice was left with Esc.
bool chooseTransits(report::Charts& charts);
// Ctrl-E: a report program over every chart of a chart file; Ctrl-L: the charts of a file that
// have a factor, with the statistics of control groups.
void evaluateOverChartFile(char& pending, char& extendedCode);
void searchByFactors(char& pending, char& extendedCode);

// The birth-data form's search in the chart file: asks for a text, lists the charts whose lines
// hold it and fills the fields from the one chosen; false when none was chosen.
bool chartFromFile(BirthFields& fields);

}  // namespace extended
