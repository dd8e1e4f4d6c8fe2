// The chart export for the quality-drawing program VORTAN: a text file "fNNNN.cht" of ten lines
// with the birth data, a check value, the house system and the chart's positions, speeds,
// latitudes, cusps and mundane positions. The format and its check value are those of
// vectorchart/export_file.h, which the drawing program reads with the same code.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/birth_record.h"
#include "platform/file_result.h"
#include "vectorchart/export_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

using vectorchart::exportCheckValue;

// "f0000.cht" for the first export of a run, "f0001.cht" for the next.
std::string exportFileName(int exportNumber);

// The content of the export, from copies: the chart is completed for the Ascendant, the
// Midheaven, Fortune, Infortunio and the Antivertex (positions, a daily motion of 361 as the mark
// of a point without motion of its own, latitude 0, mundane positions) without changing the
// caller's.
vectorchart::ChartExport exportedChart(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart);

using vectorchart::ExportLines;
// The ten lines of the export.
ExportLines exportLines(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart);

// Writes the file of the export number in the current directory, replacing one of that name; a
// failure to write stops the program with its run-time error.
void exportChart(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart,
                 int exportNumber);

// What the reader of an export finds: whether the file is one this program wrote (ten lines,
// the check value of its name and place, a house system, sixteen numbers on each point line and
// twelve cusps, every value within its range), and the name and place it holds.
struct ExportCheck {
    bool valid = false;
    std::string name, place;
};
platform::FileResult<ExportCheck> verifyExportFile(std::string_view fileName);

}  // namespace shell
