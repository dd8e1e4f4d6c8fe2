#include "chart/domal.h"

#include "astro/angles.h"
#include "astro/transforms.h"
#include "chart/lots.h"

namespace chart {

double domalLongitude(const ChartRecord& chart, double longitude) {
    const int house = houseOfLongitude(chart, longitude);
    const double start = chart.cusp[house];
    const double width = astro::normalize360(chart.cusp[house % 12 + 1] - start);
    const double fraction = width > 0 ? astro::normalize360(longitude - start) / width : 0;
    return astro::normalize360(30.0 * (house - 1) + 30 * fraction);
}

ChartRecord domalChart(const ChartRecord& chart) {
    ChartRecord d = chart;
    for (int k = 1; k <= 12; ++k) d.cusp[k] = domalLongitude(chart, 30.0 * (k - 1));
    for (int i = 0; i < computedBodyCount; ++i) {
        d.longitude[i] = domalLongitude(chart, chart.longitude[i]);
        // The sign a point held is its house now: house units count from 1 at the start.
        d.mundanePosition[i] = 1 + chart.longitude[i] / 30;
    }
    d.antivertex = domalLongitude(chart, chart.antivertex);
    d.longitude[ascendant] = d.cusp[1];
    d.longitude[midheaven] = d.cusp[10];
    const astro::Obliquity eps(d.obliquity);
    for (int i = 0; i <= midheaven; ++i)
        astro::eclipticToEquatorial(tropicalLongitude(d, d.longitude[i]), d.latitude[i], eps,
                                    d.rightAscension[i], d.declination[i]);
    for (const int p : shownExtraPoints(d)) {
        ExtraPlace& place = d.extra[p];
        place.longitude = domalLongitude(chart, chart.extra[p].longitude);
        place.mundanePosition = 1 + chart.extra[p].longitude / 30;
        astro::eclipticToEquatorial(tropicalLongitude(d, place.longitude), place.latitude, eps,
                                    place.rightAscension, place.declination);
    }
    return d;
}

}  // namespace chart
