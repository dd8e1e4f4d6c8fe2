// Two points of the Moon's orbit that a chart may show besides the mean node: the true node and
// Lilith, the mean apogee.
#pragma once

namespace astro {

// Apparent longitude of the Moon's true ascending node at day number D, degrees in [0, 360);
// deltaPsi is the nutation in longitude, degrees.
double trueNode(double D, double deltaPsi);

// The node a chart shows at day number D: the true node (with the nutation of D) or the mean one.
double nodeLongitude(bool trueNode, double D);

// Lilith, the mean apogee of the Moon's orbit, at D: its apparent longitude (degrees in [0, 360))
// and its latitude in the mean plane of the orbit (degrees).
void meanApogee(double D, double deltaPsi, double& longitude, double& latitude);

}  // namespace astro
