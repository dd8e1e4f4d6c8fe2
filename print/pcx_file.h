// The screen dump to a file: a monochrome PCX picture (the background white, everything else
// black) and, beside it, a PNG of the screen in its colours, under the names dumpNNN.pcx and
// dumpNNN.png.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace print {

// The 128-byte header of a 1-bit PCX picture of a screen of (maxX + 1) x (maxY + 1) pixels.
std::string pcxHeader(int maxX, int maxY);
// One row of picture bytes in the PCX run-length code; no run crosses rows.
std::string pcxEncodedRow(std::string_view row);

// "dump" + the number with at least three digits + the extension (".pcx", ".png").
std::string dumpFileName(int number, std::string_view extension);
// The number after the highest of the dump counter and the dumpNNN.pcx files of the working
// directory, so that a new run never replaces the dumps of an earlier one.
int nextDumpNumber(int dumpCounter);
// The same for the files stem + number + extension of at most eight characters before the
// extension ("carta", ".pdf": carta001.pdf ... carta999.pdf).
int nextNumberedFile(std::string_view stem, std::string_view extension, int counter);

// Asks whether to write the file; when the user agrees, writes the screen to it as a PCX
// picture and the PNG beside it, and answers true. A file that cannot be written (a full disk)
// is said on the screen, leaves no part of itself, and answers false: the dump is not counted.
bool dumpToPcx(std::string_view fileName);

}  // namespace print
