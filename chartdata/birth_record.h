// The birth record: a person's or an event's data as every part of the system holds them.
#pragma once

#include <cstdint>
#include <string>

namespace chartdata {

constexpr std::size_t maxNameLength = 36;  // names and places

struct BirthRecord {
    std::string name;   // at most 36 characters
    std::string place;  // at most 36 characters
    char sex = ' ';     // 'V' man, 'H' woman, ' ' unknown or not a person
    std::int16_t year = 0, month = 0, day = 0;
    std::int16_t hour = 0, minute = 0, second = 0;  // local clock time
    double latitude = 0;             // degrees, north positive
    double longitude = 0;            // degrees, east positive
    double greenwichDifference = 0;  // hours added to local time to give universal time
    double timeError = 0;            // uncertainty of the birth time in hours
};

// The built-in chart: now (system date and clock), Madrid, "Estudio Vandora". The sex is kept.
void defaultChart(BirthRecord& record);

}  // namespace chartdata
