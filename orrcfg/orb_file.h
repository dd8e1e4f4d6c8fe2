// The orb file as the configuration program reads and rewrites it: the twelve aspect factors, the
// sixteen conjunction orbs, the letters of the bodies that take part in aspects and the letters
// of the bodies that are drawn.
#pragma once

#include "chartdata/orb_table.h"
#include "platform/file_result.h"

#include <string_view>

namespace orrcfg {

// Reads a file of the working directory. A file that cannot be opened, or whose numbers are
// missing or malformed, gives the failure instead of the table, so that the editor can say so and
// carry on. When the file ends after the aspecting letters, the drawn bodies are the same.
platform::FileResult<chartdata::OrbTable> openOrbFile(std::string_view dosName);

// Saving is chartdata's writeOrbFile, the writer beside the reader: it replaces the file through a
// temporary one, so that a failure leaves the old file.

}  // namespace orrcfg
