// The chart slots: birth records #1 and #2 with their chart records, and the scratch pair used when
// the two are exchanged or a modified copy is drawn.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/birth_record.h"
#include "extended/resident_interface.h"

namespace shell {

// The clock a chart's prognosis is told in, and the name and place of the birth it was chosen
// for: another person typed into the slot is told in the time of their own place again (a birth
// time moved with "+" or "-" keeps it).
struct KeptReference {
    extended::TimeReference reference;
    std::string name, place;
    double latitude = 0, longitude = 0;
};

struct ChartSlots {
    chartdata::BirthRecord birth1, birth2, scratchBirth;
    chart::ChartRecord chart1, chart2, scratchChart;
    KeptReference reference1, reference2, scratchReference;
};

ChartSlots& chartSlots();

// The birth and chart records of slot 1 or 2.
chartdata::BirthRecord& birthOf(int slot);
chart::ChartRecord& chartOf(int slot);
// The clock of the chart in slot 1 or 2 (the chart's place unless one was chosen for it), and
// the choice of one for it.
extended::TimeReference referenceOf(int slot);
void chooseReference(int slot, const extended::TimeReference& reference);

// Slot #2 takes a copy of slot #1.
void copyFirstToSecond();
// Slots #1 and #2 change places, through the scratch records.
void exchangeSlots();

// A birth record as the birth-data form of the extended commands edits it, and back.
extended::BirthFields fieldsOf(const chartdata::BirthRecord& record);
void takeFields(chartdata::BirthRecord& record, const extended::BirthFields& fields);

}  // namespace shell
