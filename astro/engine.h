// The only state the astronomical engine reads: the program-wide mean obliquity, which the chart
// computation sets for each chart and the transforms read, and the house system in force.
#pragma once

namespace astro {

enum class HouseSystem { placidus = 0, koch = 1 };

struct Engine {
    double meanObliquity =
        23.45229444;  // degrees; the value of 1899 December 31 until a chart sets it
    HouseSystem houseSystem = HouseSystem::placidus;
};

inline Engine& engine() {
    static Engine state;
    return state;
}

}  // namespace astro
