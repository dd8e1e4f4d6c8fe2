// The chart slots: birth records #1 and #2 with their chart records, and the scratch pair used when
// the two are exchanged or a modified copy is drawn.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/birth_record.h"
#include "extended/birth_fields.h"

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

    // The birth and chart records of slot 1 or 2.
    chartdata::BirthRecord& birthOf(int slot) { return slot == 2 ? birth2 : birth1; }
    const chartdata::BirthRecord& birthOf(int slot) const { return slot == 2 ? birth2 : birth1; }
    chart::ChartRecord& chartOf(int slot) { return slot == 2 ? chart2 : chart1; }
    const chart::ChartRecord& chartOf(int slot) const { return slot == 2 ? chart2 : chart1; }
    // The clock of the chart in slot 1 or 2 (the chart's place unless one was chosen for it), and
    // the choice of one for it.
    extended::TimeReference referenceOf(int slot) const;
    void chooseReference(int slot, const extended::TimeReference& reference);

    // Slot #2 takes a copy of slot #1.
    void copyFirstToSecond();
    // Slots #1 and #2 change places, through the scratch records.
    void exchange();
};

using extended::fieldsOf;
using extended::takeFields;

}  // namespace shell
