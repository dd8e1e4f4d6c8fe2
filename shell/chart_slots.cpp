/*
 * Keeps the two charts and the clock chosen for each in step when slots are copied, exchanged or
 * retyped.
 */
#include "shell/chart_slots.h"

namespace shell {

extended::TimeReference ChartSlots::referenceOf(int slot) const {
    const KeptReference& kept = slot == 2 ? reference2 : reference1;
    const chartdata::BirthRecord& birth = birthOf(slot);
    // The numbers are compared exactly, which works because chooseReference copied them from the
    // same record. A differing name, place or coordinate yields a default reference, while the
    // kept one stays stored.
    const bool sameChart = kept.name == birth.name && kept.place == birth.place &&
                           kept.latitude == birth.latitude && kept.longitude == birth.longitude;
    return sameChart ? kept.reference : extended::TimeReference{};
}

void ChartSlots::chooseReference(int slot, const extended::TimeReference& reference) {
    const chartdata::BirthRecord& birth = birthOf(slot);
    (slot == 2 ? reference2 : reference1) = {reference, birth.name, birth.place, birth.latitude,
                                             birth.longitude};
}

void ChartSlots::copyFirstToSecond() {
    birth2 = birth1;
    chart2 = chart1;
    reference2 = reference1;
}

void ChartSlots::exchange() {
    scratchBirth = birth1;
    birth1 = birth2;
    birth2 = scratchBirth;
    scratchChart = chart1;
    chart1 = chart2;
    chart2 = scratchChart;
    // The reference must travel with its birth; left behind, it would no longer match the record
    // in its slot.
    scratchReference = reference1;
    reference1 = reference2;
    reference2 = scratchReference;
}

}  // namespace shell
