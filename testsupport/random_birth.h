// Births spread over the twentieth century and the places of Spain, drawn from a generator the
// caller seeds, so that a test or a benchmark gets the same file on every machine.
#pragma once

#include "chartdata/birth_record.h"

#include <cstdint>
#include <random>
#include <string>

namespace testsupport {

// The n-th birth of a file: named "Persona n", at "Lugar n mod 50", an hour east of Greenwich.
inline chartdata::BirthRecord randomBirth(std::mt19937& random, int n) {
    chartdata::BirthRecord birth;
    birth.name = "Persona " + std::to_string(n);
    birth.place = "Lugar " + std::to_string(n % 50);
    birth.year = static_cast<std::int16_t>(1900 + random() % 100);
    birth.month = static_cast<std::int16_t>(1 + random() % 12);
    birth.day = static_cast<std::int16_t>(1 + random() % 28);
    birth.hour = static_cast<std::int16_t>(random() % 24);
    birth.minute = static_cast<std::int16_t>(random() % 60);
    birth.latitude = 36 + static_cast<double>(random() % 700) / 100;
    birth.longitude = -9 + static_cast<double>(random() % 1200) / 100;
    birth.greenwichDifference = -1;
    return birth;
}

}  // namespace testsupport
