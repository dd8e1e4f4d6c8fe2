// Writes astro/tests/data/sky.tsv, the reference positions of the points a chart may show besides
// its eleven bodies, and of precise Pluto, from the Swiss Ephemeris (Debian's libswe-dev with the
// JPL-based files of swe-standard-data). Built only where the library is installed:
//
//   cmake --build build --target make_sky_reference
//   build/data/make_sky_reference > astro/tests/data/sky.tsv
//   build/data/make_sky_reference houses > astro/tests/data/sky_houses.tsv
//
// Dates: 120 moments spread over 1800-2200 by a fixed pseudo-random sequence, so the file is the
// same on every run. Positions are apparent geocentric ecliptic longitude and latitude of the date
// in degrees; ayanamsas are the mean values of swe_get_ayanamsa_ut. With "houses": the cusps and
// angles of swe_houses in eleven house systems at 100 moments and places up to 66 degrees of
// latitude.
#include <swephexp.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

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

// The house systems by the engine's names and the Swiss Ephemeris' letters.
struct System {
    const char* name;
    int letter;
};

constexpr System systems[] = {
    {"placidus", 'P'},   {"koch", 'K'},          {"equal", 'E'},     {"whole_sign", 'W'},
    {"porphyry", 'O'},   {"regiomontanus", 'R'}, {"campanus", 'C'},  {"alcabitius", 'B'},
    {"topocentric", 'T'}, {"morinus", 'M'},      {"meridian", 'X'},
};

// The next number of a fixed sequence, in [0, 1).
double nextFraction(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
}

void writeHouses(double first, double last) {
    std::printf("# Reference house cusps from swe_houses of the Swiss Ephemeris (the UT alone given;\n"
                "# it takes the true obliquity and the apparent sidereal time), written by\n"
                "# data/tools/make_sky_reference.cpp. latitude north +, longitude east +, degrees.\n");
    std::printf("jd_ut\tlatitude\tlongitude\tsystem\tascendant\tmidheaven");
    for (int n = 1; n <= 12; ++n) std::printf("\tcusp%d", n);
    std::printf("\n");
    std::uint32_t state = 66;
    for (int i = 0; i < 100; ++i) {
        const double jd = first + (last - first) * nextFraction(state);
        const double latitude = -66 + 132 * nextFraction(state);
        const double longitude = -180 + 360 * nextFraction(state);
        for (const System& s : systems) {
            double cusp[13], ascmc[10];
            swe_houses(jd, latitude, longitude, s.letter, cusp, ascmc);
            std::printf("%.6f\t%.4f\t%.4f\t%s\t%.6f\t%.6f", jd, latitude, longitude, s.name,
                        ascmc[0], ascmc[1]);
            for (int n = 1; n <= 12; ++n) std::printf("\t%.6f", cusp[n]);
            std::printf("\n");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    const double first = swe_julday(1800, 1, 2, 0, SE_GREG_CAL);
    const double last = swe_julday(2199, 12, 30, 0, SE_GREG_CAL);
    if (argc > 1 && std::strcmp(argv[1], "houses") == 0) {
        writeHouses(first, last);
        swe_close();
        return 0;
    }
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
        const double jd = first + (last - first) * (i + nextFraction(state)) / 120;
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
