// The births of the reference ephemeris as birth records.
#pragma once

#include "chartdata/birth_record.h"
#include "testsupport/reference_ephemeris.h"

#include <cstdint>

namespace testsupport {

inline chartdata::BirthRecord birthOf(const ReferenceRow& row) {
    chartdata::BirthRecord birth;
    birth.name = "Referencia";
    birth.year = static_cast<std::int16_t>(row["year"]);
    birth.month = static_cast<std::int16_t>(row["month"]);
    birth.day = static_cast<std::int16_t>(row["day"]);
    birth.hour = static_cast<std::int16_t>(row["hour"]);
    birth.minute = static_cast<std::int16_t>(row["minute"]);
    birth.second = static_cast<std::int16_t>(row["second"]);
    birth.greenwichDifference = row["gmt_diff"];
    birth.latitude = row["latitude"];
    birth.longitude = row["longitude"];
    return birth;
}

// The first birth of the file, the one the pictures of the tests show.
inline chartdata::BirthRecord firstReferenceBirth() { return birthOf(readReferenceEphemeris().front()); }

}  // namespace testsupport
