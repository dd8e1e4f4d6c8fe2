// The operations of the "Otras" menu: marking the entries without a name, recovering every
// deleted one, filling places from coordinates or coordinates from places with geo.dat, and the
// three orders of the list.
#pragma once

#include "chartdb/session.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chartdb {

// F1: the menu, then the operation chosen.
void operationsMenu(Session& session);

// Marks every record whose name is empty or only blanks.
void markEmptyNames(RecordTable& table);
// Clears every deletion mark.
void recoverAll(RecordTable& table);

// The alphabetical key: the name, the year in 4 and month, day, hour and minute in 2 characters
// each, compared as bytes.
std::string alphabeticalKey(const chartdata::BirthRecord& record);

// Sorts the display index by heapsort on the key of the order mode ("S" alphabetical, "F" by
// date), ascending; `progress` is called with the step counter where it is shown. The records
// keep their places in reading order.
void sortIndex(RecordTable& table, char orderMode, const std::function<void(std::int32_t)>& progress);

enum class Geography { coordinatesToNames, namesToCoordinates };

// A place as "n" compares it: without leading blanks, a to z in capitals, 36 characters.
std::string comparablePlace(std::string_view place);
// Each record takes the first matching line of geo.dat (its lines given): the place of the line
// within 0.05 degrees (latitude and longitude differences added), or the coordinates of the line
// of the same place. `shown` is called with each line read and its coordinates as text.
void fillGeography(RecordTable& table, const std::vector<std::string>& geoLines, Geography direction,
                   const std::function<void(const std::string&)>& shown);

}  // namespace chartdb
