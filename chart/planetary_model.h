// The planetary model: the solar system of a chart's moment seen from the north pole of the
// ecliptic, the Sun in the middle, the planets on their orbits, and from the Earth the lines whose
// directions are the planets' geocentric longitudes.
#pragma once

#include <array>

namespace chart {

// The Earth, then Mercury to Pluto.
inline constexpr int modelBodyCount = 9;

struct ModelBody {
    int body = 0;                 // body index (3 Mercury .. 10 Pluto); the Earth is -1
    double helioLongitude = 0;    // degrees
    double helioLatitude = 0;     // degrees
    double distance = 0;          // from the Sun, astronomical units
    double meanDistance = 0;      // the orbit's semi-major axis, astronomical units
    double geoLongitude = 0;      // degrees, as the chart has it; for the Earth, the Sun's
};

using PlanetaryModel = std::array<ModelBody, modelBodyCount>;

// The model at day number D (Universal Time), from the precise theories or the fast ones. The
// distances are those of the orbits of the mean elements (Pluto's of its own orbit), which is
// all the drawing needs: the geocentric longitudes are the theories' own.
PlanetaryModel planetaryModel(double D, bool fast);

// The drawing scale: the radius, out of `outer`, at which a distance in astronomical units is
// drawn. Logarithmic, so that Mercury's orbit and Pluto's both show: log(1 + r / 0.25) against
// that of 50 units.
double modelRadius(double distance, double outer);

// Where the ray from (x, y) in the direction of a longitude (degrees) leaves the circle of the
// given radius about the origin; the point lies inside it.
struct ModelPoint {
    double x = 0, y = 0;
};
ModelPoint rayToCircle(ModelPoint from, double longitude, double radius);

// A body of the model in the plane of the ecliptic, at its true distance (x towards 0 Aries).
ModelPoint trueHeliocentricPlace(const ModelBody& body);
// The same on the drawing's scale.
ModelPoint drawnPlace(const ModelBody& body, double outer);

}  // namespace chart
