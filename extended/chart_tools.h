// Commands of the dispatcher that work on chart #1 with the chart library's computations, each in
// a file of its own; each leaves the next command in the variables it is given.
#pragma once

namespace extended {

// "<": a cusp adjusted to a longitude by the birth time.
void adjustCusp(char& pending, char& extendedCode);
// "b": the biorhythms of the month around today.
void biorhythms(char& pending, char& extendedCode);
// "H": the conjunctions in the harmonics 1 to N.
void harmonicConjunctions(char& pending, char& extendedCode);
// "k": the house cusps progressed by precession, for a date.
void precessionalCusps(char& pending, char& extendedCode);
// "j": the planetary model in place of the wheel, on and off.
void planetaryModel(char& pending, char& extendedCode);
// "D": the astrodynes of the chart or of its progression for a year.
void astrodynes(char& pending, char& extendedCode);
// Ctrl-J: the birth times of a window tried on the events of a life by the transits and
// directions to their angles.
void transitRectification(char& pending, char& extendedCode);

}  // namespace extended
