// A birth record as the birth-data form of the extended commands edits it, and back: the one
// conversion between the resident's birth records and the fields that cross the interface.
#pragma once

#include "chartdata/birth_record.h"
#include "extended/resident_interface.h"

#include <cstdint>

namespace extended {

inline BirthFields fieldsOf(const chartdata::BirthRecord& record) {
    return {record.name,   record.place,  record.year,
            record.month,  record.day,    record.hour,
            record.minute, record.second, record.greenwichDifference,
            record.timeError, record.latitude, record.longitude, record.sex};
}

inline void takeFields(chartdata::BirthRecord& record, const BirthFields& fields) {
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

inline chartdata::BirthRecord recordOf(const BirthFields& fields) {
    chartdata::BirthRecord record;
    takeFields(record, fields);
    return record;
}

}  // namespace extended
