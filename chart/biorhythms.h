// Biorhythms: the physical (23 days), emotional (28) and intellectual (33) cycles, each a sine
// wave that starts rising at birth. A day is critical for a cycle when its curve crosses the zero
// line during that day.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace chart {

struct BiorhythmCycle {
    std::string_view name;  // as the screen writes it
    char letter;            // in the list of critical days
    int period;             // days
};

inline constexpr std::array<BiorhythmCycle, 3> biorhythmCycles = {{
    {"Físico", 'F', 23},
    {"Emocional", 'E', 28},
    {"Intelectual", 'I', 33},
}};

// The value of a cycle, -1..1, `days` days after birth (fractions of a day included).
double biorhythm(int period, double days);

// Whole days from the birth date to a date (negative before it), from the calendar.
long daysLived(int birthYear, int birthMonth, int birthDay, int year, int month, int day);

// Whether the day that begins `days` days after the birth date is critical for the cycle: a
// crossing of zero at its start or within it.
bool criticalDay(int period, long days);

struct CriticalDay {
    long days = 0;   // after the birth date
    int cycle = 0;   // index into biorhythmCycles
};

// The critical days of every cycle from day `first` to day `last` after birth, in the order of
// the days (and of the cycles within a day).
std::vector<CriticalDay> criticalDays(long first, long last);

}  // namespace chart
