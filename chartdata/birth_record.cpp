/*
 * Fills a birth record with the host's current time and a fixed place, overwriting every field but
 * the sex.
 */
#include "chartdata/birth_record.h"

#include "platform/platform.h"

namespace chartdata {

void defaultChart(BirthRecord& record) {
    // Read once, so that date and time belong to the same moment even around midnight.
    const platform::DateTime now = platform::host().now();
    record.year = static_cast<std::int16_t>(now.year);
    record.month = static_cast<std::int16_t>(now.month);
    record.day = static_cast<std::int16_t>(now.day);
    record.hour = static_cast<std::int16_t>(now.hour);
    record.minute = static_cast<std::int16_t>(now.minute);
    record.second = static_cast<std::int16_t>(now.second);
    record.greenwichDifference = -1.0;
    record.timeError = 0.0;
    record.place = "Madrid";
    record.name = "Estudio Vandora";
    record.latitude = 40.4;
    record.longitude = -3.7;
}

}  // namespace chartdata
