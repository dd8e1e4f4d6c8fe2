// The graphics screen as a PNG file's bytes: the framebuffer through its palette, as the snapshots
// and the dump files show it.
#pragma once

#include <string>

namespace platform {

class Graph;

// Empty when libpng could not encode the picture.
std::string pngBytes(const Graph& graph);

}  // namespace platform
