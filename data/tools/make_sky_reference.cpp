// Writes astro/tests/data/sky.tsv, the reference positions of the points a chart may show besides
// its eleven bodies, and of precise Pluto, from the Swiss Ephemeris (Debian's libswe-dev with the
// JPL-based files of swe-standard-data). Built only where the library is installed:
//
//   cmake --build build --target make_sky_reference
//   build/data/make_sky_reference > astro/tests/data/sky.tsv
//
// Dates: 120 moments spread over 1800-2200 by a fixed pseudo-random sequence, so the file is the
// same on every run. Positions are apparent geocentric ecliptic longitude and latitude of the date
// in degrees; ayanamsas are the mean values of swe_get_ayanamsa_ut.
#include <swephexp.h>

#include <cstdint>
#include <cstdio>

namespace {

struct Body {
    int number;
    const char* name;
};

constexpr Body bodies[] = {
    {SE_PLUTO, "pluto"}, {SE_TRUE_NODE, "true_node"}, {SE_MEAN_APOG, "lilith"},
    {SE_CHIRON, "chiron"}, {SE_CERES, "ceres"}, {SE_PALLAS, "pallas"},
    {SE_JUNO, "juno"}, {SE_VESTA, "vesta"},
};

struct Ayanamsa {
    int mode;
    const char* name;
};

constexpr Ayanamsa ayanamsas[] = {
    {SE_SIDM_FAGAN_BRADLEY, "fagan_bradley"}, {SE_SIDM_LAHIRI, "lahiri"},
    {SE_SIDM_RAMAN, "raman"}, {SE_SIDM_KRISHNAMURTI, "krishnamurti"},
};

}  // namespace

int main() {
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    const double first = swe_julday(1800, 1, 2, 0, SE_GREG_CAL);
    const double last = swe_julday(2199, 12, 30, 0, SE_GREG_CAL);
    char version[256];
    std::printf("# Reference positions from the Swiss Ephemeris %s (JPL-based files of Debian's\n"
                "# swe-standard-data), written by data/tools/make_sky_reference.cpp.\n"
                "# jd_ut: Julian Day (UT); positions: apparent geocentric ecliptic longitude and\n"
                "# latitude of date, degrees; lilith = mean lunar apogee; ayanamsas: mean, degrees.\n",
                swe_version(version));
    std::printf("jd_ut");
    for (const Body& b : bodies) std::printf("\t%s_lon\t%s_lat", b.name, b.name);
    for (const Ayanamsa& a : ayanamsas) std::printf("\t%s", a.name);
    std::printf("\n");
    std::uint32_t state = 20270102;
    for (int i = 0; i < 120; ++i) {
        state = state * 1664525u + 1013904223u;
        const double jd = first + (last - first) * (i + (state >> 8) / 16777216.0) / 120;
        std::printf("%.6f", jd);
        for (const Body& b : bodies) {
            double x[6];
            char error[256];
            if (swe_calc_ut(jd, b.number, SEFLG_SWIEPH, x, error) < 0) {
                std::fprintf(stderr, "%s\n", error);
                return 1;
            }
            std::printf("\t%.6f\t%.6f", x[0], x[1]);
        }
        for (const Ayanamsa& a : ayanamsas) {
            swe_set_sid_mode(a.mode, 0, 0);
            std::printf("\t%.7f", swe_get_ayanamsa_ut(jd));
        }
        std::printf("\n");
    }
    swe_close();
    return 0;
}
