#include "shell/chart_slots.h"

namespace shell {

ChartSlots& chartSlots() {
    static ChartSlots slots;
    return slots;
}

chartdata::BirthRecord& birthOf(int slot) {
    return slot == 2 ? chartSlots().birth2 : chartSlots().birth1;
}

chart::ChartRecord& chartOf(int slot) {
    return slot == 2 ? chartSlots().chart2 : chartSlots().chart1;
}

namespace {

KeptReference& keptReference(int slot) {
    return slot == 2 ? chartSlots().reference2 : chartSlots().reference1;
}

}  // namespace

extended::TimeReference referenceOf(int slot) {
    const KeptReference& kept = keptReference(slot);
    const chartdata::BirthRecord& birth = birthOf(slot);
    const bool sameChart = kept.name == birth.name && kept.place == birth.place &&
                           kept.latitude == birth.latitude && kept.longitude == birth.longitude;
    return sameChart ? kept.reference : extended::TimeReference{};
}

void chooseReference(int slot, const extended::TimeReference& reference) {
    const chartdata::BirthRecord& birth = birthOf(slot);
    keptReference(slot) = {reference, birth.name, birth.place, birth.latitude, birth.longitude};
}

void copyFirstToSecond() {
    ChartSlots& slots = chartSlots();
    slots.birth2 = slots.birth1;
    slots.chart2 = slots.chart1;
    slots.reference2 = slots.reference1;
}

void exchangeSlots() {
    ChartSlots& slots = chartSlots();
    slots.scratchBirth = slots.birth1;
    slots.birth1 = slots.birth2;
    slots.birth2 = slots.scratchBirth;
    slots.scratchChart = slots.chart1;
    slots.chart1 = slots.chart2;
    slots.chart2 = slots.scratchChart;
    slots.scratchReference = slots.reference1;
    slots.reference1 = slots.reference2;
    slots.reference2 = slots.scratchReference;
}

extended::BirthFields fieldsOf(const chartdata::BirthRecord& record) {
    return {record.name,   record.place,  record.year,
            record.month,  record.day,    record.hour,
            record.minute, record.second, record.greenwichDifference,
            record.timeError, record.latitude, record.longitude, record.sex};
}

void takeFields(chartdata::BirthRecord& record, const extended::BirthFields& fields) {
    const auto small = [](int value) { return static_cast<std::int16_t>(value); };
    record.name = fields.name.substr(0, chartdata::maxNameLength);
    record.place = fields.place.substr(0, chartdata::maxNameLength);
    record.year = small(fields.year);
    record.month = small(fields.month);
    record.day = small(fields.day);
    record.hour = small(fields.hour);
    record.minute = small(fields.minute);
    record.second = small(fields.second);
    record.greenwichDifference = fields.greenwichDifference;
    record.timeError = fields.timeError;
    record.latitude = fields.latitude;
    record.longitude = fields.longitude;
    record.sex = fields.sex;
}

}  // namespace shell
