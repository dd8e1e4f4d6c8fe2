// The resident interface that orrery hands the extended commands: every operation works on the
// one session that start-up built, which the resident holds by reference.
#pragma once

#include "chart/point_codes.h"
#include "chart/returns.h"
#include "chartdata/time_zones.h"
#include "extended/resident_interface.h"
#include "shell/local_clock.h"
#include "shell/session.h"

#include <optional>
#include <string>
#include <tuple>

namespace shell {

class Resident final : public extended::ResidentInterface {
public:
    explicit Resident(Session& session) : session_(session) {}

    // The screens, the keyboard, the prompts and the text pager (resident_screen.cpp).
    int version() const override;
    std::string cp437(std::string_view utf8) const override;
    void textMode() override;
    void graphicsMode() override;
    bool textScreenShowing() const override;
    void restoreScreen() override;
    void showStatus(std::string_view cp437Text) override;
    std::uint8_t readKey() override;
    bool keyPressed() override;
    bool cancelled() const override;
    void setCancelled(bool cancelled) override;
    void clearTextScreen() override;
    void writeText(int column, int row, std::string_view cp437Text, bool inverse) override;
    extended::EditEnd editLine(int column, int row, int fieldLength, std::string& text) override;
    char optionMenu(int column, int row, int width, std::string_view title,
                    std::string_view options) override;
    double numericChooser(int column, int row, int width, std::string_view title, double initial,
                          double step, double largestStep, double smallestStep,
                          extended::ValueRange range) override;
    std::string colourSetMenu() const override;
    void showInks(bool inks) override;
    void clearText() override;
    bool appendLine(std::string_view cp437Text) override;
    void showText(std::string_view cp437Title) override;
    int maxPagerLines() const override;
    std::vector<std::string> helpPage(int page) const override;
    char listMenu(int column, int row, int width, std::string_view title,
                  const std::vector<std::string>& entries) override;
    std::string askText(int column, int row, std::string_view prompt,
                        std::string_view initial) override;
    std::string choosePoint(int column, int row, std::string_view title, std::string_view initial,
                            std::string_view morePoints) override;
    double askAngle(int column, int row, std::string_view prompt) override;
    extended::GraphicsScreen graphicsScreen() const override;
    void clearGraphics() override;
    void drawLine(double x0, double y0, double x1, double y1, int colour) override;
    void drawText(double x, double y, std::string_view cp437Text, int colour) override;
    void drawPointGlyph(int body, double x, double y, int colour) override;
    void drawGlyphRecord(double x, double y, std::span<const std::uint8_t> record,
                         int colour) override;
    int pointColour(int body) const override;
    int inkColour() const override;
    std::string chooseSeveral(int column, int row, int width, std::string_view title,
                              std::string_view options, std::string_view preselected) override;
    void printScreen() override;
    void printText() override;

    // The session: the chart slots, their computation and options, and the searches on them
    // (resident_charts.cpp).
    char previousCommand() const override;
    bool synastryShown() const override;
    std::string_view baseName() const override;
    extended::HomePlace homePlace() const override;
    std::span<std::uint8_t> workBuffer() override;
    void defaultChart(extended::BirthFields& fields) override;
    extended::BirthFields birthFields(int slot) const override;
    void setBirthFields(int slot, const extended::BirthFields& fields) override;
    void computeChart(int slot) override;
    void listCoefficients() override;
    extended::ChartOptions chartOptions() const override;
    void setChartOptions(const extended::ChartOptions& options) override;
    extended::PrintOptions printOptions() const override;
    void setPrintOptions(const extended::PrintOptions& options) override;
    extended::DisplayOptions displayOptions() const override;
    void setDisplayOptions(const extended::DisplayOptions& options) override;
    void redraw() override;
    // A rulership code that fails says so on the text screen for a second and gives 0.
    double pointLongitude(std::string_view code, double dayNumber, double latitude,
                          double longitude) override;
    extended::SearchAnswer solarReturn(int slot, int n) override;
    extended::SearchAnswer lunarReturn(int slot, int n) override;
    extended::SearchAnswer pointReturn(std::string_view code, double target, double start,
                                       double latitude, double longitude) override;
    void showReturnChart(std::string_view cp437Moment) override;
    void setRedrawAfterRevolution(bool redraw) override;
    const chart::ChartRecord& chartRecord(int slot) const override;
    bool secondChartReady() override;
    void drawChartScreen(const chart::ChartRecord& chart, std::string_view cp437Label) override;
    void listChart(const extended::BirthFields& fields, const chart::ChartRecord& chart) override;
    report::Charts reportCharts() override;
    report::PersonFacts reportChartOf(const extended::BirthFields& fields) override;

    // Files: the atlas, the chart file, the data files of the extended commands and the zone
    // history (resident_files.cpp).
    extended::AtlasPlace choosePlace(std::string_view name) override;
    // Group A holds the moment the chart is stored, at the birth place.
    void storeChart(int slot, std::string_view comment) override;
    std::vector<extended::BirthFields> findCharts(std::string_view filter) override;
    std::string starCataloguePath() const override;
    std::string worldMapPath() const override;
    std::string starMarksPath() const override;
    extended::ZoneProposal proposeDifference(const extended::BirthFields& fields) override;
    std::vector<extended::BirthFields> chartsOfFile(std::string_view fileName) override;
    std::vector<std::string> workingFiles(std::string_view mask) override;
    std::optional<std::string> readWorkingFile(std::string_view name,
                                               std::size_t maxBytes) override;
    void writeWorkingFile(std::string_view name, const std::vector<std::string>& lines) override;

    // The clocks of the chart slots and of places (resident_clocks.cpp).
    extended::TimeReference timeReference(int slot) const override;
    void setTimeReference(int slot, const extended::TimeReference& reference) override;
    extended::BirthFields referenceMoment(int slot, double dayNumber) override;
    double referenceDayNumber(int slot, const extended::BirthFields& local) override;
    std::string referenceName(int slot) override;
    std::string setPlaceMoment(extended::BirthFields& fields, double dayNumber) override;

    const chartdata::OrbTable& orbTable() const override;
    double orbDivisor() const override;
    chart::ChartOptions computationOptions() const override;
    void drawAroundNatal(const chart::ChartRecord& chart, std::string_view cp437Label) override;
    void drawTransitGraph(const extended::TransitGraphRequest& request) override;

private:
    chart::PointSettings pointSettings() const;
    extended::SearchAnswer answer(int slot, const chart::SearchResult& found) const;

    Session& session_;
    // The last point code and latitude, for the codes the module evaluates.
    chart::PointMemory pointMemory_;
    chartdata::PlaceZones placeZones_;

    // The clock of a place as the atlas gives its zone; without one, the difference given.
    Clock placeClock(std::string_view place, double latitude, double longitude, double difference);
    // The clock of a chart's time reference, made again only when the reference or the chart's
    // place changes.
    const Clock& referenceClock(int slot);
    using ClockKey = std::tuple<extended::TimeReference, std::string, double, double, double>;
    std::optional<ClockKey> clockKey_;
    Clock clock_;
};

}  // namespace shell
