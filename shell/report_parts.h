// What the report programs of the extended commands are handed: the charts as the language
// reads them, the chart files they run over, and the files of the working directory beside them.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/birth_record.h"
#include "report/facts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// A computed chart as a report program reads it: the birth data, the points (Fortune,
// "Infortunio" and the Antivertex as the wheel derives them; no angles without a birth time),
// the cusps and the aspects between its points under the orb table.
report::PersonFacts reportFacts(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart);
// The aspects from every point of one chart to every point of another.
report::AspectTable aspectsBetween(const report::PersonFacts& first, const report::PersonFacts& second);
// The chart of a birth record computed with the current options, without touching the slots.
report::PersonFacts reportFactsOf(const chartdata::BirthRecord& birth);

// The most charts a chart file is read for, so that a file of any size leaves memory to spare.
inline constexpr std::size_t maxChartsOfFile = 100'000;
// The charts of a chart file, in its order (the current chart file for an empty name), at most
// maxChartsOfFile of them; none when it cannot be read.
std::vector<chartdata::BirthRecord> chartsOfFile(std::string_view dosName);

// The files of the working directory that a DOS mask matches, as find first and next report
// them (in capitals), in order.
std::vector<std::string> workingFiles(std::string_view mask);
// A file's text, when it exists and holds at most maxBytes.
std::optional<std::string> readWorkingFile(std::string_view dosName, std::size_t maxBytes);
// Lines written with CR LF through a temporary file renamed over the old one; a failure is the
// run-time error of its kind, and leaves any old file as it was.
void writeWorkingFile(std::string_view dosName, const std::vector<std::string>& lines);

}  // namespace shell
