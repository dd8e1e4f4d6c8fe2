// The drawing preset: the wheel's drawing options set in one go, plain or, with a colour printer
// mode, with the filled and framed look.
#pragma once

namespace shell {

void applyDrawingPreset(bool plain);

}  // namespace shell
