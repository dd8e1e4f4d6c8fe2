#include "shell/chart_slots.h"

namespace shell {

void ChartSlots::copyFirstToSecond() {
    birth2 = birth1;
    chart2 = chart1;
}

void ChartSlots::exchange() {
    scratchBirth = birth1;
    birth1 = birth2;
    birth2 = scratchBirth;
    scratchChart = chart1;
    chart1 = chart2;
    chart2 = scratchChart;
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
