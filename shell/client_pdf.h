// The client PDF: with "PDF" chosen as the destination of "#", "p" on a chart screen starts a new
// cartaNNN.pdf with the vector wheel of chart #1 (the page orrdraw draws of its export), and
// "i" adds the last listing to it as text pages. Each addition writes the whole document again.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/birth_record.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "vectorchart/chart_picture.h"

#include <optional>
#include <string>
#include <vector>

namespace shell {

struct ClientDocument {
    int number = 0;  // of cartaNNN.pdf; 0 before the first
    std::optional<vectorchart::ChartPicture> wheel;
    std::vector<std::vector<std::string>> listings;  // code page 437 lines
};

// "carta" + the number with at least three digits + ".pdf".
std::string clientFileName(int number);

// The picture of a chart as orrdraw draws it from the chart's export.
vectorchart::ChartPicture clientPicture(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart,
                                        const chartdata::OrbTable& orbs);

// A new document with the next free number and the wheel; the caller has asked whether to write it.
void startClientDocument(ClientDocument& document, vectorchart::ChartPicture wheel);
// The listing's pages added, a document started when there is none. paperText: the listing as
// the printer gets it, lines ended by CR LF.
void addClientListing(ClientDocument& document, const std::string& paperText);
// Writes the document (A4); a file that cannot be written stops the program with its run-time
// error.
void writeClientDocument(const ClientDocument& document, const chartdata::Settings& settings);

}  // namespace shell
