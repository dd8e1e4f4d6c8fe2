// orrdraw: the quality-drawing program of orrery's chart exports.
#include "orrdraw/program.h"

#include <string>
#include <vector>

int main(int argc, char** argv) { return orrdraw::runOrrdraw(std::vector<std::string>(argv + 1, argv + argc)); }
