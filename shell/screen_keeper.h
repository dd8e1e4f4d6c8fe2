// The screen that showed when the loop handed a command to the extended commands, kept in the
// session so that it can be brought back as it was.
#pragma once

#include "platform/graph.h"
#include "shell/session.h"

#include <cstdint>
#include <vector>

namespace shell {

void keepScreen(Session& session);
// Back to the kept screen: the text screen with its cells and cursor, or the graphics screen with
// its pixels.
void restoreKeptScreen(Session& session);

// Puts back the pixels of a kept framebuffer (of the screen's size) that differ from the ones the
// graphics screen shows: only the rectangle around them is drawn, which is little when a command
// left the picture alone.
void putBackPixels(platform::Graph& graph, const std::vector<std::uint8_t>& kept);

}  // namespace shell
