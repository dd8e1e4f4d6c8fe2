// The home place, which start-up asks the extended commands for: the default place of new charts.
#include "extended/module.h"

namespace extended {

// The place of the built-in chart (Madrid), with its difference from Greenwich.
void Operations::fillHomePlace(HomePlace& place) {
    BirthFields fields;
    resident().defaultChart(fields);
    place = {fields.latitude, fields.longitude, fields.greenwichDifference, fields.place};
}

}  // namespace extended
