// The drawing preset: the wheel's drawing options set in one go, plain or, with a colour printer
// mode, with the filled and framed look; and the drawing style the screens are drawn in, taken
// from the settings, the orb table's point sets and the printer in force.
#pragma once

#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "graphics/drawing_style.h"
#include "print/printer_state.h"
#include "shell/session.h"

namespace shell {

void applyDrawingPreset(chartdata::Settings& settings, const print::PrinterState& printer, bool plain);

graphics::DrawingStyle drawingStyle(const chartdata::Settings& settings,
                                    const chartdata::OrbTable& orbs,
                                    const print::PrinterState& printer);
// The style of the session's settings, orb table and printer state.
graphics::DrawingStyle drawingStyle(const Session& session);

}  // namespace shell
